// The definitions of the table-driven exports: each row of Zel32/exports/exports.inc becomes
// a function that calls the shape of its kind once, with the record typed by the session's
// layout. The shape follows from the kind and the record type from the row, so a row is all
// an export needs; the definition must match the prototype in the public header, and each
// record type must travel under the row's identifier, or this file does not compile.
#include "zel32.h"
#include "Zel32/CallTemplate.h"
#include "Zel32/ExportShapes.h"
#include "Zel32/ItemCalls.h"
#include "Zel32/ItemRecordCalls.h"
#include "Zel32/ZelDll.h"

// The definitions name the shapes unqualified.
using namespace zel;

// Stringizes the row's name after the prefix: a row named TCopySymbol gives the request name
// "ZEL_TCopySymbol".
#define ZEL_REQUEST(Name) "ZEL_" #Name
// Args is a parenthesized parameter list written straight after the name; extern "C" keeps the
// export's name unmangled.
#define ZEL_DEFINE(Name, Args) extern "C" int32_t ZEL_CALL Name Args
// Pastes the kind onto ZEL_DEFINE_, so ZEL_ROW(ID_REC, ...) expands to ZEL_DEFINE_ID_REC(...); a
// kind without such a macro does not compile.
#define ZEL_ROW(Kind, ...) ZEL_DEFINE_##Kind(__VA_ARGS__)

// A record row: the caller's record, typed by the session's layout, through `Shape(leads...,
// record, P, request name)`.
#define ZEL_RECORD_ARG(...) ::zel::Layouts<__VA_ARGS__>::Arg* record
// Each caller passes its leads ending in a comma, so "__VA_ARGS__ typed" becomes "id, K1, typed",
// and with no leads just "typed". The generic lambda captures the export's parameters by reference
// and is called once by ForSession with the record cast to the session's layout, so one body
// serves all three record types; P as a template argument feeds the static_assert.
#define ZEL_SHAPE(Name, P, Types, Shape, ...)                                           \
    ::zel::Layouts<ZEL_UNPAREN Types>::ForSession<P>(context, record, [&](auto* typed) { \
        return Shape(context, __VA_ARGS__ typed, P, ZEL_REQUEST(Name));                 \
    })
// Types arrives wrapped in parentheses so its commas stay one macro argument; this removes them
// inside the template argument list.
#define ZEL_UNPAREN(...) __VA_ARGS__

// Expands to nothing: a CUSTOM row defines no function in this file.
#define ZEL_DEFINE_CUSTOM(Name, Args)
// No record and no leads: only the context and the request name are passed on.
#define ZEL_DEFINE_NOARGS(Name)                   \
    ZEL_DEFINE(Name, (SessionContext* context)) { \
        return CallNoArgs(context, ZEL_REQUEST(Name)); \
    }
// The text goes under K1 with its NUL; a null name returns StatusInternalParameterError, after the
// session test.
#define ZEL_DEFINE_NAME(Name, K1)                                   \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name)) { \
        return CallName(context, name, K1, ZEL_REQUEST(Name));      \
    }
// Arg is the row's record type for a single layout and void for three, so the exported parameter
// is typed only in the first case.
#define ZEL_DEFINE_REC(Name, P, ...)                                          \
    ZEL_DEFINE(Name, (SessionContext* context, ZEL_RECORD_ARG(__VA_ARGS__))) { \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallRecord, );               \
    }
// The id travels as 4 bytes under K1 ahead of the record; the row supplies K1 and P as constants.
#define ZEL_DEFINE_ID_REC(Name, K1, P, ...)                                                \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id, ZEL_RECORD_ARG(__VA_ARGS__))) { \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallIdAnd, id, K1, );                     \
    }
// The ids go into the request in argument order, id1 under K1 before id2 under K2, then the
// record.
#define ZEL_DEFINE_IDID_REC(Name, K1, K2, P, ...)                                         \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id1, int32_t id2,                  \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                     \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallIdIdAnd, id1, K1, id2, K2, );        \
    }
#define ZEL_DEFINE_IDIDNAME_REC(Name, K1, K2, K3, P, ...)                                      \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id1, int32_t id2, const char* name,     \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                          \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallIdIdNameAnd, id1, K1, id2, K2, name, K3, ); \
    }
#define ZEL_DEFINE_NAME_REC(Name, K1, P, ...)                                                   \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name, ZEL_RECORD_ARG(__VA_ARGS__))) { \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallNameAnd, name, K1, );                      \
    }
#define ZEL_DEFINE_IDNAME_REC(Name, K1, K2, P, ...)                                     \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id, const char* name,            \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                   \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallIdNameAnd, id, K1, name, K2, );    \
    }
// Unlike IDNAME, the text is sent before the id here, matching the argument order.
#define ZEL_DEFINE_NAMEID_REC(Name, K1, K2, P, ...)                                     \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name, int32_t id,            \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                   \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallNameIdAnd, name, K1, id, K2, );    \
    }
#define ZEL_DEFINE_NAMENAME_REC(Name, K1, K2, P, ...)                                      \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name1, const char* name2,       \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                      \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallNameNameAnd, name1, K1, name2, K2, ); \
    }
// The row names no key identifiers: the class ids always travel under ParamFirstClassId and
// ParamSecondClassId.
#define ZEL_DEFINE_CLASSPAIR_REC(Name, P, ...)                                                  \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t firstClassId, int32_t secondClassId,     \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                           \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallClassToClassIdsAnd, firstClassId,          \
                         secondClassId, );                                                      \
    }
// With three layouts, a 15000 session casts the void record to the middle type and sends sizeof
// that type; a null context takes the current layout and then returns StatusNoConnection.
#define ZEL_DEFINE_HIGHLIGHT_REC(Name, P, ...)                                                \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t value, ZEL_RECORD_ARG(__VA_ARGS__))) { \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallHighlight, value, );                     \
    }
#define ZEL_DEFINE_MOVE_REC(Name, P, ...)                                                  \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t x, int32_t y,                       \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                      \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallMove, x, y, );                        \
    }
// A null coordinate returns StatusInternalParameterError once a session is present.
#define ZEL_DEFINE_FLIP_REC(Name, P, ...)                                                  \
    ZEL_DEFINE(Name, (SessionContext* context, const Coordinate* coordinate,               \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                      \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallFlip, coordinate, );                  \
    }
// The angle is sent ahead of the coordinate, whatever the record's layout.
#define ZEL_DEFINE_ROTATE_REC(Name, P, ...)                                                \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t angle, const Coordinate* coordinate, \
                      ZEL_RECORD_ARG(__VA_ARGS__))) {                                      \
        return ZEL_SHAPE(Name, P, (__VA_ARGS__), CallRotate, angle, coordinate, );         \
    }

// Item rows: the item is an ItemRecordV14 in a 14000 session and an ItemRecord in any other;
// the shapes read the version themselves.
#define ZEL_DEFINE_FOR_ITEM(Name, P)                          \
    ZEL_DEFINE(Name, (SessionContext* context, void* item)) { \
        return CallForItem(context, item, P, ZEL_REQUEST(Name)); \
    }
// No static_assert checks P here: item rows bypass Layouts and kRecordParams.
#define ZEL_DEFINE_ID_FOR_ITEM(Name, K1, P)                               \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id, void* item)) { \
        return CallIdForItem(context, id, K1, item, P, ZEL_REQUEST(Name)); \
    }
#define ZEL_DEFINE_NAME_FOR_ITEM(Name, K1, P)                                  \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name, void* item)) { \
        return CallNameForItem(context, name, K1, item, P, ZEL_REQUEST(Name));  \
    }
#define ZEL_DEFINE_NAMENAME_FOR_ITEM(Name, K1, K2, P)                                       \
    ZEL_DEFINE(Name, (SessionContext* context, const char* name1, const char* name2,        \
                      void* item)) {                                                        \
        return CallNameNameForItem(context, name1, K1, name2, K2, item, P, ZEL_REQUEST(Name)); \
    }
// Same C signature as ID_FOR_ITEM; the kind alone picks CallIdAndItem instead of CallIdForItem.
#define ZEL_DEFINE_ID_ITEM(Name, K1, P)                                   \
    ZEL_DEFINE(Name, (SessionContext* context, int32_t id, void* item)) { \
        return CallIdAndItem(context, id, K1, item, P, ZEL_REQUEST(Name)); \
    }

#include "Zel32/exports/exports.inc"
