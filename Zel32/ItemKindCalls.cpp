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

// The member's record instances in the 14000 and the current layout.
#define ZEL_ITEM_RECORD_CALLS(m) \
    &CallMemberRecord<decltype(ItemRecordV14::m)>, &CallMemberRecord<decltype(ItemRecord::m)>
// A member that TDeleteItem or TModifyItem sends.
#define ZEL_ITEM_SENT(m) {#m, {ZEL_ITEM_RECORD_CALLS(m)}}
// A member that the item actions send too.
#define ZEL_ITEM_ACTED(m)                                                                  \
    {#m,                                                                                   \
     {ZEL_ITEM_RECORD_CALLS(m), &CallMemberAction<decltype(ItemRecordV14::m)>,             \
      &CallMemberAction<decltype(ItemRecord::m)>}}

const MemberCalls kMemberCalls[] = {
    ZEL_ITEM_ACTED(arc),          ZEL_ITEM_ACTED(attribute),    ZEL_ITEM_ACTED(bus),
    ZEL_ITEM_SENT(classToClass),  ZEL_ITEM_ACTED(component),    ZEL_ITEM_ACTED(detail),
    ZEL_ITEM_ACTED(diagram),      ZEL_ITEM_ACTED(field),        ZEL_ITEM_ACTED(line),
    ZEL_ITEM_ACTED(metaFile),     ZEL_ITEM_ACTED(net),          ZEL_ITEM_SENT(netClass),
    ZEL_ITEM_ACTED(pad),          ZEL_ITEM_ACTED(pin),          ZEL_ITEM_ACTED(point),
    ZEL_ITEM_SENT(poly),          ZEL_ITEM_ACTED(port),         ZEL_ITEM_SENT(pour),
    ZEL_ITEM_SENT(printJob),      ZEL_ITEM_ACTED(room),         ZEL_ITEM_ACTED(symbol),
    ZEL_ITEM_ACTED(table),        ZEL_ITEM_ACTED(text),         ZEL_ITEM_ACTED(via),
    ZEL_ITEM_ACTED(wire),
};

#undef ZEL_ITEM_RECORD_CALLS
#undef ZEL_ITEM_SENT
#undef ZEL_ITEM_ACTED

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
