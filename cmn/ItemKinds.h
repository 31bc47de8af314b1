// The kinds of item: one row per member record of ItemRecord that a type code selects, with
// what the item routines need to know about it. Every item operation works from this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "zel32/items.h"

namespace zel {

// The type codes that select one member (at most six per kind).
struct ItemCodes {
    int32_t values[6];
    int32_t count;

    constexpr bool Contains(int32_t code) const {
        for (int32_t i = 0; i < count; ++i) {
            if (values[i] == code) return true;
        }
        return false;
    }
};

template <class... Code>
constexpr ItemCodes Codes(Code... codes) {
    static_assert(sizeof...(codes) >= 1 && sizeof...(codes) <= 6, "one to six codes a kind");
    return ItemCodes{{static_cast<int32_t>(codes)...}, static_cast<int32_t>(sizeof...(codes))};
}

// Where a member stands in one item layout, in bytes.
struct ItemMemberSpan {
    uint32_t offset;
    uint32_t size;
};

// Converts one member between its 14000 item layout and its current one; `from` and `to`
// are the members inside their items.
using ItemMemberConversion = void (*)(const void* from, void* to);

// The sessions in which TDeleteItem or TModifyItem takes a kind.
enum class ItemRecordAccess : uint8_t { None, All, NotV14 };

// The item actions: highlight, unhighlight, move, flip and rotate of the object an item holds.
enum class ItemVerb : uint32_t { Highlight, UnHighlight, Move, Flip, Rotate };

// The verb's bit in the item kind table's `actions` column.
constexpr uint32_t ActsBy(ItemVerb verb) { return 1u << static_cast<uint32_t>(verb); }

struct ItemKind {
    ItemCodes codes;      // the type codes that select the member
    const char* member;   // its field name in the item records
    ItemMemberSpan current;
    ItemMemberSpan v14;
    ItemMemberSpan v15;   // declared for callers; no routine reads the 15000 item layout
    bool packed;          // has a packed form (PackItem)
    bool unpacked;        // UnpackItem stores it
    ItemMemberConversion fromV14;  // null: no 14000 conversion for the kind
    ItemMemberConversion toV14;

    // For the item exports that send the member as the kind's own export does (TDeleteItem,
    // TModifyItem and the item actions), each through the call shape of its export with the
    // member's span as the record; a kind that none takes keeps the defaults, and the table
    // does not build with a kind that one takes but that has no `param` and `object`.
    int32_t param = -1;                     // the member's parameter identifier
    const char* object = nullptr;           // ends the request names: "ZEL_TDelete" "Pad"
    ItemCodes actionCodes = {};             // the codes they take: `codes` or fewer
    ItemRecordAccess deletes = ItemRecordAccess::None;
    ItemRecordAccess modifies = ItemRecordAccess::None;
    uint32_t actions = 0;                   // ActsBy bits of the item actions that take it
};

struct ItemKindTable {
    const ItemKind* rows;
    size_t count;
    const ItemKind* begin() const { return rows; }
    const ItemKind* end() const { return rows + count; }
};

ItemKindTable ItemKinds();

// The kind that `code` selects, or null.
const ItemKind* FindItemKind(int32_t code);

// A member inside an item, by its offset in that item's layout.
template <class Item>
auto* MemberAt(Item& item, const ItemMemberSpan& span) {
    using Byte = std::conditional_t<std::is_const_v<Item>, const uint8_t, uint8_t>;
    return reinterpret_cast<Byte*>(&item) + span.offset;
}

}  // namespace zel
