/*
 * Builds the malformed replies of a hostile host and the helpers a checker uses to read them back.
 * Respond draws one Kind per request from the seeded generator, builds view bytes (a 4-byte R,
 * then a block of a parameter count followed by id, length, value triples), and stores the kind
 * and the bytes in lastKind_ and lastView_. StatusInView reads those bytes back into the status a
 * well-behaved parse would find, and CoverAnnouncedBlock pads a view so every byte inside the
 * announced block is defined. IsLibraryStatus separates statuses the library makes from those a
 * host sent.
 */
#include "testing/HostileResponder.h"

#include <algorithm>
#include <cstring>

#include "cmn/ItemKinds.h"
#include "cmn/ItemWire.h"
#include "gen/ParameterBlock.h"
#include "zel32/params.h"
#include "zel32/status.h"

namespace zel::testing {
namespace {

// R values above this are refused by StatusInView and left unpadded by CoverAnnouncedBlock.
constexpr int32_t kRoom = StandInHost::kViewSize - 4;  // the most a reply block may hold

// Appends in the machine's byte order, which is the order StatusInView's memcpy reads back.
void Put32(std::vector<uint8_t>& bytes, int32_t value) {
    const size_t at = bytes.size();
    bytes.resize(at + 4);
    std::memcpy(bytes.data() + at, &value, 4);
}

// Each parameter costs 8 header bytes plus its value: a 4-byte value adds 12 bytes.
void PutParameter(std::vector<uint8_t>& bytes, int32_t id, const std::vector<uint8_t>& value) {
    Put32(bytes, id);
    Put32(bytes, static_cast<int32_t>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

std::vector<uint8_t> Int(int32_t value) {
    std::vector<uint8_t> bytes;
    Put32(bytes, value);
    return bytes;
}

// R and a block of the parameters.
std::vector<uint8_t> View(const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& params) {
    // R counts the block alone, not its own word: one 4-byte status gives a block of 4 + 12 = 16
    // bytes and a 20-byte view with R = 16.
    std::vector<uint8_t> block;
    Put32(block, static_cast<int32_t>(params.size()));
    for (const auto& [id, value] : params) PutParameter(block, id, value);
    std::vector<uint8_t> view;
    Put32(view, static_cast<int32_t>(block.size()));
    view.insert(view.end(), block.begin(), block.end());
    return view;
}

}  // namespace

bool IsLibraryStatus(int32_t status) {
    switch (status) {
        case StatusConnectionError:
        case StatusServerError:
        case StatusFatalError:
        case StatusVersionIncompatible:
        case StatusClientError:
        case StatusAlreadyConnected:
        case StatusNoConnection:
        case StatusServerBusy:
        case StatusInvalidItemType:
        case StatusInvalidClassToClassId:
        case StatusInvalidLibraryName:
        case StatusInternalParameterError:
            return true;
        default:
            return false;
    }
}

std::optional<int32_t> StatusInView(const std::vector<uint8_t>& view) {
    if (view.size() < 4) return std::nullopt;
    int32_t r;
    std::memcpy(&r, view.data(), 4);
    // The subtraction cannot wrap, since size was checked to be at least 4; R must also fit in the
    // bytes actually present.
    if (r <= 0 || r > kRoom || static_cast<size_t>(r) > view.size() - 4) return std::nullopt;
    ParameterBlock block;
    if (!block.Deserialize(view.data() + 4, r)) return std::nullopt;
    const int32_t at = block.FindIndex(ParamStatus);
    // A status parameter of any length but 4 counts as no status, which is what the ShortStatus
    // replies probe.
    if (at < 0 || block.GetLengthAt(at) != 4) return std::nullopt;
    int32_t status, id;
    block.GetAt(at, &id, &status, 4);
    return status;
}

// Only ever grows the view: a 10-byte view with R = 16 becomes 20 bytes, its last 10 zero, while
// an R out of range or a view already long enough returns unchanged.
std::vector<uint8_t> CoverAnnouncedBlock(std::vector<uint8_t> view) {
    int32_t r = 0;
    if (view.size() >= 4) std::memcpy(&r, view.data(), 4);
    if (r > 0 && r <= kRoom && view.size() < 4 + static_cast<size_t>(r))
        view.resize(4 + static_cast<size_t>(r), 0);
    return view;
}

const char* HostileResponder::Name(Kind kind) {
    static const char* const names[] = {
        "success",      "host failure", "no record",  "wrong length",    "duplicate status",
        "duplicate record", "short status", "truncated", "bad size",     "oversized",
        "garbage",      "many parameters", "terminated", "not answered"};
    // Indexed by the kind's value, so the names must stay in the enum's order.
    return names[static_cast<int>(kind)];
}

std::vector<uint8_t> HostileResponder::RandomBytes(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random_());
    return bytes;
}

std::vector<uint8_t> HostileResponder::PackedItem(int delta) {
    // Any code a host may send, the ones the library maps to another among them.
    const int32_t code = Below(10) ? static_cast<int32_t>(Below(77)) : 901 + static_cast<int32_t>(Below(5));
    // Codes 0..75 are looked up through CanonicalItemType; a code without a kind gets a random
    // member length in 0..63.
    const ItemKind* kind = FindItemKind(code >= 0 && code <= 75 ? CanonicalItemType(code) : code);
    const size_t member = kind ? kind->current.size : Below(64);
    std::vector<uint8_t> item = Int(code);
    const std::vector<uint8_t> bytes =
        RandomBytes(static_cast<size_t>(std::max<long>(0, static_cast<long>(member) + delta)));
    item.insert(item.end(), bytes.begin(), bytes.end());
    return item;
}

Reply HostileResponder::Respond(const RecordedRequest& request) {
    // The record is the request's last parameter; a request without one gets a 4-byte value.
    int32_t recordId = ParamNet;
    size_t recordSize = 4;
    if (!request.parameters.empty()) {
        recordId = request.parameters.back().id;
        recordSize = request.parameters.back().value.size();
    }
    // Item queries and the net-node calls are answered with an item.
    const bool forItem = request.name.find("Item") != std::string::npos ||
                         request.name.find("NetNode") != std::string::npos;
    const std::vector<uint8_t> ok = Int(StatusOk);
    const Kind kind = static_cast<Kind>(Below(static_cast<uint32_t>(Kind::kCount)));
    lastKind_ = kind;
    std::vector<uint8_t> view;
    switch (kind) {
        case Kind::Success:
            // An open succeeds only with the host's version.
            if (request.name == "ZEL_TOpenDesign" || request.name == "ZEL_TOpenLibrary")
                view = View({{ParamStatus, ok}, {ParamServerVersion, Int(16000)}});
            else if (forItem)
                view = View({{ParamStatus, ok}, {ParamItem, PackedItem(Below(3) ? 0 : 8)}});
            else
                view = View({{ParamStatus, ok}, {recordId, RandomBytes(recordSize)}});
            break;
        case Kind::HostFailure: {
            int32_t status = static_cast<int32_t>(random_());
            // Half the time a status in 32001..32300, otherwise any 32-bit value.
            if (Below(2)) status = 32001 + static_cast<int32_t>(Below(300));
            // A draw of OK or the termination status is replaced, so this kind always reports a
            // failure distinct from Success and Terminated.
            if (status == StatusOk || status == StatusServerTerminated) status = 32162;
            view = View({{ParamStatus, Int(status)}});
            break;
        }
        case Kind::NoRecord:
            view = View({{ParamStatus, ok}, {recordId + 1, RandomBytes(recordSize)}});
            break;
        case Kind::WrongLength: {
            // Subtracting the bool keeps 0 from wrapping; for recordSize 116 the choices are 0,
            // 115, 117, 120, 58 and 1.
            const size_t lengths[] = {0, recordSize - (recordSize > 0), recordSize + 1,
                                      recordSize + 4, recordSize / 2, 1};
            view = forItem ? View({{ParamStatus, ok}, {ParamItem, PackedItem(-1 - static_cast<int>(Below(8)))}})
                           : View({{ParamStatus, ok}, {recordId, RandomBytes(lengths[Below(6)])}});
            break;
        }
        case Kind::DuplicateStatus:
            // Either the OK status comes first with a failing one last, or the failing one comes
            // first.
            view = Below(2) ? View({{ParamStatus, ok}, {recordId, RandomBytes(recordSize)},
                                    {ParamStatus, Int(32150)}})
                            : View({{ParamStatus, Int(32150)}, {ParamStatus, ok},
                                    {recordId, RandomBytes(recordSize)}});
            break;
        case Kind::DuplicateRecord:
            view = View({{ParamStatus, ok},
                         {recordId, RandomBytes(recordSize + 1 + Below(8))},
                         {recordId, RandomBytes(recordSize)}});
            // Half the time the longer copy is second instead, three bytes longer.
            if (Below(2)) view = View({{ParamStatus, ok}, {recordId, RandomBytes(recordSize)},
                                       {recordId, RandomBytes(recordSize + 3)}});
            break;
        case Kind::ShortStatus:
            view = View({{ParamStatus, Below(2) ? RandomBytes(2) : RandomBytes(8)},
                         {recordId, RandomBytes(recordSize)}});
            break;
        case Kind::Truncated: {
            view = View({{ParamStatus, ok}, {recordId, RandomBytes(recordSize)}});
            const size_t whole = view.size() - 4;
            // The block always holds at least its count word, so whole is never 0 and cut lies in
            // 0..whole-1.
            const size_t cut = Below(static_cast<uint32_t>(whole));
            if (Below(2)) {
                // R tells the truth about a block that ends before its parameters do.
                const int32_t r = static_cast<int32_t>(cut);
                std::memcpy(view.data(), &r, 4);
                view.resize(4 + cut);
            } else {
                // R announces the whole block; the host wrote only its first bytes.
                std::fill(view.begin() + 4 + static_cast<long>(cut), view.end(), 0);
            }
            break;
        }
        case Kind::BadSize: {
            // Negative, one past the room, the largest int32, and zero; the block bytes stay
            // intact behind the wrong R.
            const int32_t sizes[] = {-1, -65536, kRoom + 1, 0x7FFFFFFF, 0};
            view = View({{ParamStatus, ok}, {recordId, RandomBytes(recordSize)}});
            const int32_t r = sizes[Below(5)];
            std::memcpy(view.data(), &r, 4);
            break;
        }
        case Kind::Oversized: {
            // Status and record first, then one value that fills the section to its last byte.
            view = View({{ParamStatus, ok}, {recordId, RandomBytes(recordSize)},
                         {ParamName, {}}});
            // The first build, with an empty name, measures the overhead; since the name's 8-byte
            // header is already counted, the filler brings the block to exactly kRoom. With a
            // 4-byte record the overhead is 36 bytes and the filler kRoom - 36.
            const int32_t filler = kRoom - static_cast<int32_t>(view.size() - 4);
            if (filler > 0) {
                view = View({{ParamStatus, ok}, {recordId, RandomBytes(recordSize)},
                             {ParamName, std::vector<uint8_t>(static_cast<size_t>(filler), 0x55)}});
            }
            break;
        }
        case Kind::Garbage: {
            // n lies in 4..67, so R matches the random bytes behind it and at least the count word
            // can be overwritten.
            const size_t n = Below(64) + 4;
            view = RandomBytes(n + 4);
            int32_t r = static_cast<int32_t>(n);
            std::memcpy(view.data(), &r, 4);
            if (Below(2)) {  // a plausible start: a count and a status, then a lying length
                int32_t words[] = {static_cast<int32_t>(Below(9)) - 1, ParamStatus,
                                   static_cast<int32_t>(random_())};
                // Copies min(12, n) bytes: a count of -1..7, the status id, and a random length.
                std::memcpy(view.data() + 4, words, std::min(sizeof words, n));
            }
            break;
        }
        case Kind::ManyParameters: {
            std::vector<std::pair<int32_t, std::vector<uint8_t>>> params;
            for (int i = 0; i < 12; ++i)
                params.push_back({static_cast<int32_t>(Below(80)), RandomBytes(Below(40))});
            // The status lands at a random place among the first dozen, and the record is always
            // last.
            params.insert(params.begin() + Below(12), {ParamStatus, ok});
            params.push_back({recordId, RandomBytes(recordSize)});
            view = View(params);
            break;
        }
        case Kind::Terminated:
            view = View({{ParamStatus, Int(StatusServerTerminated)}});
            break;
        case Kind::NotAnswered:
        case Kind::kCount: {
            // Both this kind and kCount leave no view, so lastView_ is emptied for the checker.
            const intptr_t answers[] = {0, 1, -2, 108};
            lastView_.clear();
            return Reply::Answer(answers[Below(4)]);
        }
    }
    // Kept for the checker, which compares the export's status against StatusInView of these
    // bytes.
    lastView_ = view;
    return Reply::Raw(std::move(view));
}

}  // namespace zel::testing
