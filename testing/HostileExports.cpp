/*
 * Drives every export of the library with arguments built from its own parameter types, then
 * judges the outcome. Apply asks CallArguments for one argument per parameter in order, snapshots
 * the caller's buffers and makes the call. Violation then checks the status, the buffers and the
 * contexts against the rules a call must keep. Each pointer argument gets its own guarded buffer
 * of seeded random bytes, so one seed rebuilds the same arguments. AllExports expands the export
 * list into one driver row per export.
 */
#include "testing/HostileExports.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Zel32/ExportShapes.h"
#include "Zel32/ZelDll.h"
#include "testing/HostileResponder.h"

namespace zel::testing {
namespace {

// An untyped record whose instance does not tell its size is an item, in the layout of the
// session's version.
size_t ItemSize(int32_t version) {
    // A 14000 session uses the older item layout; every other version uses the current one.
    return version == InterfaceV14 ? sizeof(ItemRecordV14) : sizeof(ItemRecord);
}

// Item type codes for the type word of an untyped record: kinds with and without a packed
// form, and codes that name no item.
constexpr int32_t kItemTypes[] = {3, 4, 5, 7, 9, 11, 13, 14, 16, 19, 24, 33, 36, 39, 44, 66,
                                  74, 75, 902, 903, 905, 0, -1, 10, 1000};

template <typename T>
constexpr bool kIsContext = std::is_same_v<T, SessionContext*>;

}  // namespace

CallArguments::CallArguments(SessionContext* live, size_t recordSize, uint32_t seed)
    : live_(live), recordSize_(recordSize ? recordSize : ItemSize(live->version)), random_(seed) {}

uint8_t* CallArguments::NewBuffer(size_t index, size_t size) {
    std::vector<uint8_t> contents(size);
    // Drawn from the seeded generator, so a seed reproduces every buffer.
    for (uint8_t& byte : contents) byte = static_cast<uint8_t>(random_());
    // A buffer built again at the same index replaces the earlier one.
    buffers_[index] = std::make_unique<Buffer>(Buffer{GuardedRecord(contents), {}, false});
    return buffers_[index]->value.data();
}

template <typename T>
T CallArguments::Arg(size_t index) {
    if constexpr (kIsContext<T>) {
        // The first parameter gets the live session's context; a context anywhere else is a fresh
        // zeroed buffer, remembered as the one an open writes.
        if (index == 0) return live_;
        opened_ = reinterpret_cast<SessionContext*>(NewBuffer(index, sizeof(SessionContext)));
        std::memset(opened_, 0, sizeof(SessionContext));
        return opened_;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        // Class ids must be 1 or more to be sent; versions must be known to open.
        static const int32_t values[] = {1, 2, 0, -1, 16000, 14000, 15000, 17000, 0x7FFFFFFF};
        return values[random_() % (sizeof values / sizeof values[0])];
    } else if constexpr (std::is_same_v<T, const char*>) {
        static const char* const texts[] = {"pcb", "MULTI", "", "U1"};
        return texts[random_() % 4];
    } else if constexpr (std::is_same_v<T, void*>) {
        uint8_t* record = NewBuffer(index, recordSize_);
        // The first word becomes a random type code, and the mark lets Unchanged leave that word
        // out.
        std::memcpy(record, &kItemTypes[random_() % std::size(kItemTypes)], 4);
        buffers_[index]->untyped = true;
        return record;
    } else {
        // Any other parameter type stops the build, so an export of a new shape must be taught
        // here first.
        static_assert(std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>,
                      "an argument type the drivers do not know");
        return reinterpret_cast<T>(NewBuffer(index, sizeof(std::remove_pointer_t<T>)));
    }
}

void CallArguments::Snapshot() {
    // Called after all arguments exist and before the call, so the snapshot holds what the export
    // receives.
    for (auto& buffer : buffers_)
        if (buffer) buffer->before = buffer->value.contents();
}

bool CallArguments::GuardsIntact() const {
    for (const auto& buffer : buffers_) {
        if (buffer && !buffer->value.guardsIntact()) return false;
    }
    return true;
}

bool CallArguments::Unchanged(bool butTypeWord) const {
    for (const auto& buffer : buffers_) {
        if (!buffer) continue;
        // Only untyped buffers may skip their 4-byte type word. Example: a 40-byte untyped record
        // is then compared over bytes 4 to 39.
        const size_t from = butTypeWord && buffer->untyped ? 4 : 0;
        const std::vector<uint8_t> now = buffer->value.contents();
        if (!buffer->value.guardsIntact() ||
            !std::equal(now.begin() + static_cast<long>(from), now.end(),
                        buffer->before.begin() + static_cast<long>(from)))
            return false;
    }
    return true;
}

// True when the fields checked are all zero or null, the state a context is left in once its
// session has ended.
bool Ended(const SessionContext& c) {
    return c.sessionId == 0 && c.version == 0 && c.mode == 0 && !c.hostWindow && !c.mapping &&
           !c.view;
}

const char* Violation(const ExportDriver& driver, const CallArguments& args, int32_t status,
                      std::optional<int32_t> sent, const SessionContext& before,
                      const SessionContext& after) {
    // Rules are checked in this order and the first broken one is reported; null means the call
    // kept them all.
    if (!args.GuardsIntact()) return "written outside the caller's buffers";
    // An item that arrives but cannot be unpacked leaves its stored type code in the caller's
    // item, except in a 14000 session, which reads it through a scratch item.
    const bool unpackFailed = status == StatusInternalParameterError && sent == StatusOk &&
                              before.version != InterfaceV14;
    if (status != StatusOk && !args.Unchanged(unpackFailed))
        return "a failed call changed the caller's buffers";
    if (status != StatusOk && !IsLibraryStatus(status) && sent != status)
        return "a status neither the library's nor the host's";
    // A close may report success even though the host sent none.
    const bool closes = std::strncmp(driver.name, "TClose", 6) == 0;
    if (status == StatusOk && !closes && sent != StatusOk) return "success the host did not send";
    // While its session lives, a context may change only by ending.
    if (std::memcmp(&before, &after, sizeof before) != 0 && !Ended(after))
        return "the context changed while its session lives";
    if (after.sessionId == 0 && IsLiveSession(before.sessionId)) return "an ended session is live";
    if (SessionContext* opened = args.openedContext()) {
        if (status == StatusOk && !IsLiveSession(opened->sessionId)) return "an open left no session";
        // An opened context starts zeroed, so any write to it by a failed open makes Ended false.
        if (status != StatusOk && !Ended(*opened)) return "a failed open wrote the context";
    }
    return nullptr;
}

namespace {

// Calls the export with an argument of its own type for each of its parameters.
template <typename... A, size_t... I>
int32_t Apply(int32_t(ZEL_CALL* f)(A...), CallArguments& args, std::index_sequence<I...>) {
    args.Prepare(sizeof...(A));
    std::tuple<A...> values{args.Arg<A>(I)...};  // braced: evaluated in order
    args.Snapshot();
    return std::apply(f, values);
}

template <typename... A>
int32_t Call(int32_t(ZEL_CALL* f)(A...), CallArguments& args) {
    return Apply(f, args, std::index_sequence_for<A...>{});
}

template <auto F>
int32_t Drive(CallArguments& args) {
    // One plain function per export, so each row can hold a pointer to it.
    return Call(F, args);
}

struct Sizes {
    size_t v14, v15, v16;
};
template <typename... R>
constexpr Sizes SizesOf() {
    constexpr auto& sizes = Layouts<R...>::kSizes;
    return {sizes[0], sizes[1], sizes[2]};
}

// Item rows keep the default sizes of 0.
ExportDriver Row(const char* name, int32_t (*call)(CallArguments&), Sizes sizes = {0, 0, 0}) {
    return {name, call, {sizes.v14, sizes.v15, sizes.v16}};
}

}  // namespace

// One line per kind of row; the record kinds take the untyped record's sizes from the row's
// record types, the item kinds leave them 0.
#define ZEL_ROW(Kind, ...) ZEL_DRIVER_##Kind(__VA_ARGS__)
// Stringizes the export's name and pairs it with the driver of the global function of that name.
#define ZEL_DRIVE(Name) #Name, &Drive<&::Name>
#define ZEL_DRIVER_CUSTOM(Name, Args) Row(ZEL_DRIVE(Name)),
#define ZEL_DRIVER_NOARGS(Name) Row(ZEL_DRIVE(Name)),
#define ZEL_DRIVER_NAME(Name, K1) Row(ZEL_DRIVE(Name)),
// Each row kind drops its other arguments; the record kinds keep only the record types, for the
// sizes.
#define ZEL_DRIVER_REC(Name, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_ID_REC(Name, K1, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_IDID_REC(Name, K1, K2, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_IDIDNAME_REC(Name, K1, K2, K3, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_NAME_REC(Name, K1, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_IDNAME_REC(Name, K1, K2, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_NAMEID_REC(Name, K1, K2, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_NAMENAME_REC(Name, K1, K2, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_CLASSPAIR_REC(Name, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_HIGHLIGHT_REC(Name, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_MOVE_REC(Name, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_FLIP_REC(Name, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_ROTATE_REC(Name, P, ...) Row(ZEL_DRIVE(Name), SizesOf<__VA_ARGS__>()),
#define ZEL_DRIVER_FOR_ITEM(Name, P) Row(ZEL_DRIVE(Name)),
#define ZEL_DRIVER_ID_FOR_ITEM(Name, K1, P) Row(ZEL_DRIVE(Name)),
#define ZEL_DRIVER_NAME_FOR_ITEM(Name, K1, P) Row(ZEL_DRIVE(Name)),
#define ZEL_DRIVER_NAMENAME_FOR_ITEM(Name, K1, K2, P) Row(ZEL_DRIVE(Name)),
#define ZEL_DRIVER_ID_ITEM(Name, K1, P) Row(ZEL_DRIVE(Name)),

const std::vector<ExportDriver>& AllExports() {
    // Each line of the export list expands through ZEL_ROW into one row, trailing comma included.
    static const std::vector<ExportDriver> drivers = {
#include "Zel32/exports/exports.inc"
    };
    return drivers;
}

}  // namespace zel::testing
