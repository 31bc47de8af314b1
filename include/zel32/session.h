/* The caller-owned session context, the open record and the interface versions. */
#ifndef ZEL32_SESSION_H
#define ZEL32_SESSION_H

#include <stdint.h>

#include "layout_check.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Interface versions a caller may ask for at open; any value above 16000 counts as 16000. */
enum InterfaceVersion {
    InterfaceV14 = 14000,
    InterfaceV15 = 15000,
    InterfaceV16 = 16000
};

/* One open session. Seven 32-bit words on the 32-bit build; on 64-bit builds the three
   handle and address words are pointer-sized. Written by the library only on a successful
   open, on close, and when the host ends the session. */
typedef struct SessionContext {
    int32_t sessionId;  /* assigned by the host; 0 = no session */
    int32_t reserved;   /* never read or written by the library */
    int32_t version;    /* InterfaceVersion asked for at open */
    int32_t mode;       /* first argument of the open call, kept */
    void* hostWindow;   /* the host application's main window */
    void* mapping;      /* the shared-memory section */
    void* view;         /* the library's mapped view of the section */
} SessionContext;

/* Record of the open requests, sent under ParamOpenRecord: 272 bytes. */
typedef struct OpenRecord {
    int32_t zero;       /* always 0 */
    int32_t version;    /* always InterfaceV16 */
    int32_t eight;      /* always 8 */
    char text[260];     /* kind suffix (TOpenDesign) or library path (TOpenLibrary) */
} OpenRecord;

ZEL_ASSERT_SIZE(OpenRecord, 272);
ZEL_ASSERT_OFFSET(OpenRecord, text, 12);
ZEL_ASSERT_OFFSET(SessionContext, version, 8);
ZEL_ASSERT_OFFSET(SessionContext, hostWindow, 16);
ZEL_ASSERT_SIZE(SessionContext, 16 + 3 * sizeof(void*));
#if defined(_WIN32) && !defined(_WIN64)
ZEL_ASSERT_SIZE(SessionContext, 28);
#endif

#include "layout_check_end.h"

#ifdef __cplusplus
}
#endif

#endif
