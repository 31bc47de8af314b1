// What the export table's definitions need beyond the call template: the record types of a
// row and the session layout that picks one of them, and the identifiers under which each
// record type may travel, so that a row naming a record with the wrong identifier does not
// compile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zel32.h"

namespace zel {

// The identifiers a record type travels under; the points travel under three.
struct RecordParams {
    int32_t ids[3] = {-1, -1, -1};

    constexpr bool Contains(int32_t param) const {
        return param >= 0 && (ids[0] == param || ids[1] == param || ids[2] == param);
    }
};

template <typename R>
inline constexpr RecordParams kRecordParams{};

#define ZEL_RECORD_PARAMS(R, ...) \
    template <>                   \
    inline constexpr RecordParams kRecordParams<R>{{__VA_ARGS__}};
ZEL_RECORD_PARAMS(ArcRecordV14, ParamArc)
ZEL_RECORD_PARAMS(ArcRecordV15, ParamArc)
ZEL_RECORD_PARAMS(ArcRecord, ParamArc)
ZEL_RECORD_PARAMS(AttributeRecord, ParamAttribute)
ZEL_RECORD_PARAMS(BusRecord, ParamBus)
ZEL_RECORD_PARAMS(ClassToClassRecord, ParamClassToClass)
ZEL_RECORD_PARAMS(CompGraphicRecord, ParamCompGraphic)
ZEL_RECORD_PARAMS(ComponentRecord, ParamComponent)
ZEL_RECORD_PARAMS(DesignInfoRecordV14, ParamDesignInfo)
ZEL_RECORD_PARAMS(DesignInfoRecord, ParamDesignInfo)
ZEL_RECORD_PARAMS(DetailRecord, ParamDetail)
ZEL_RECORD_PARAMS(DiagramRecordV14, ParamDiagram)
ZEL_RECORD_PARAMS(DiagramRecord, ParamDiagram)
ZEL_RECORD_PARAMS(FieldRecord, ParamField)
ZEL_RECORD_PARAMS(GridRecord, ParamGrid)
ZEL_RECORD_PARAMS(LayerRecord, ParamLayer)
ZEL_RECORD_PARAMS(LineRecordV14, ParamLine)
ZEL_RECORD_PARAMS(LineRecordV15, ParamLine)
ZEL_RECORD_PARAMS(LineRecord, ParamLine)
ZEL_RECORD_PARAMS(MetaFileRecord, ParamMetaFile)
ZEL_RECORD_PARAMS(NetClassRecord, ParamNetClass)
ZEL_RECORD_PARAMS(NetRecord, ParamNet)
ZEL_RECORD_PARAMS(PadRecordV14, ParamPad)
ZEL_RECORD_PARAMS(PadRecordV15, ParamPad)
ZEL_RECORD_PARAMS(PadRecord, ParamPad)
ZEL_RECORD_PARAMS(PadViaShapeRecordV14, ParamPadViaShape)
ZEL_RECORD_PARAMS(PadViaShapeRecord, ParamPadViaShape)
ZEL_RECORD_PARAMS(PadViaStyleRecord, ParamPadViaStyle)
ZEL_RECORD_PARAMS(PatternRecord, ParamPattern)
ZEL_RECORD_PARAMS(PinRecordV14, ParamPin)
ZEL_RECORD_PARAMS(PinRecord, ParamPin)
ZEL_RECORD_PARAMS(PointRecordV14, ParamPoint, ParamPolyPoint, ParamRoomPoint)
ZEL_RECORD_PARAMS(PointRecordV15, ParamPoint, ParamPolyPoint, ParamRoomPoint)
ZEL_RECORD_PARAMS(PointRecord, ParamPoint, ParamPolyPoint, ParamRoomPoint)
ZEL_RECORD_PARAMS(PortRecord, ParamPort)
ZEL_RECORD_PARAMS(PrintJobRecord, ParamPrintJob)
ZEL_RECORD_PARAMS(RoomRecord, ParamRoom)
ZEL_RECORD_PARAMS(SymbolRecord, ParamSymbol)
ZEL_RECORD_PARAMS(TableRecord, ParamTable)
ZEL_RECORD_PARAMS(TextRecord, ParamText)
ZEL_RECORD_PARAMS(TextStyleRecord, ParamTextStyle)
ZEL_RECORD_PARAMS(ViaRecordV14, ParamVia)
ZEL_RECORD_PARAMS(ViaRecordV15, ParamVia)
ZEL_RECORD_PARAMS(ViaRecord, ParamVia)
ZEL_RECORD_PARAMS(WireRecord, ParamWire)
#undef ZEL_RECORD_PARAMS

// The record types of a row: one for every version, or three, for exactly 14000, exactly
// 15000 and any other version. `Arg` is the type the caller passes (void for several);
// `ForSession` hands the caller's record, typed by the session's layout, to the shape. A null
// context takes the current layout (and gets 32105 from it).
template <typename... R>
struct Layouts;

template <typename R>
struct Layouts<R> {
    using Arg = R;
    static constexpr size_t kSizes[3] = {sizeof(R), sizeof(R), sizeof(R)};

    template <int32_t Param, typename Shape>
    static int32_t ForSession(const SessionContext*, R* record, Shape shape) {
        static_assert(kRecordParams<R>.Contains(Param), "the record does not travel under the row's identifier");
        return shape(record);
    }
};

template <typename R14, typename R15, typename R16>
struct Layouts<R14, R15, R16> {
    using Arg = void;
    static constexpr size_t kSizes[3] = {sizeof(R14), sizeof(R15), sizeof(R16)};

    template <int32_t Param, typename Shape>
    static int32_t ForSession(const SessionContext* context, void* record, Shape shape) {
        static_assert(kRecordParams<R14>.Contains(Param) && kRecordParams<R15>.Contains(Param) &&
                          kRecordParams<R16>.Contains(Param),
                      "a layout does not travel under the row's identifier");
        const int32_t version = context ? context->version : InterfaceV16;
        if (version == InterfaceV14) return shape(static_cast<R14*>(record));
        if (version == InterfaceV15) return shape(static_cast<R15*>(record));
        return shape(static_cast<R16*>(record));
    }
};

}  // namespace zel
