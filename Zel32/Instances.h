// The call-template instances, one per record type and key shape, each a thin alias of a
// shape template. Instance names: Call, one word per key (Id, Name, ClassToClassIds, RefDes),
// then And and the record's object; V14, V15 or V16 for a record of several layouts.
#pragma once

#include "Zel32/CallTemplate.h"

namespace zel {

// Record only.
inline constexpr auto CallAttribute = &CallRecord<AttributeRecord>;
// Each name is a constexpr pointer to one specialization of the shape template, so calling it is
// calling CallRecord with that record type; being inline variables, every file that includes this
// header shares one definition of each.
inline constexpr auto CallClassToClass = &CallRecord<ClassToClassRecord>;
inline constexpr auto CallNet = &CallRecord<NetRecord>;
inline constexpr auto CallNetClass = &CallRecord<NetClassRecord>;
// The V14 and V15 instances take the older layout types; nothing here reads the session version,
// so the caller has to pick the instance whose record type matches the layout of the record it
// holds.
inline constexpr auto CallArcV14 = &CallRecord<ArcRecordV14>;
inline constexpr auto CallArcV15 = &CallRecord<ArcRecordV15>;
// The V16 name binds the unsuffixed record type, ArcRecord here, so V16 means the current layout
// rather than a separate V16 type.
inline constexpr auto CallArcV16 = &CallRecord<ArcRecord>;
inline constexpr auto CallBus = &CallRecord<BusRecord>;
inline constexpr auto CallDetail = &CallRecord<DetailRecord>;
// Diagram, like Pin and DesignInfo, has only V14 and V16 instances in this header, with no V15
// one.
inline constexpr auto CallDiagramV14 = &CallRecord<DiagramRecordV14>;
inline constexpr auto CallDiagramV16 = &CallRecord<DiagramRecord>;
inline constexpr auto CallComponent = &CallRecord<ComponentRecord>;
inline constexpr auto CallField = &CallRecord<FieldRecord>;
inline constexpr auto CallLineV14 = &CallRecord<LineRecordV14>;
inline constexpr auto CallLineV15 = &CallRecord<LineRecordV15>;
inline constexpr auto CallLineV16 = &CallRecord<LineRecord>;
inline constexpr auto CallMetaFile = &CallRecord<MetaFileRecord>;
inline constexpr auto CallPadV14 = &CallRecord<PadRecordV14>;
inline constexpr auto CallPadV15 = &CallRecord<PadRecordV15>;
inline constexpr auto CallPadV16 = &CallRecord<PadRecord>;
inline constexpr auto CallPinV14 = &CallRecord<PinRecordV14>;
inline constexpr auto CallPinV16 = &CallRecord<PinRecord>;
inline constexpr auto CallPointV14 = &CallRecord<PointRecordV14>;
inline constexpr auto CallPointV15 = &CallRecord<PointRecordV15>;
inline constexpr auto CallPointV16 = &CallRecord<PointRecord>;
inline constexpr auto CallPoly = &CallRecord<PolyRecord>;
inline constexpr auto CallPourV14 = &CallRecord<PourRecordV14>;
inline constexpr auto CallPourV15 = &CallRecord<PourRecordV15>;
inline constexpr auto CallPourV16 = &CallRecord<PourRecord>;
inline constexpr auto CallPort = &CallRecord<PortRecord>;
inline constexpr auto CallSymbol = &CallRecord<SymbolRecord>;
inline constexpr auto CallTable = &CallRecord<TableRecord>;
inline constexpr auto CallText = &CallRecord<TextRecord>;
inline constexpr auto CallViaV14 = &CallRecord<ViaRecordV14>;
inline constexpr auto CallViaV15 = &CallRecord<ViaRecordV15>;
inline constexpr auto CallViaV16 = &CallRecord<ViaRecord>;
inline constexpr auto CallWire = &CallRecord<WireRecord>;
inline constexpr auto CallDesignInfoV14 = &CallRecord<DesignInfoRecordV14>;
inline constexpr auto CallDesignInfoV16 = &CallRecord<DesignInfoRecord>;
// From here to the end of the record-only group each record has a single instance, with no version
// suffix.
inline constexpr auto CallCompGraphic = &CallRecord<CompGraphicRecord>;
inline constexpr auto CallGrid = &CallRecord<GridRecord>;
inline constexpr auto CallLayer = &CallRecord<LayerRecord>;
inline constexpr auto CallPattern = &CallRecord<PatternRecord>;
inline constexpr auto CallPrintJob = &CallRecord<PrintJobRecord>;
inline constexpr auto CallRoom = &CallRecord<RoomRecord>;

// Class pair.
inline constexpr auto CallClassToClassIdsAndAttribute = &CallClassToClassIdsAnd<AttributeRecord>;
// LayerRecord is the only record besides AttributeRecord sent after a class pair;
// ClassToClassRecord itself goes through the record-only and two-int-key shapes.
inline constexpr auto CallClassToClassIdsAndLayer = &CallClassToClassIdsAnd<LayerRecord>;

// Two int keys.
inline constexpr auto CallIdIdAndAttribute = &CallIdIdAnd<AttributeRecord>;
inline constexpr auto CallIdIdAndClassToClass = &CallIdIdAnd<ClassToClassRecord>;
inline constexpr auto CallIdIdAndPointV14 = &CallIdIdAnd<PointRecordV14>;
inline constexpr auto CallIdIdAndPointV15 = &CallIdIdAnd<PointRecordV15>;
inline constexpr auto CallIdIdAndPointV16 = &CallIdIdAnd<PointRecord>;
// PadViaShape has no record-only instance here; it is reached only through the two-int-key shape,
// in the V14 and current layouts.
inline constexpr auto CallIdIdAndPadViaShapeV14 = &CallIdIdAnd<PadViaShapeRecordV14>;
inline constexpr auto CallIdIdAndPadViaShapeV16 = &CallIdIdAnd<PadViaShapeRecord>;

// Two int keys and a string.
inline constexpr auto CallIdIdNameAndAttribute = &CallIdIdNameAnd<AttributeRecord>;

// One int key.
inline constexpr auto CallIdAndAttribute = &CallIdAnd<AttributeRecord>;
inline constexpr auto CallIdAndComponent = &CallIdAnd<ComponentRecord>;
inline constexpr auto CallIdAndNet = &CallIdAnd<NetRecord>;
inline constexpr auto CallIdAndLayer = &CallIdAnd<LayerRecord>;
inline constexpr auto CallIdAndNetClass = &CallIdAnd<NetClassRecord>;
// PadViaStyle and TextStyle likewise appear only under the one-int-key shape.
inline constexpr auto CallIdAndPadViaStyle = &CallIdAnd<PadViaStyleRecord>;
inline constexpr auto CallIdAndTextStyle = &CallIdAnd<TextStyleRecord>;
inline constexpr auto CallIdAndPointV14 = &CallIdAnd<PointRecordV14>;
inline constexpr auto CallIdAndPointV15 = &CallIdAnd<PointRecordV15>;
// Point is the only record with all three layouts under both int-key shapes.
inline constexpr auto CallIdAndPointV16 = &CallIdAnd<PointRecord>;

// Int key and string.
inline constexpr auto CallIdNameAndAttribute = &CallIdNameAnd<AttributeRecord>;

// One string key.
inline constexpr auto CallRefDesAndAttribute = &CallNameAnd<AttributeRecord>;
// Same specialization as CallRefDesAndAttribute just above: both point to
// CallNameAnd<AttributeRecord>, so they compare equal and send the same shape.
inline constexpr auto CallNameAndAttribute = &CallNameAnd<AttributeRecord>;
inline constexpr auto CallNameAndComponent = &CallNameAnd<ComponentRecord>;
inline constexpr auto CallNameAndSymbol = &CallNameAnd<SymbolRecord>;
inline constexpr auto CallNameAndNet = &CallNameAnd<NetRecord>;
inline constexpr auto CallNameAndCompGraphic = &CallNameAnd<CompGraphicRecord>;
inline constexpr auto CallNameAndLayer = &CallNameAnd<LayerRecord>;
inline constexpr auto CallNameAndNetClass = &CallNameAnd<NetClassRecord>;
inline constexpr auto CallNameAndPattern = &CallNameAnd<PatternRecord>;
// Pad keeps all three layouts under the one-string shape, but the two-string shape below has only
// the current PadRecord.
inline constexpr auto CallNameAndPadV14 = &CallNameAnd<PadRecordV14>;
inline constexpr auto CallNameAndPadV15 = &CallNameAnd<PadRecordV15>;
inline constexpr auto CallNameAndPadV16 = &CallNameAnd<PadRecord>;
inline constexpr auto CallNameAndPinV14 = &CallNameAnd<PinRecordV14>;
inline constexpr auto CallNameAndPinV16 = &CallNameAnd<PinRecord>;

// String and int key.
inline constexpr auto CallNameIdAndSymbol = &CallNameIdAnd<SymbolRecord>;
// CompGraphic and Symbol are the only records under the string-and-int shape.
inline constexpr auto CallNameIdAndCompGraphic = &CallNameIdAnd<CompGraphicRecord>;

// Two string keys.
inline constexpr auto CallNameNameAndPad = &CallNameNameAnd<PadRecord>;
inline constexpr auto CallNameNameAndAttribute = &CallNameNameAnd<AttributeRecord>;

}  // namespace zel
