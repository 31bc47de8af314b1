// The definitions of the table-driven exports: each row of exports.inc becomes a function
// that picks its instance by the session's version and calls it once. The prototypes in
// exports.h come from the same rows, so a definition cannot drift from its declaration.
#include "zel32.h"
#include "Zel32/ActionInstances.h"
#include "Zel32/Instances.h"
#include "Zel32/ItemCalls.h"
#include "Zel32/ItemRecordCalls.h"
#include "Zel32/ZelDll.h"

// The rows name the instances unqualified.
using namespace zel;

#define ZEL_BY_VERSION(I14, I15, I16) (::zel::ByVersion{I14, I15, I16})
#define ZEL_REQUEST(Name) "ZEL_" #Name
#define ZEL_DEFINE(Name, Args) extern "C" int32_t ZEL_CALL Name Args
// The context is read for its version once, before the instance runs.
#define ZEL_INVOKE(I, ...) ::zel::Invoke(context, I, context, __VA_ARGS__)
#define ZEL_RECORD ::zel::AnyRecord{record}
#define ZEL_ROW(Kind, Name, ...) ZEL_DEFINE_##Kind(Name, __VA_ARGS__)

#define ZEL_DEFINE_CUSTOM(Name, Args)
#define ZEL_DEFINE_NOARGS(Name, I)                \
    ZEL_DEFINE(Name, (SessionContext* context)) { \
        return I(context, ZEL_REQUEST(Name));     \
    }
#define ZEL_DEFINE_NAME(Name, K1)                                   \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name)) { \
        return CallName(context, name, K1, ZEL_REQUEST(Name));      \
    }
#define ZEL_DEFINE_REC(Name, T, P, I)                            \
    ZEL_DEFINE(Name, (SessionContext* context, T* record)) {     \
        return ZEL_INVOKE(I, ZEL_RECORD, P, ZEL_REQUEST(Name));  \
    }
#define ZEL_DEFINE_ID_REC(Name, K1, T, P, I)                             \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id, T* record)) { \
        return ZEL_INVOKE(I, id, K1, ZEL_RECORD, P, ZEL_REQUEST(Name));  \
    }
#define ZEL_DEFINE_IDID_REC(Name, K1, K2, T, P, I)                                     \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id1, int32_t id2, T* record)) { \
        return ZEL_INVOKE(I, id1, K1, id2, K2, ZEL_RECORD, P, ZEL_REQUEST(Name));      \
    }
#define ZEL_DEFINE_IDIDNAME_REC(Name, K1, K2, K3, T, P, I)                                     \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id1, int32_t id2, const char* name,     \
                      T* record)) {                                                            \
        return ZEL_INVOKE(I, id1, K1, id2, K2, name, K3, ZEL_RECORD, P, ZEL_REQUEST(Name));   \
    }
#define ZEL_DEFINE_NAME_REC(Name, K1, T, P, I)                                 \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name, T* record)) { \
        return ZEL_INVOKE(I, name, K1, ZEL_RECORD, P, ZEL_REQUEST(Name));      \
    }
#define ZEL_DEFINE_IDNAME_REC(Name, K1, K2, T, P, I)                                       \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id, const char* name, T* record)) { \
        return ZEL_INVOKE(I, id, K1, name, K2, ZEL_RECORD, P, ZEL_REQUEST(Name));          \
    }
#define ZEL_DEFINE_NAMEID_REC(Name, K1, K2, T, P, I)                                       \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name, int32_t id, T* record)) { \
        return ZEL_INVOKE(I, name, K1, id, K2, ZEL_RECORD, P, ZEL_REQUEST(Name));          \
    }
#define ZEL_DEFINE_NAMENAME_REC(Name, K1, K2, T, P, I)                                              \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name1, const char* name2, T* record)) { \
        return ZEL_INVOKE(I, name1, K1, name2, K2, ZEL_RECORD, P, ZEL_REQUEST(Name));              \
    }
#define ZEL_DEFINE_CLASSPAIR_REC(Name, T, P, I)                                                  \
    ZEL_DEFINE(Name,                                                                             \
               (SessionContext* context, int32_t firstClassId, int32_t secondClassId, T* record)) { \
        return ZEL_INVOKE(I, firstClassId, secondClassId, ZEL_RECORD, P, ZEL_REQUEST(Name));     \
    }

#define ZEL_DEFINE_HIGHLIGHT_REC(Name, T, P, I)                             \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t value, T* record)) { \
        return ZEL_INVOKE(I, value, ZEL_RECORD, P, ZEL_REQUEST(Name));      \
    }
#define ZEL_DEFINE_MOVE_REC(Name, T, P, I)                                         \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t x, int32_t y, T* record)) { \
        return ZEL_INVOKE(I, x, y, ZEL_RECORD, P, ZEL_REQUEST(Name));              \
    }
#define ZEL_DEFINE_FLIP_REC(Name, T, P, I)                                                 \
    ZEL_DEFINE(Name, (SessionContext* context, const Coordinate* coordinate, T* record)) { \
        return ZEL_INVOKE(I, coordinate, ZEL_RECORD, P, ZEL_REQUEST(Name));                \
    }
#define ZEL_DEFINE_ROTATE_REC(Name, T, P, I)                                                     \
    ZEL_DEFINE(Name,                                                                             \
               (SessionContext* context, int32_t angle, const Coordinate* coordinate, T* record)) { \
        return ZEL_INVOKE(I, angle, coordinate, ZEL_RECORD, P, ZEL_REQUEST(Name));               \
    }

#include "zel32/exports.inc"
