// The call instances of the item kinds' members: through them the item exports that send a
// member as its object's own export does (TDeleteItem, TModifyItem and the item actions) send
// it. The kinds' data is cmn's (cmn/ItemKinds.h).
#pragma once

#include <cstdint>

#include "Zel32/ItemActions.h"
#include "cmn/ItemKinds.h"
#include "zel32/session.h"

namespace zel {

// The record-only call-template instance of a member's record type (CallRecord<PadRecordV14>);
// `member` is the member inside the caller's item.
using ItemRecordCall = int32_t (*)(SessionContext* context, void* member, int32_t param,
                                   const char* requestName);

// An item action through the instance of its shape for the member's record type
// (CallHighlight<PadRecordV14>; unhighlight through CallRecord).
using ItemActionCall = int32_t (*)(SessionContext* context, const ItemAction& action,
                                   void* member, int32_t param, const char* requestName);

struct ItemKindCalls {
    ItemRecordCall recordV14 = nullptr;      // the member's instance in the 14000 layout
    ItemRecordCall recordCurrent = nullptr;  // and in the current one (every other version)
    ItemActionCall actionV14 = nullptr;      // the member's action instances, 14000 layout
    ItemActionCall actionCurrent = nullptr;  // and the current one
};

// The instances of the kind's member, a row of ItemKinds(); null for a kind that no item
// export sends (no `object`).
const ItemKindCalls& CallsOf(const ItemKind& kind);

}  // namespace zel
