#include "cmn/ItemKinds.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "cmn/RecordConversions.h"
#include "cmn/TextCopy.h"
#include "zel32/params.h"

namespace zel {
namespace {

// Copies the bytes both layouts of a member share and zeroes what only `To` has: the copy
// of a member that is alike in both layouts, and the widening of arc, line, pour and via.
template <class From, class To>
void CopyMember(const void* from, void* to) {
    constexpr size_t shared = std::min(sizeof(From), sizeof(To));
    std::memcpy(to, from, shared);
    std::memset(static_cast<uint8_t*>(to) + shared, 0, sizeof(To) - shared);
}

// One of the record conversions, over members given by address.
template <class From, class To, void (*Convert)(const From&, To&)>
void ConvertMember(const void* from, void* to) {
    Convert(*static_cast<const From*>(from), *static_cast<To*>(to));
}

// The layer member of the 14000 item lacks the current layer's last int32.
void LayerFromV14(const ItemLayerRecordV14& from, LayerRecord& to) {
    to.id = from.id;
    CopyText(to.name, from.name);
    to.kind = from.kind;
    std::memcpy(to.unknown0, from.unknown0, sizeof to.unknown0);
    to.unknown1 = -1;
}

void LayerToV14(const LayerRecord& from, ItemLayerRecordV14& to) {
    to.id = from.id;
    CopyText(to.name, from.name);
    to.kind = from.kind;
    std::memcpy(to.unknown0, from.unknown0, sizeof to.unknown0);
}

constexpr auto kNone = ItemRecordAccess::None;
constexpr auto kAll = ItemRecordAccess::All;
constexpr auto kNotV14 = ItemRecordAccess::NotV14;

// The item actions that take a kind; each set holds the one before it.
constexpr uint32_t kHighlighted = ActsBy(ItemVerb::Highlight) | ActsBy(ItemVerb::UnHighlight);
constexpr uint32_t kMoved = kHighlighted | ActsBy(ItemVerb::Move);
constexpr uint32_t kFlipped = kMoved | ActsBy(ItemVerb::Flip);
constexpr uint32_t kRotated = kFlipped | ActsBy(ItemVerb::Rotate);

template <class Member>
constexpr ItemMemberSpan Span(size_t offset) {
    return ItemMemberSpan{static_cast<uint32_t>(offset), static_cast<uint32_t>(sizeof(Member))};
}

}  // namespace

// Name, then the member's place in the current, 14000 and 15000 item layouts.
#define ZEL_ITEM_MEMBER(m)                                                      \
    #m, Span<decltype(ItemRecord::m)>(offsetof(ItemRecord, m)),     \
        Span<decltype(ItemRecordV14::m)>(offsetof(ItemRecordV14, m)), \
        Span<decltype(ItemRecordV15::m)>(offsetof(ItemRecordV15, m))
// A 14000 conversion that copies the member's bytes.
#define ZEL_ITEM_COPY(m)                                                        \
    &CopyMember<decltype(ItemRecordV14::m), decltype(ItemRecord::m)>,           \
        &CopyMember<decltype(ItemRecord::m), decltype(ItemRecordV14::m)>
// A 14000 conversion by the pair FromV14 and ToV14.
#define ZEL_ITEM_CONVERT(m, fromV14, toV14)                                                   \
    &ConvertMember<decltype(ItemRecordV14::m), decltype(ItemRecord::m), &fromV14>,            \
        &ConvertMember<decltype(ItemRecord::m), decltype(ItemRecordV14::m), &toV14>

namespace {

// codes, member and its spans, packed, unpacked, 14000 conversions; the parameter identifier and
// object word of the member's record calls with the codes they take where fewer, whether
// TDeleteItem and TModifyItem take the kind; the item actions that take it
const ItemKind kItemKinds[] = {
    {Codes(7), ZEL_ITEM_MEMBER(arc), true, true, ZEL_ITEM_COPY(arc),
     ParamArc, "Arc", {}, kAll, kAll, kRotated},
    {Codes(14), ZEL_ITEM_MEMBER(attribute), true, true, ZEL_ITEM_COPY(attribute),
     ParamAttribute, "Attribute", {}, kAll, kAll, kRotated},
    {Codes(45), ZEL_ITEM_MEMBER(bus), true, true, ZEL_ITEM_COPY(bus),
     ParamBus, "Bus", {}, kAll, kAll, kRotated},
    {Codes(68), ZEL_ITEM_MEMBER(classToClass), true, true, ZEL_ITEM_COPY(classToClass),
     ParamClassToClass, "ClassToClass", {}, kAll, kNone},
    {Codes(9), ZEL_ITEM_MEMBER(component), true, true, ZEL_ITEM_COPY(component),
     ParamComponent, "Component", {}, kAll, kAll, kRotated},
    {Codes(903), ZEL_ITEM_MEMBER(designInfo), false, false,
     ZEL_ITEM_CONVERT(designInfo, DesignInfoFromV14, DesignInfoToV14)},
    {Codes(67), ZEL_ITEM_MEMBER(detail), true, true, ZEL_ITEM_COPY(detail),
     ParamDetail, "Detail", {}, kAll, kNone, kMoved},
    {Codes(66, 74), ZEL_ITEM_MEMBER(diagram), true, true,
     ZEL_ITEM_CONVERT(diagram, DiagramFromV14, DiagramToV14),
     ParamDiagram, "Diagram", Codes(66), kAll, kNone, kMoved},
    {Codes(15), ZEL_ITEM_MEMBER(field), true, true, ZEL_ITEM_COPY(field),
     ParamField, "Field", {}, kAll, kAll, kRotated},
    {Codes(33), ZEL_ITEM_MEMBER(layer), true, true,
     ZEL_ITEM_CONVERT(layer, LayerFromV14, LayerToV14)},
    {Codes(5, 6, 20), ZEL_ITEM_MEMBER(line), true, true, ZEL_ITEM_COPY(line),
     ParamLine, "Line", {}, kAll, kAll, kRotated},
    {Codes(59), ZEL_ITEM_MEMBER(metaFile), true, true, ZEL_ITEM_COPY(metaFile),
     ParamMetaFile, "MetaFile", {}, kAll, kNone, kMoved},
    {Codes(36), ZEL_ITEM_MEMBER(net), true, true, ZEL_ITEM_COPY(net),
     ParamNet, "Net", {}, kAll, kAll, kHighlighted},
    {Codes(54), ZEL_ITEM_MEMBER(netClass), true, true, ZEL_ITEM_COPY(netClass),
     ParamNetClass, "NetClass", {}, kAll, kAll},
    {Codes(3), ZEL_ITEM_MEMBER(pad), true, true, ZEL_ITEM_CONVERT(pad, PadFromV14, PadToV14),
     ParamPad, "Pad", {}, kAll, kAll, kRotated},
    // 902 never comes out of a reply: CanonicalItemType gives -1 for it.
    {Codes(902), ZEL_ITEM_MEMBER(padViaShape), true, false,
     ZEL_ITEM_CONVERT(padViaShape, PadViaShapeFromV14, PadViaShapeToV14)},
    {Codes(24, 25), ZEL_ITEM_MEMBER(padViaStyle), true, true, ZEL_ITEM_COPY(padViaStyle)},
    {Codes(19), ZEL_ITEM_MEMBER(pattern), false, false, ZEL_ITEM_COPY(pattern)},
    {Codes(39), ZEL_ITEM_MEMBER(pin), true, true, ZEL_ITEM_CONVERT(pin, PinFromV14, PinToV14),
     ParamPin, "Pin", {}, kAll, kAll, kRotated},
    // 75 converts like every other point code; 901 is packed but never unpacked.
    {Codes(16, 17, 18, 40, 75, 901), ZEL_ITEM_MEMBER(point), true, true,
     ZEL_ITEM_CONVERT(point, PointFromV14, PointToV14),
     ParamPoint, "Point", {}, kAll, kAll, kFlipped},
    {Codes(8, 21, 29, 51), ZEL_ITEM_MEMBER(poly), true, true, ZEL_ITEM_COPY(poly),
     ParamPoly, "Poly", Codes(8, 21, 29), kAll, kNone},
    {Codes(50), ZEL_ITEM_MEMBER(port), true, true, ZEL_ITEM_COPY(port),
     ParamPort, "Port", {}, kAll, kAll, kRotated},
    {Codes(11), ZEL_ITEM_MEMBER(pour), true, true, ZEL_ITEM_COPY(pour),
     ParamPour, "Pour", {}, kAll, kNotV14},
    {Codes(905), ZEL_ITEM_MEMBER(printJob), false, false, nullptr, nullptr,
     ParamPrintJob, "PrintJob", {}, kNone, kAll},
    {Codes(69), ZEL_ITEM_MEMBER(room), true, true, ZEL_ITEM_COPY(room),
     ParamRoom, "Room", {}, kNone, kAll, kHighlighted},
    {Codes(35), ZEL_ITEM_MEMBER(symbol), true, true, ZEL_ITEM_COPY(symbol),
     ParamSymbol, "Symbol", {}, kAll, kAll, kRotated},
    {Codes(58), ZEL_ITEM_MEMBER(table), true, true, ZEL_ITEM_COPY(table),
     ParamTable, "Table", {}, kAll, kNone, kRotated},
    {Codes(13), ZEL_ITEM_MEMBER(text), true, true, ZEL_ITEM_COPY(text),
     ParamText, "Text", {}, kAll, kAll, kRotated},
    {Codes(26), ZEL_ITEM_MEMBER(textStyle), true, true, ZEL_ITEM_COPY(textStyle)},
    {Codes(4), ZEL_ITEM_MEMBER(via), true, true, ZEL_ITEM_COPY(via),
     ParamVia, "Via", {}, kAll, kAll, kRotated},
    {Codes(44), ZEL_ITEM_MEMBER(wire), true, true, ZEL_ITEM_COPY(wire),
     ParamWire, "Wire", {}, kAll, kAll, kRotated},
};

}  // namespace


#undef ZEL_ITEM_MEMBER
#undef ZEL_ITEM_COPY
#undef ZEL_ITEM_CONVERT

ItemKindTable ItemKinds() { return ItemKindTable{kItemKinds, std::size(kItemKinds)}; }

const ItemKind* FindItemKind(int32_t code) {
    for (const ItemKind& kind : kItemKinds) {
        if (kind.codes.Contains(code)) return &kind;
    }
    return nullptr;
}

}  // namespace zel
