#include "cmn/RecordConversions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "base/ReportAssertion.h"
#include "cmn/TextCopy.h"

namespace zel {
namespace {

// Values that a FromV14 conversion gives the fields only the current layout has, and that
// PointToV14 gives the two words only the older point layout has.
constexpr int32_t kDiagramNewWord = 25400;
constexpr int32_t kPointNewWord = -1;
constexpr int32_t kPointV14OnlyWord = -1;

constexpr size_t kDesignInfoV14Texts = std::extent_v<decltype(DesignInfoRecordV14::text0)>;

template <size_t N>
void CopyWords(int32_t (&dst)[N], const int32_t (&src)[N]) {
    std::copy(src, src + N, dst);
}

void CopyPadPinInfo(const PadPinInfoRecord& s, PadPinInfoRecord& d) {
    d.unknown0 = s.unknown0;
    CopyText(d.text0, s.text0);
    CopyWords(d.unknown1, s.unknown1);
    CopyText(d.text1, s.text1);
    CopyWords(d.unknown2, s.unknown2);
}

// The fields both layouts of a record hold, named alike in both; used in either direction.

template <class Src, class Dst>
void MovePointFields(const Src& s, Dst& d) {
    CopyWords(d.unknown0, s.unknown0);
    CopyText(d.text0, s.text0);
    CopyWords(d.unknown1, s.unknown1);
}

template <class Src, class Dst>
void MoveDiagramFields(const Src& s, Dst& d) {
    CopyWords(d.unknown0, s.unknown0);
    CopyText(d.text0, s.text0);
    CopyText(d.text1, s.text1);
    d.unknown1 = s.unknown1;
}

template <class Src, class Dst>
void MoveShapeFields(const Src& s, Dst& d) {
    CopyWords(d.unknown0, s.unknown0);
    d.shapeProperty = s.shapeProperty;
    d.unknown1 = s.unknown1;
    CopyWords(d.dimensions, s.dimensions);
    d.unknown2 = s.unknown2;
}

// The seven texts of the older layout; the values after them sit at other offsets in the
// two layouts but carry the same names.
template <class Src, class Dst>
void MoveDesignInfoFields(const Src& s, Dst& d) {
    for (size_t i = 0; i < kDesignInfoV14Texts; ++i) CopyText(d.text0[i], s.text0[i]);
    d.coordinate0 = s.coordinate0;
    d.block = s.block;
    CopyWords(d.unknown0, s.unknown0);
    d.coordinate1 = s.coordinate1;
    d.unknown1 = s.unknown1;
}

template <class Src, class Dst>
void MovePadFields(const Src& s, Dst& d) {
    d.unknown0 = s.unknown0;
    CopyText(d.text0, s.text0);
    d.styleId = s.styleId;
    d.location = s.location;
    CopyWords(d.unknown1, s.unknown1);
    d.netId = s.netId;
    d.block = s.block;
    CopyPadPinInfo(s.padPinInfo, d.padPinInfo);
}

template <class Src, class Dst>
void MovePinFields(const Src& s, Dst& d) {
    d.unknown0 = s.unknown0;
    CopyText(d.text0, s.text0);
    CopyWords(d.unknown1, s.unknown1);
    d.coordinate = s.coordinate;
    CopyWords(d.unknown2, s.unknown2);
    d.block = s.block;
    d.unknown3 = s.unknown3;
    CopyPadPinInfo(s.padPinInfo, d.padPinInfo);
}

// Runs one conversion: the target starts all zero, so no byte of it keeps stale contents
// (the new texts of a FromV14 conversion are thereby empty), then `move` fills it from the
// source. Source and target must be distinct; an overlap is reported and the conversion
// still reads the source as it was before the call.
template <class Src, class Dst, class Move>
void Convert(const Src& src, Dst& dst, Move move) {
    const auto s = reinterpret_cast<uintptr_t>(&src);
    const auto d = reinterpret_cast<uintptr_t>(&dst);
    if (!ZEL_CHECK(s + sizeof(Src) <= d || d + sizeof(Dst) <= s, kSourceCmnZelUtils)) {
        const Src copy = src;
        std::memset(&dst, 0, sizeof dst);
        move(copy, dst);
        return;
    }
    std::memset(&dst, 0, sizeof dst);
    move(src, dst);
}

}  // namespace

void PointFromV14(const PointRecordV14& src, PointRecord& dst) {
    Convert(src, dst, [](const PointRecordV14& s, PointRecord& d) {
        MovePointFields(s, d);
        d.unknown3 = kPointNewWord;
    });
}

void PointToV14(const PointRecord& src, PointRecordV14& dst) {
    Convert(src, dst, [](const PointRecord& s, PointRecordV14& d) {
        MovePointFields(s, d);
        std::fill(std::begin(d.v14Only), std::end(d.v14Only), kPointV14OnlyWord);
    });
}

void DiagramFromV14(const DiagramRecordV14& src, DiagramRecord& dst) {
    Convert(src, dst, [](const DiagramRecordV14& s, DiagramRecord& d) {
        MoveDiagramFields(s, d);
        d.unknown2 = kDiagramNewWord;
    });
}

void DiagramToV14(const DiagramRecord& src, DiagramRecordV14& dst) {
    Convert(src, dst, MoveDiagramFields<DiagramRecord, DiagramRecordV14>);
}

void PadViaShapeFromV14(const PadViaShapeRecordV14& src, PadViaShapeRecord& dst) {
    Convert(src, dst, MoveShapeFields<PadViaShapeRecordV14, PadViaShapeRecord>);
}

void PadViaShapeToV14(const PadViaShapeRecord& src, PadViaShapeRecordV14& dst) {
    Convert(src, dst, MoveShapeFields<PadViaShapeRecord, PadViaShapeRecordV14>);
}

void DesignInfoFromV14(const DesignInfoRecordV14& src, DesignInfoRecord& dst) {
    Convert(src, dst, MoveDesignInfoFields<DesignInfoRecordV14, DesignInfoRecord>);
}

void DesignInfoToV14(const DesignInfoRecord& src, DesignInfoRecordV14& dst) {
    Convert(src, dst, MoveDesignInfoFields<DesignInfoRecord, DesignInfoRecordV14>);
}

void PadFromV14(const PadRecordV14& src, PadRecord& dst) {
    Convert(src, dst, MovePadFields<PadRecordV14, PadRecord>);
}

void PadToV14(const PadRecord& src, PadRecordV14& dst) {
    Convert(src, dst, MovePadFields<PadRecord, PadRecordV14>);
}

void PinFromV14(const PinRecordV14& src, PinRecord& dst) {
    Convert(src, dst, MovePinFields<PinRecordV14, PinRecord>);
}

void PinToV14(const PinRecord& src, PinRecordV14& dst) {
    Convert(src, dst, MovePinFields<PinRecord, PinRecordV14>);
}

}  // namespace zel
