/* Calling convention, linkage and the session exports of Zel32. */
#ifndef ZEL32_API_H
#define ZEL32_API_H

#include <stdint.h>

#include "session.h"

/* Exports use the standard Windows convention for exported functions: the callee removes the
   arguments. */
#ifdef _WIN32
#define ZEL_CALL __stdcall
#else
#define ZEL_CALL
#endif

#ifdef __cplusplus
#define ZEL_API extern "C"
#else
#define ZEL_API extern
#endif

/* Opens a session with a PCB editor, schematic editor or library manager chosen by the kind:
   empty or "pcb...", "sch...", "cmp..."; a ':' as fourth character starts a suffix that selects
   one of several running hosts. Writes the context only on success. */
ZEL_API int32_t ZEL_CALL TOpenDesign(int32_t mode, int32_t version, const char* kind,
                                     SessionContext* context);
/* Opens a session with the library manager for the library at the path. */
ZEL_API int32_t ZEL_CALL TOpenLibrary(int32_t mode, int32_t version, const char* path,
                                      SessionContext* context);
/* Sends the close request with the name, then ends the session; the context is empty after. */
ZEL_API int32_t ZEL_CALL TCloseDesign(SessionContext* context, const char* name);
/* TCloseDesign with no name. */
ZEL_API int32_t ZEL_CALL TCloseLibrary(SessionContext* context);

#endif
