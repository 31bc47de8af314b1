/* Compile-time layout checks of the public headers, usable from C and C++. No include guard:
   each header that checks its layouts includes this file after its other includes and
   removes the macros again at its end (layout_check_end.h), so that no caller sees them. */
#include <stddef.h>

#ifdef __cplusplus
#define ZEL_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ZEL_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

#define ZEL_ASSERT_SIZE(type, size) ZEL_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define ZEL_ASSERT_OFFSET(type, field, offset) \
    ZEL_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field " offset")
