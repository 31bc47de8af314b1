/*
 * Maps received item type codes to the codes stored in ItemRecord, moves an item's selected member
 * to and from its wire bytes, and converts items between the 14000 and current layouts. Every path
 * looks the code up with FindItemKind, so the kind table decides which spans, pack flags and
 * conversion functions apply. UnpackItem runs each received code through CanonicalItemType before
 * the lookup, while PackItem and the layout conversions use the type word as it stands.
 */
#include "cmn/ItemWire.h"

#include <cstdlib>
#include <cstring>

#include "base/ReportAssertion.h"
#include "cmn/ItemKinds.h"
#include "zel32/status.h"

namespace zel {
namespace {

// Received codes that are stored as another code of the same kind.
struct ItemAlias {
    int32_t received;
    int32_t stored;
};
// The aliases are checked before the kind table, so an aliased code is stored as its target even
// if it would select a kind itself; a received 37, for example, comes back as ItemTypeLayer.
constexpr ItemAlias kItemAliases[] = {
    {2, ItemTypePin},   {34, ItemTypeLayer}, {37, ItemTypeLayer}, {48, ItemTypePoint},
    {52, ItemTypePoly}, {73, ItemTypePoly},  {53, 51},            {61, ItemTypeTable},
    {62, ItemTypeTable}, {63, ItemTypeTable}, {64, ItemTypeTable}, {65, ItemTypeTable},
};

// Codes that name an item but select no member.
constexpr int32_t kCodesWithoutMember[] = {27, 28, 70};

constexpr int32_t kHighestReceivedCode = 75;

// Copies the type word and converts the member it selects, from one item layout to the other.
template <class From, class To>
bool ConvertItem(const From* from, To* to, ItemMemberSpan ItemKind::*fromSpan,
                 ItemMemberSpan ItemKind::*toSpan, ItemMemberConversion ItemKind::*convert) {
    if (!ZEL_CHECK(from && to, kSourceCmnZelUtils)) return false;
    to->type = from->type;
    const ItemKind* kind = FindItemKind(from->type);
    // The member pointer picks fromV14 or toV14; a kind whose entry is null fails here, after the
    // type word has already been copied.
    if (!ZEL_CHECK(kind && kind->*convert, kSourceCmnZelUtils)) return false;
    (kind->*convert)(MemberAt(*from, kind->*fromSpan), MemberAt(*to, kind->*toSpan));
    return true;
}

}  // namespace

// The order matters: aliases first, then codes kept without a member, then any code the kind table
// knows. So 27 returns 27, and 10 returns -1 with a report.
int32_t CanonicalItemType(int32_t received) {
    if (!ZEL_CHECK(received >= 0 && received != 10 && received <= kHighestReceivedCode,
                   kSourceCmnZelUtils)) {
        return -1;
    }
    for (const ItemAlias& alias : kItemAliases) {
        if (alias.received == received) return alias.stored;
    }
    for (int32_t code : kCodesWithoutMember) {
        if (code == received) return received;
    }
    return FindItemKind(received) ? received : -1;
}

void PackMember(PackedItem& buffer, int32_t& length, const void* member, uint32_t size) {
    // The () zero-fills the buffer, so the type word reads 0 until the caller writes it; a 12-byte
    // member gives length 16.
    buffer.reset(new uint8_t[sizeof(int32_t) + size]());
    std::memcpy(buffer.get() + sizeof(int32_t), member, size);
    length = static_cast<int32_t>(sizeof(int32_t) + size);
}

bool PackItem(const ItemRecord& item, PackedItem& buffer, int32_t& length) {
    const ItemKind* kind = FindItemKind(item.type);
    if (!kind || !kind->packed) return false;
    PackMember(buffer, length, MemberAt(item, kind->current), kind->current.size);
    // The type is written after PackMember because that call allocates the buffer.
    std::memcpy(buffer.get(), &item.type, sizeof item.type);
    return true;
}

bool UnpackItem(const void* bytes, int32_t length, ItemRecord& item) {
    if (length < static_cast<int32_t>(sizeof(int32_t))) return false;
    const uint8_t* packed = static_cast<const uint8_t*>(bytes);
    int32_t received;
    std::memcpy(&received, packed, sizeof received);
    item.type = CanonicalItemType(received);
    const ItemKind* kind = FindItemKind(item.type);
    if (!kind || !kind->unpacked) return false;
    // Bytes beyond the member are ignored: for a 40-byte member, length 44 or more passes and 43
    // fails.
    if (length - static_cast<int32_t>(sizeof(int32_t)) < static_cast<int32_t>(kind->current.size)) {
        return false;
    }
    std::memcpy(MemberAt(item, kind->current), packed + sizeof(int32_t), kind->current.size);
    // This is tested on the received code, after the member went in under the kind that 74 itself
    // selects.
    if (received == 74) item.type = ItemTypeDiagram;
    return true;
}

int32_t ReadItem(const ParameterBlock& reply, int32_t id, ItemRecord& item) {
    void* copy = nullptr;
    if (reply.GetAlloc(id, &copy) != 0) return StatusInternalParameterError;
    // Frees GetAlloc's copy on every return path.
    const std::unique_ptr<void, void (*)(void*)> owned(copy, &std::free);
    return UnpackItem(copy, reply.GetLength(id), item) ? 0 : StatusInternalParameterError;
}

bool ItemFromV14(const ItemRecordV14* from, ItemRecord* to) {
    return ConvertItem(from, to, &ItemKind::v14, &ItemKind::current, &ItemKind::fromV14);
}

bool ItemToV14(const ItemRecord* from, ItemRecordV14* to) {
    return ConvertItem(from, to, &ItemKind::current, &ItemKind::v14, &ItemKind::toV14);
}

}  // namespace zel
