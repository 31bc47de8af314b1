// The records of the design objects as protocol tests expect them: parameter identifier,
// the caller's size per interface version, and the version-14000 conversions of the records
// that travel in the current layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/RecordConversions.h"
#include "zel32.h"

namespace zel::testing {

using Bytes = std::vector<uint8_t>;
using Convert = Bytes (*)(const Bytes&);

// A version-14000 conversion over raw bytes, for the expected wire and read-back bytes.
template <typename From, typename To, void (*F)(const From&, To&)>
Bytes Through(const Bytes& in) {
    From from;
    std::memcpy(&from, in.data(), sizeof from);
    To to{};
    F(from, to);
    Bytes out(sizeof to);
    std::memcpy(out.data(), &to, sizeof to);
    return out;
}

// An object's record: its identifier, the caller's size per version, and for version 14000
// the conversions when it travels in the current layout.
struct Object {
    int32_t param;
    size_t v14, v15, v16;
    Convert fromV14 = nullptr;
    Convert toV14 = nullptr;

    size_t CallerSize(int32_t version) const {
        return version == InterfaceV14 ? v14 : version == InterfaceV15 ? v15 : v16;
    }
    bool Converted(int32_t version) const { return version == InterfaceV14 && fromV14; }
    size_t WireSize(int32_t version) const { return Converted(version) ? v16 : CallerSize(version); }
};

const Object kArc{ParamArc, 56, 56, 60};
const Object kLine{ParamLine, 56, 56, 60};
const Object kVia{ParamVia, 48, 48, 52};
const Object kPad{ParamPad, 380, 480, 484, Through<PadRecordV14, PadRecord, PadFromV14>,
                  Through<PadRecord, PadRecordV14, PadToV14>};
const Object kPoint{ParamPoint, 300, 304, 320, Through<PointRecordV14, PointRecord, PointFromV14>,
                    Through<PointRecord, PointRecordV14, PointToV14>};
const Object kPin{ParamPin, 396, 496, 496, Through<PinRecordV14, PinRecord, PinFromV14>,
                  Through<PinRecord, PinRecordV14, PinToV14>};
const Object kDiagram{ParamDiagram, 552, 556, 556, Through<DiagramRecordV14, DiagramRecord, DiagramFromV14>,
                      Through<DiagramRecord, DiagramRecordV14, DiagramToV14>};
const Object kDesignInfo{ParamDesignInfo, 752, 856, 856,
                         Through<DesignInfoRecordV14, DesignInfoRecord, DesignInfoFromV14>,
                         Through<DesignInfoRecord, DesignInfoRecordV14, DesignInfoToV14>};

constexpr Object Single(int32_t param, size_t size) { return {param, size, size, size}; }
const Object kClassToClass = Single(ParamClassToClass, 208);
const Object kNet = Single(ParamNet, 116);
const Object kNetClass = Single(ParamNetClass, 108);
const Object kAttribute = Single(ParamAttribute, 1212);
const Object kBus = Single(ParamBus, 136);
const Object kComponent = Single(ParamComponent, 932);
const Object kDetail = Single(ParamDetail, 804);
const Object kField = Single(ParamField, 300);
const Object kMetaFile = Single(ParamMetaFile, 32);
const Object kPort = Single(ParamPort, 44);
const Object kPrintJob = Single(ParamPrintJob, 264);
const Object kRoom = Single(ParamRoom, 164);
const Object kSymbol = Single(ParamSymbol, 456);
const Object kTable = Single(ParamTable, 312);
const Object kText = Single(ParamText, 312);
const Object kWire = Single(ParamWire, 44);

}  // namespace zel::testing
