// The item actions: highlight, unhighlight, move, flip and rotate of the object that an item
// holds, through the call-template instances of the object's own exports.
#pragma once

#include <cstdint>

#include "Zel32/CallTemplate.h"

namespace zel {

enum class ItemVerb : uint32_t { Highlight, UnHighlight, Move, Flip, Rotate };

// The verb's bit in the item kind table's `actions` column.
constexpr uint32_t ActsBy(ItemVerb verb) { return 1u << static_cast<uint32_t>(verb); }

// One action and the values its shape sends ahead of the member: the highlight value (first);
// x and y (first, second); the angle (first) and the coordinate.
struct ItemAction {
    ItemVerb verb;
    int32_t first = 0;
    int32_t second = 0;
    const Coordinate* coordinate = nullptr;
};

// The action through the instance of its shape for the member type R: CallHighlight<PadRecord>
// is CallHighlightPadV16, CallRecord<PadRecordV14> is CallPadV14.
template <typename R>
int32_t CallMemberAction(SessionContext* c, const ItemAction& action, void* member, int32_t param,
                         const char* name) {
    R* record = static_cast<R*>(member);
    switch (action.verb) {
    case ItemVerb::Highlight:
        return CallHighlight<R>(c, action.first, record, param, name);
    case ItemVerb::UnHighlight:
        return CallRecord<R>(c, record, param, name);
    case ItemVerb::Move:
        return CallMove<R>(c, action.first, action.second, record, param, name);
    case ItemVerb::Flip:
        return CallFlip<R>(c, action.coordinate, record, param, name);
    case ItemVerb::Rotate:
        return CallRotate<R>(c, action.first, action.coordinate, record, param, name);
    }
    return StatusInvalidItemType;
}

}  // namespace zel
