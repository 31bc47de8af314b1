// The interface records the program passes to the library.
#pragma once

#include "zel32.h"

#if __has_include("zel32/items.h")
#include "zel32/items.h"
#else
// Until the item header is available: the item record's layout as far as the program uses it.
extern "C" {
enum ItemType { ItemTypePad = 3, ItemTypeVia = 4 };
typedef struct ItemRecord {
    int32_t type;
    uint8_t before_pad[6016];
    PadRecord pad;
    uint8_t before_via[2988];
    ViaRecord via;
    uint8_t tail[156];
} ItemRecord;
}
ZEL_ASSERT_OFFSET(ItemRecord, pad, 6020);
ZEL_ASSERT_OFFSET(ItemRecord, via, 9492);
ZEL_ASSERT_SIZE(ItemRecord, 9700);
#endif

#if __has_include("zel32/api.h")
#include "zel32/api.h"
#elif defined(_WIN32)
#define ZEL_CALL __stdcall
#else
#define ZEL_CALL
#endif
