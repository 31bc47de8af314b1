// The item actions: highlight, unhighlight, move, flip and rotate of the object that an item
// holds, through the call shapes of the object's own exports (their sized forms, with the
// member's size in the session's item layout).
#pragma once

#include <cstdint>

#include "Zel32/CallTemplate.h"
#include "cmn/ItemKinds.h"
#include "zel32/records.h"

namespace zel {

// One action and the values its shape sends ahead of the member: the highlight value (first);
// x and y (first, second); the angle (first) and the coordinate.
struct ItemAction {
    ItemVerb verb;
    int32_t first = 0;
    int32_t second = 0;
    const Coordinate* coordinate = nullptr;
};

}  // namespace zel
