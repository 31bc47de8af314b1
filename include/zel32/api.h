/* Calling convention and linkage of the exports of Zel32. */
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

#endif
