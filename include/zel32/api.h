/* Calling convention and linkage of the exports of Zel32. */
#ifndef ZEL32_API_H
#define ZEL32_API_H

#include <stdint.h>

#include "session.h"

/* Exports use the standard Windows convention for exported functions: the callee removes the
   arguments. */
#if defined(_WIN32)
#define ZEL_CALL __stdcall
#elif defined(__i386__)
#define ZEL_CALL __attribute__((stdcall)) /* the 32-bit native build calls as the product does */
#else
#define ZEL_CALL
#endif

#ifdef __cplusplus
#define ZEL_API extern "C"
#else
#define ZEL_API extern
#endif

#endif
