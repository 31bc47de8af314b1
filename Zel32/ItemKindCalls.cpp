#include "Zel32/ItemKindCalls.h"

#include <array>
#include <cstring>

#include "Zel32/CallTemplate.h"

namespace zel {
namespace {

// The member through the record-only instance of its record type.
template <class Record>
int32_t CallMemberRecord(SessionContext* context, void* member, int32_t param,
                         const char* requestName) {
    return CallRecord<Record>(context, static_cast<Record*>(member), param, requestName);
}

// The action through the instance of its shape for the member's record type.
template <class Record>
int32_t CallMemberAction(SessionContext* context, const ItemAction& action, void* member,
                         int32_t param, const char* requestName) {
    Record* record = static_cast<Record*>(member);
    switch (action.verb) {
    case ItemVerb::Highlight:
        return CallHighlight<Record>(context, action.first, record, param, requestName);
    case ItemVerb::UnHighlight:
        return CallRecord<Record>(context, record, param, requestName);
    case ItemVerb::Move:
        return CallMove<Record>(context, action.first, action.second, record, param,
                                requestName);
    case ItemVerb::Flip:
        return CallFlip<Record>(context, action.coordinate, record, param, requestName);
    case ItemVerb::Rotate:
        return CallRotate<Record>(context, action.first, action.coordinate, record, param,
                                  requestName);
    }
    return StatusInvalidItemType;
}

struct MemberCalls {
    const char* member;  // the kind's `member`
    ItemKindCalls calls;
};

// The member's record and action instances in the 14000 and the current layout. Which of them
// an item export may use is the kind's to say (`object`, `deletes`, `modifies`, `actions`).
#define ZEL_ITEM_CALLS(m)                                                                   \
    {#m,                                                                                    \
     {&CallMemberRecord<decltype(ItemRecordV14::m)>, &CallMemberRecord<decltype(ItemRecord::m)>, \
      &CallMemberAction<decltype(ItemRecordV14::m)>, &CallMemberAction<decltype(ItemRecord::m)>}}

// Every member that an item export sends.
const MemberCalls kMemberCalls[] = {
    ZEL_ITEM_CALLS(arc),          ZEL_ITEM_CALLS(attribute),    ZEL_ITEM_CALLS(bus),
    ZEL_ITEM_CALLS(classToClass), ZEL_ITEM_CALLS(component),    ZEL_ITEM_CALLS(detail),
    ZEL_ITEM_CALLS(diagram),      ZEL_ITEM_CALLS(field),        ZEL_ITEM_CALLS(line),
    ZEL_ITEM_CALLS(metaFile),     ZEL_ITEM_CALLS(net),          ZEL_ITEM_CALLS(netClass),
    ZEL_ITEM_CALLS(pad),          ZEL_ITEM_CALLS(pin),          ZEL_ITEM_CALLS(point),
    ZEL_ITEM_CALLS(poly),         ZEL_ITEM_CALLS(port),         ZEL_ITEM_CALLS(pour),
    ZEL_ITEM_CALLS(printJob),     ZEL_ITEM_CALLS(room),         ZEL_ITEM_CALLS(symbol),
    ZEL_ITEM_CALLS(table),        ZEL_ITEM_CALLS(text),         ZEL_ITEM_CALLS(via),
    ZEL_ITEM_CALLS(wire),
};

#undef ZEL_ITEM_CALLS

using CallsByKind = std::array<ItemKindCalls, kItemKindCount>;

// The rows above in the order of the kind table.
CallsByKind ArrangeByKind() {
    CallsByKind arranged{};
    const ItemKindTable kinds = ItemKinds();
    for (size_t i = 0; i < kinds.count; ++i) {
        for (const MemberCalls& row : kMemberCalls) {
            if (std::strcmp(row.member, kinds.rows[i].member) == 0) arranged[i] = row.calls;
        }
    }
    return arranged;
}

}  // namespace

const ItemKindCalls& CallsOf(const ItemKind& kind) {
    static const CallsByKind calls = ArrangeByKind();
    return calls[static_cast<size_t>(&kind - ItemKinds().begin())];
}

}  // namespace zel
