// The generic call template: the one way an export sends its request and reads its reply.
//
// A call sends, in order, its leading values (keys, and the highlight, move, flip and rotate
// values) and then one record, each under its parameter identifier; it reads the reply's
// status and, on status 0, copies the reply's record back into the caller's record. Version
// 14000 records under the six converted identifiers travel in the current layout.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "gen/ParameterBlock.h"
#include "zel32.h"

namespace zel {

// A value that travels before the record. A null `data` is a null argument of the caller.
struct Lead {
    int32_t param;
    const void* data;
    int32_t length;
};

inline Lead IntKey(int32_t param, const int32_t& value) { return {param, &value, 4}; }
// A text travels with its NUL.
inline Lead TextKey(int32_t param, const char* text) {
    return {param, text, text ? static_cast<int32_t>(std::strlen(text) + 1) : 0};
}
inline Lead BytesLead(int32_t param, const void* data, int32_t length) { return {param, data, length}; }

// How the reply's status becomes the result. The class-pair shape tells a missing status
// (32258) from one of another length (32007).
enum class StatusRule { Standard, ClassPair };

// Whether the context names a session at all (the live-session test is the transport's).
inline bool HasSession(const SessionContext* context) {
    return context != nullptr && context->sessionId != 0;
}

// Whether every lead has its value: null texts and null leading records give 32258.
bool LeadsPresent(std::initializer_list<Lead> leads);
void AddLeads(ParameterBlock& request, std::initializer_list<Lead> leads);

// Transport and status read: 32005 when the transport failed, otherwise the reply's 4-byte
// status, or 32258 (StatusRule::ClassPair: 32258 when missing, 32007 when of another length).
int32_t Exchange(SessionContext* context, const char* requestName, const ParameterBlock& request,
                 ParameterBlock& reply, StatusRule rule = StatusRule::Standard);

// The one generic routine. `record` of `recordSize` bytes is sent under `param` after the
// leads and read back on status 0; a null `record` with size 0 sends and reads no record.
int32_t CallRecordWith(SessionContext* context, std::initializer_list<Lead> leads, void* record,
                       int32_t recordSize, int32_t param, const char* requestName,
                       StatusRule rule = StatusRule::Standard);

// ---- Key shapes, one template each over the record type ----

template <typename R>
int32_t CallRecord(SessionContext* c, R* record, int32_t param, const char* name) {
    return CallRecordWith(c, {}, record, sizeof(R), param, name);
}

template <typename R>
int32_t CallIdAnd(SessionContext* c, int32_t id, int32_t idParam, R* record, int32_t param,
                  const char* name) {
    return CallRecordWith(c, {IntKey(idParam, id)}, record, sizeof(R), param, name);
}

template <typename R>
int32_t CallIdIdAnd(SessionContext* c, int32_t id1, int32_t param1, int32_t id2, int32_t param2,
                    R* record, int32_t param, const char* name) {
    return CallRecordWith(c, {IntKey(param1, id1), IntKey(param2, id2)}, record, sizeof(R), param,
                          name);
}

template <typename R>
int32_t CallIdIdNameAnd(SessionContext* c, int32_t id1, int32_t param1, int32_t id2,
                        int32_t param2, const char* text, int32_t param3, R* record, int32_t param,
                        const char* name) {
    return CallRecordWith(c, {IntKey(param1, id1), IntKey(param2, id2), TextKey(param3, text)},
                          record, sizeof(R), param, name);
}

template <typename R>
int32_t CallNameAnd(SessionContext* c, const char* text, int32_t textParam, R* record,
                    int32_t param, const char* name) {
    return CallRecordWith(c, {TextKey(textParam, text)}, record, sizeof(R), param, name);
}

template <typename R>
int32_t CallIdNameAnd(SessionContext* c, int32_t id, int32_t idParam, const char* text,
                      int32_t textParam, R* record, int32_t param, const char* name) {
    return CallRecordWith(c, {IntKey(idParam, id), TextKey(textParam, text)}, record, sizeof(R),
                          param, name);
}

template <typename R>
int32_t CallNameIdAnd(SessionContext* c, const char* text, int32_t textParam, int32_t id,
                      int32_t idParam, R* record, int32_t param, const char* name) {
    return CallRecordWith(c, {TextKey(textParam, text), IntKey(idParam, id)}, record, sizeof(R),
                          param, name);
}

template <typename R>
int32_t CallNameNameAnd(SessionContext* c, const char* text1, int32_t param1, const char* text2,
                        int32_t param2, R* record, int32_t param, const char* name) {
    return CallRecordWith(c, {TextKey(param1, text1), TextKey(param2, text2)}, record, sizeof(R),
                          param, name);
}

// Class pair: both class ids must be 1 or more (32196, tested before the session).
int32_t CallClassPairWith(SessionContext* c, int32_t firstClassId, int32_t secondClassId,
                          void* record, int32_t recordSize, int32_t param, const char* name);

template <typename R>
int32_t CallClassToClassIdsAnd(SessionContext* c, int32_t firstClassId, int32_t secondClassId,
                               R* record, int32_t param, const char* name) {
    return CallClassPairWith(c, firstClassId, secondClassId, record, sizeof(R), param, name);
}

// ---- Action shapes: highlight, move, flip and rotate send their values ahead of the record ----
// Each sized form takes the record's size; its template gives sizeof the record type.

// The highlight value under ParamHighlightValue (18), then the record.
inline int32_t CallHighlightWith(SessionContext* c, int32_t value, void* record,
                                 int32_t recordSize, int32_t param, const char* name) {
    return CallRecordWith(c, {IntKey(ParamHighlightValue, value)}, record, recordSize, param, name);
}

template <typename R>
int32_t CallHighlight(SessionContext* c, int32_t value, R* record, int32_t param,
                      const char* name) {
    return CallHighlightWith(c, value, record, sizeof(R), param, name);
}

// x under ParamMoveX (25), y under ParamMoveY (26), then the record.
inline int32_t CallMoveWith(SessionContext* c, int32_t x, int32_t y, void* record,
                            int32_t recordSize, int32_t param, const char* name) {
    return CallRecordWith(c, {IntKey(ParamMoveX, x), IntKey(ParamMoveY, y)}, record, recordSize,
                          param, name);
}

template <typename R>
int32_t CallMove(SessionContext* c, int32_t x, int32_t y, R* record, int32_t param,
                 const char* name) {
    return CallMoveWith(c, x, y, record, sizeof(R), param, name);
}

// The caller's 8 coordinate bytes under ParamCoordinate (10), then the record. The
// coordinate is only read.
inline int32_t CallFlipWith(SessionContext* c, const Coordinate* coordinate, void* record,
                            int32_t recordSize, int32_t param, const char* name) {
    return CallRecordWith(c, {BytesLead(ParamCoordinate, coordinate, sizeof(Coordinate))}, record,
                          recordSize, param, name);
}

template <typename R>
int32_t CallFlip(SessionContext* c, const Coordinate* coordinate, R* record, int32_t param,
                 const char* name) {
    return CallFlipWith(c, coordinate, record, sizeof(R), param, name);
}

// The angle under ParamAngle (0), the coordinate under ParamCoordinate (10), then the record.
inline int32_t CallRotateWith(SessionContext* c, int32_t angle, const Coordinate* coordinate,
                              void* record, int32_t recordSize, int32_t param, const char* name) {
    return CallRecordWith(c,
                          {IntKey(ParamAngle, angle),
                           BytesLead(ParamCoordinate, coordinate, sizeof(Coordinate))},
                          record, recordSize, param, name);
}

template <typename R>
int32_t CallRotate(SessionContext* c, int32_t angle, const Coordinate* coordinate, R* record,
                   int32_t param, const char* name) {
    return CallRotateWith(c, angle, coordinate, record, sizeof(R), param, name);
}

// String key, status only.
int32_t CallName(SessionContext* c, const char* text, int32_t textParam, const char* name);

}  // namespace zel
