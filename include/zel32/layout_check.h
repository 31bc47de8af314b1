/* Compile-time layout checks usable from C and C++. */
#ifndef ZEL32_LAYOUT_CHECK_H
#define ZEL32_LAYOUT_CHECK_H

#include <stddef.h>

#ifdef __cplusplus
#define ZEL_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ZEL_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

#define ZEL_ASSERT_SIZE(type, size) ZEL_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define ZEL_ASSERT_OFFSET(type, field, offset) \
    ZEL_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field " offset")

#endif
