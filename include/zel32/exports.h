/* Prototypes of every export, expanded from the rows of exports.inc. Every export but the
   four session functions takes the SessionContext first and returns a status (ZelStatus).
   A record of several layouts (void*) is passed in the layout of the session's version. */
#ifndef ZEL32_EXPORTS_H
#define ZEL32_EXPORTS_H

#include <stdint.h>

#include "zel32/api.h"
#include "zel32/records.h"
#include "zel32/session.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares one export as returning an int32_t status under ZEL_CALL with the linkage of ZEL_API.
   Args is a parenthesized parameter list pasted in unchanged. */
#define ZEL_PROTO(Name, Args) ZEL_API int32_t ZEL_CALL Name Args;
/* Pastes the row's kind onto ZEL_PROTO_ to pick a signature shape. For example, a REC row naming N
   and type T becomes int32_t ZEL_CALL N(SessionContext* context, T* record). */
#define ZEL_ROW(Kind, Name, ...) ZEL_PROTO_##Kind(Name, __VA_ARGS__)

#define ZEL_PROTO_CUSTOM(Name, Args) ZEL_PROTO(Name, Args)
/* The trailing row columns are accepted but do not enter the prototype; a NOARGS export takes only
   the session. */
#define ZEL_PROTO_NOARGS(Name, I) ZEL_PROTO(Name, (SessionContext* context))
#define ZEL_PROTO_NAME(Name, K1) ZEL_PROTO(Name, (SessionContext* context, const char* name))
#define ZEL_PROTO_REC(Name, T, P, I) ZEL_PROTO(Name, (SessionContext* context, T* record))
/* The K columns shape nothing here. Each ID or NAME in the kind's name becomes an int32_t or a
   const char* argument, in that order, ahead of the record. */
#define ZEL_PROTO_ID_REC(Name, K1, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t id, T* record))
#define ZEL_PROTO_IDID_REC(Name, K1, K2, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t id1, int32_t id2, T* record))
#define ZEL_PROTO_IDIDNAME_REC(Name, K1, K2, K3, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t id1, int32_t id2, const char* name, T* record))
#define ZEL_PROTO_NAME_REC(Name, K1, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, const char* name, T* record))
#define ZEL_PROTO_IDNAME_REC(Name, K1, K2, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t id, const char* name, T* record))
#define ZEL_PROTO_NAMEID_REC(Name, K1, K2, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, const char* name, int32_t id, T* record))
#define ZEL_PROTO_NAMENAME_REC(Name, K1, K2, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, const char* name1, const char* name2, T* record))
/* The fixed kinds from CLASSPAIR to ROTATE give named scalar arguments instead of K columns. */
#define ZEL_PROTO_CLASSPAIR_REC(Name, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t firstClassId, int32_t secondClassId, T* record))
#define ZEL_PROTO_HIGHLIGHT_REC(Name, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t value, T* record))
#define ZEL_PROTO_MOVE_REC(Name, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t x, int32_t y, T* record))
/* FLIP and ROTATE receive the coordinate by const pointer, not by value. */
#define ZEL_PROTO_FLIP_REC(Name, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, const Coordinate* coordinate, T* record))
#define ZEL_PROTO_ROTATE_REC(Name, T, P, I) \
    ZEL_PROTO(Name, (SessionContext* context, int32_t angle, const Coordinate* coordinate, T* record))

#include "zel32/exports.inc"

#undef ZEL_ROW
#undef ZEL_PROTO

#ifdef __cplusplus
}
#endif

#endif
