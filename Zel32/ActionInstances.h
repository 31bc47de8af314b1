// The action shapes of the call template and their instances: highlight, move, flip and
// rotate send their values ahead of the object's record; each shape is the generic routine
// with those leads. Unhighlight calls use the record-only instances of Instances.h.
#pragma once

#include "Zel32/CallTemplate.h"
#include "Zel32/Instances.h"

namespace zel {

// ---- Shapes ----

// The highlight value under ParamHighlightValue (18), then the record.
template <typename R>
int32_t CallHighlight(SessionContext* c, int32_t value, R* record, int32_t param,
                      const char* name) {
    // value is bound by reference into the lead, so the lead points at this parameter; that stays
    // valid because the list and the call both end within this statement. sizeof(R) is never 0, so
    // the record is always sent and, on StatusOk, read back; with a session present, a null record
    // returns StatusInternalParameterError.
    return CallRecordWith(c, {IntKey(ParamHighlightValue, value)}, record, sizeof(R), param, name);
}

// x under ParamMoveX (25), y under ParamMoveY (26), then the record.
template <typename R>
int32_t CallMove(SessionContext* c, int32_t x, int32_t y, R* record, int32_t param,
                 const char* name) {
    // x is sent before y, each as 4 bytes, so the request holds the move values in argument order
    // ahead of the record. The caller's record is overwritten by the reply's record only on
    // StatusOk; on any failure it keeps what it held.
    return CallRecordWith(c, {IntKey(ParamMoveX, x), IntKey(ParamMoveY, y)}, record, sizeof(R),
                          param, name);
}

// The caller's 8 coordinate bytes under ParamCoordinate (10), then the record. The
// coordinate is only read.
template <typename R>
int32_t CallFlip(SessionContext* c, const Coordinate* coordinate, R* record, int32_t param,
                 const char* name) {
    // The coordinate is the only lead here that can be null. A null coordinate fails LeadsPresent
    // and returns StatusInternalParameterError without any transport, but only after the session
    // test, so without a session StatusNoConnection wins.
    return CallRecordWith(c, {BytesLead(ParamCoordinate, coordinate, sizeof(Coordinate))}, record,
                          sizeof(R), param, name);
}

// The angle under ParamAngle (0), the coordinate under ParamCoordinate (10), then the record.
template <typename R>
int32_t CallRotate(SessionContext* c, int32_t angle, const Coordinate* coordinate, R* record,
                   int32_t param, const char* name) {
    // Both leads are checked before anything is sent: a null coordinate stops the call even though
    // the angle is present. For a PadRecordV14 called with ParamPad in a 14000 session, the record
    // after the leads is converted to the PadRecord layout on the way out and back; the angle and
    // coordinate are sent as given.
    return CallRecordWith(c,
                          {IntKey(ParamAngle, angle),
                           BytesLead(ParamCoordinate, coordinate, sizeof(Coordinate))},
                          record, sizeof(R), param, name);
}

// ---- Instances ----

// Highlight: the twenty objects of the highlight and unhighlight calls.
inline constexpr auto CallHighlightArcV14 = &CallHighlight<ArcRecordV14>;
// Each instance is a constexpr pointer to one specialization, and being inline it has one
// definition across every translation unit that includes this header. Taking the address
// instantiates the template for that record type, so the pointer's type carries R* as its record
// parameter.
inline constexpr auto CallHighlightArcV15 = &CallHighlight<ArcRecordV15>;
// The V16 names take the unsuffixed record types. ParamArc has no entry in the conversion table,
// so CallHighlightArcV14 sends its record in its own layout whatever the session's version.
inline constexpr auto CallHighlightArcV16 = &CallHighlight<ArcRecord>;
inline constexpr auto CallHighlightAttribute = &CallHighlight<AttributeRecord>;
inline constexpr auto CallHighlightBus = &CallHighlight<BusRecord>;
inline constexpr auto CallHighlightComponent = &CallHighlight<ComponentRecord>;
inline constexpr auto CallHighlightDetail = &CallHighlight<DetailRecord>;
// Called with ParamDiagram in a 14000 session, a DiagramRecordV14 is sent as a DiagramRecord and
// converted back only when the reply's record has the DiagramRecord's length.
inline constexpr auto CallHighlightDiagramV14 = &CallHighlight<DiagramRecordV14>;
inline constexpr auto CallHighlightDiagramV16 = &CallHighlight<DiagramRecord>;
inline constexpr auto CallHighlightField = &CallHighlight<FieldRecord>;
inline constexpr auto CallHighlightLineV14 = &CallHighlight<LineRecordV14>;
inline constexpr auto CallHighlightLineV15 = &CallHighlight<LineRecordV15>;
inline constexpr auto CallHighlightLineV16 = &CallHighlight<LineRecord>;
inline constexpr auto CallHighlightMetaFile = &CallHighlight<MetaFileRecord>;
inline constexpr auto CallHighlightNet = &CallHighlight<NetRecord>;
inline constexpr auto CallHighlightPadV14 = &CallHighlight<PadRecordV14>;
inline constexpr auto CallHighlightPadV15 = &CallHighlight<PadRecordV15>;
inline constexpr auto CallHighlightPadV16 = &CallHighlight<PadRecord>;
inline constexpr auto CallHighlightPinV14 = &CallHighlight<PinRecordV14>;
inline constexpr auto CallHighlightPinV16 = &CallHighlight<PinRecord>;
// PointRecordV14 is converted only under ParamPoint; passed with ParamPolyPoint or ParamRoomPoint,
// which kRecordParams also allows, it travels unconverted.
inline constexpr auto CallHighlightPointV14 = &CallHighlight<PointRecordV14>;
inline constexpr auto CallHighlightPointV15 = &CallHighlight<PointRecordV15>;
inline constexpr auto CallHighlightPointV16 = &CallHighlight<PointRecord>;
inline constexpr auto CallHighlightPort = &CallHighlight<PortRecord>;
inline constexpr auto CallHighlightRoom = &CallHighlight<RoomRecord>;
inline constexpr auto CallHighlightSymbol = &CallHighlight<SymbolRecord>;
inline constexpr auto CallHighlightTable = &CallHighlight<TableRecord>;
inline constexpr auto CallHighlightText = &CallHighlight<TextRecord>;
inline constexpr auto CallHighlightViaV14 = &CallHighlight<ViaRecordV14>;
inline constexpr auto CallHighlightViaV15 = &CallHighlight<ViaRecordV15>;
inline constexpr auto CallHighlightViaV16 = &CallHighlight<ViaRecord>;
inline constexpr auto CallHighlightWire = &CallHighlight<WireRecord>;

// Move: the highlight objects but net and room.
inline constexpr auto CallMoveArcV14 = &CallMove<ArcRecordV14>;
// The record still comes back from the reply, so a successful move leaves the reply's copy of the
// object in the caller's record.
inline constexpr auto CallMoveArcV15 = &CallMove<ArcRecordV15>;
inline constexpr auto CallMoveArcV16 = &CallMove<ArcRecord>;
inline constexpr auto CallMoveAttribute = &CallMove<AttributeRecord>;
inline constexpr auto CallMoveBus = &CallMove<BusRecord>;
inline constexpr auto CallMoveComponent = &CallMove<ComponentRecord>;
inline constexpr auto CallMoveDetail = &CallMove<DetailRecord>;
inline constexpr auto CallMoveDiagramV14 = &CallMove<DiagramRecordV14>;
inline constexpr auto CallMoveDiagramV16 = &CallMove<DiagramRecord>;
inline constexpr auto CallMoveField = &CallMove<FieldRecord>;
inline constexpr auto CallMoveLineV14 = &CallMove<LineRecordV14>;
inline constexpr auto CallMoveLineV15 = &CallMove<LineRecordV15>;
inline constexpr auto CallMoveLineV16 = &CallMove<LineRecord>;
inline constexpr auto CallMoveMetaFile = &CallMove<MetaFileRecord>;
// For PadRecordV14 in a 14000 session the record goes through a scratch PadRecord; a reply record
// of another length leaves the caller's record unchanged while the call still returns StatusOk.
inline constexpr auto CallMovePadV14 = &CallMove<PadRecordV14>;
inline constexpr auto CallMovePadV15 = &CallMove<PadRecordV15>;
inline constexpr auto CallMovePadV16 = &CallMove<PadRecord>;
inline constexpr auto CallMovePinV14 = &CallMove<PinRecordV14>;
inline constexpr auto CallMovePinV16 = &CallMove<PinRecord>;
inline constexpr auto CallMovePointV14 = &CallMove<PointRecordV14>;
inline constexpr auto CallMovePointV15 = &CallMove<PointRecordV15>;
inline constexpr auto CallMovePointV16 = &CallMove<PointRecord>;
inline constexpr auto CallMovePort = &CallMove<PortRecord>;
inline constexpr auto CallMoveSymbol = &CallMove<SymbolRecord>;
inline constexpr auto CallMoveTable = &CallMove<TableRecord>;
inline constexpr auto CallMoveText = &CallMove<TextRecord>;
inline constexpr auto CallMoveViaV14 = &CallMove<ViaRecordV14>;
inline constexpr auto CallMoveViaV15 = &CallMove<ViaRecordV15>;
inline constexpr auto CallMoveViaV16 = &CallMove<ViaRecord>;
inline constexpr auto CallMoveWire = &CallMove<WireRecord>;

// Flip: the move objects but detail, diagram and metafile.
inline constexpr auto CallFlipArcV14 = &CallFlip<ArcRecordV14>;
// Each flip instance takes a const Coordinate* sent as sizeof(Coordinate) bytes read from the
// caller's memory, so the pointer must reach that many readable bytes.
inline constexpr auto CallFlipArcV15 = &CallFlip<ArcRecordV15>;
inline constexpr auto CallFlipArcV16 = &CallFlip<ArcRecord>;
inline constexpr auto CallFlipAttribute = &CallFlip<AttributeRecord>;
inline constexpr auto CallFlipBus = &CallFlip<BusRecord>;
inline constexpr auto CallFlipComponent = &CallFlip<ComponentRecord>;
inline constexpr auto CallFlipField = &CallFlip<FieldRecord>;
inline constexpr auto CallFlipLineV14 = &CallFlip<LineRecordV14>;
inline constexpr auto CallFlipLineV15 = &CallFlip<LineRecordV15>;
inline constexpr auto CallFlipLineV16 = &CallFlip<LineRecord>;
inline constexpr auto CallFlipPadV14 = &CallFlip<PadRecordV14>;
inline constexpr auto CallFlipPadV15 = &CallFlip<PadRecordV15>;
inline constexpr auto CallFlipPadV16 = &CallFlip<PadRecord>;
inline constexpr auto CallFlipPinV14 = &CallFlip<PinRecordV14>;
inline constexpr auto CallFlipPinV16 = &CallFlip<PinRecord>;
inline constexpr auto CallFlipPointV14 = &CallFlip<PointRecordV14>;
inline constexpr auto CallFlipPointV15 = &CallFlip<PointRecordV15>;
inline constexpr auto CallFlipPointV16 = &CallFlip<PointRecord>;
inline constexpr auto CallFlipPort = &CallFlip<PortRecord>;
inline constexpr auto CallFlipSymbol = &CallFlip<SymbolRecord>;
inline constexpr auto CallFlipTable = &CallFlip<TableRecord>;
inline constexpr auto CallFlipText = &CallFlip<TextRecord>;
inline constexpr auto CallFlipViaV14 = &CallFlip<ViaRecordV14>;
inline constexpr auto CallFlipViaV15 = &CallFlip<ViaRecordV15>;
inline constexpr auto CallFlipViaV16 = &CallFlip<ViaRecord>;
inline constexpr auto CallFlipWire = &CallFlip<WireRecord>;

// Rotate: the flip objects but the point.
inline constexpr auto CallRotateArcV14 = &CallRotate<ArcRecordV14>;
// Rotate instances keep the flip signatures with the angle first; the angle is an int32_t passed
// as is, with no range check on this side.
inline constexpr auto CallRotateArcV15 = &CallRotate<ArcRecordV15>;
inline constexpr auto CallRotateArcV16 = &CallRotate<ArcRecord>;
inline constexpr auto CallRotateAttribute = &CallRotate<AttributeRecord>;
inline constexpr auto CallRotateBus = &CallRotate<BusRecord>;
inline constexpr auto CallRotateComponent = &CallRotate<ComponentRecord>;
inline constexpr auto CallRotateField = &CallRotate<FieldRecord>;
inline constexpr auto CallRotateLineV14 = &CallRotate<LineRecordV14>;
inline constexpr auto CallRotateLineV15 = &CallRotate<LineRecordV15>;
inline constexpr auto CallRotateLineV16 = &CallRotate<LineRecord>;
inline constexpr auto CallRotatePadV14 = &CallRotate<PadRecordV14>;
inline constexpr auto CallRotatePadV15 = &CallRotate<PadRecordV15>;
inline constexpr auto CallRotatePadV16 = &CallRotate<PadRecord>;
inline constexpr auto CallRotatePinV14 = &CallRotate<PinRecordV14>;
inline constexpr auto CallRotatePinV16 = &CallRotate<PinRecord>;
inline constexpr auto CallRotatePort = &CallRotate<PortRecord>;
inline constexpr auto CallRotateSymbol = &CallRotate<SymbolRecord>;
inline constexpr auto CallRotateTable = &CallRotate<TableRecord>;
inline constexpr auto CallRotateText = &CallRotate<TextRecord>;
inline constexpr auto CallRotateViaV14 = &CallRotate<ViaRecordV14>;
inline constexpr auto CallRotateViaV15 = &CallRotate<ViaRecordV15>;
inline constexpr auto CallRotateViaV16 = &CallRotate<ViaRecord>;
inline constexpr auto CallRotateWire = &CallRotate<WireRecord>;

}  // namespace zel
