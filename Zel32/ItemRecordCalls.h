// The item record calls: TDeleteItem and TModifyItem send the member that the item's type code
// selects as the kind's own delete or modify export does; the net-node calls send the item
// packed after an int32 key and read the host's item back.
#pragma once

#include <cstdint>

#include "zel32.h"

namespace zel {

// The int key and the item: the item packed (a 14000 item converted to the current layout
// first) under `param` after the key, the reply's item read back into the caller's. 32172,
// before any other test, for an item without a packed form or (14000) without a conversion;
// then 32105 without a session and 32258 for a null item. The item is an ItemRecordV14 in a
// 14000 session and an ItemRecord in every other (15000 included).
int32_t CallIdAndItem(SessionContext* context, int32_t id, int32_t idParam, void* item,
                      int32_t param, const char* requestName);

}  // namespace zel
