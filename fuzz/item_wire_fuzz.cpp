// Packed items as a host may send them: UnpackItem straight from the bytes and ReadItem out of
// a reply block holding them under ParamItem. Only the type word and the member that the
// stored code selects may change, nothing at all for fewer than 4 bytes, and the member only
// on success; what was unpacked packs again to the same member bytes; the 14000 conversion of
// the result stays inside the 14000 item.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/ReportAssertion.h"
#include "cmn/ItemKinds.h"
#include "cmn/ItemWire.h"
#include "zel32.h"

namespace {

void Quiet(const char*, const char*, int) {}

constexpr uint8_t kFill = 0xA5;

// Every byte of the item but the type word and [from, from + size) still holds kFill.
bool UntouchedOutside(const ItemRecord& item, size_t from, size_t size) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&item);
    for (size_t i = 4; i < sizeof item; ++i)
        if ((i < from || i >= from + size) && bytes[i] != kFill) return false;
    return true;
}

void Check(const uint8_t* data, int32_t size, bool unpacked, const ItemRecord& item) {
    if (size < 4) {
        if (unpacked || !UntouchedOutside(item, 0, 0) || item.type != static_cast<int32_t>(0xA5A5A5A5))
            std::abort();
        return;
    }
    const zel::ItemKind* kind = zel::FindItemKind(item.type);
    if (!unpacked || !kind) {
        if (unpacked || !UntouchedOutside(item, 0, 0)) std::abort();
        return;
    }
    if (!kind->unpacked || !UntouchedOutside(item, kind->current.offset, kind->current.size))
        std::abort();
    if (static_cast<size_t>(size) < 4 + kind->current.size) std::abort();
    if (std::memcmp(reinterpret_cast<const uint8_t*>(&item) + kind->current.offset, data + 4,
                    kind->current.size) != 0)
        std::abort();
    zel::PackedItem packed;
    int32_t length = -1;
    if (zel::PackItem(item, packed, length)) {
        if (length != static_cast<int32_t>(4 + kind->current.size)) std::abort();
        if (std::memcmp(packed.get() + 4, data + 4, kind->current.size) != 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (zel::SetAssertionReport(&Quiet), true);
    (void)quiet;
    if (size > 16384) return 0;
    // An exact-size copy, so that ASan sees any read past the bytes.
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* at = bytes.empty() ? nullptr : bytes.data();
    const int32_t length = static_cast<int32_t>(size);

    static ItemRecord item;
    std::memset(&item, kFill, sizeof item);
    uint8_t dummy = 0;
    const bool unpacked = zel::UnpackItem(at ? at : &dummy, length, item);
    Check(at, length, unpacked, item);

    std::memset(&item, kFill, sizeof item);
    zel::ParameterBlock reply;
    reply.Add(ParamItem, at, length);
    const int32_t status = zel::ReadItem(reply, ParamItem, item);
    if (status != StatusOk && status != StatusInternalParameterError) std::abort();
    // A value of length 0 is not kept in the block: the item is then missing.
    if (size > 0) Check(at, length, status == StatusOk, item);

    if (status == StatusOk) {
        static ItemRecordV14 old;
        std::memset(&old, kFill, sizeof old);
        zel::ItemToV14(&item, &old);
        if (old.type != item.type) std::abort();
    }
    return 0;
}
