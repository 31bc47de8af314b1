#include "cmn/ItemKinds.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Zel32/CallTemplate.h"
#include "Zel32/ItemActions.h"
#include "cmn/RecordConversions.h"
#include "cmn/TextCopy.h"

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

// The member through the record-only instance of its record type.
template <class Record>
int32_t CallMemberRecord(SessionContext* context, void* member, int32_t param,
                         const char* requestName) {
    return CallRecord<Record>(context, static_cast<Record*>(member), param, requestName);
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
// Identifier and object word of the member's own record calls, then its instances.
#define ZEL_ITEM_RECORD(m, param, object)                                     \
    param, object, &CallMemberRecord<decltype(ItemRecordV14::m)>, \
        &CallMemberRecord<decltype(ItemRecord::m)>
// The item actions that take the kind, then the member's action instances.
#define ZEL_ITEM_ACTIONS(m, actions)                                  \
    actions, &CallMemberAction<decltype(ItemRecordV14::m)>, \
        &CallMemberAction<decltype(ItemRecord::m)>

namespace {

// codes, member and its spans, packed, unpacked, 14000 conversions; the member's record calls
// with the codes they take where fewer, whether TDeleteItem and TModifyItem take the kind;
// the item actions that take it and the member's action instances
const ItemKind kItemKinds[] = {
    {Codes(7), ZEL_ITEM_MEMBER(arc), true, true, ZEL_ITEM_COPY(arc),
     ZEL_ITEM_RECORD(arc, ParamArc, "Arc"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(arc, kRotated)},
    {Codes(14), ZEL_ITEM_MEMBER(attribute), true, true, ZEL_ITEM_COPY(attribute),
     ZEL_ITEM_RECORD(attribute, ParamAttribute, "Attribute"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(attribute, kRotated)},
    {Codes(45), ZEL_ITEM_MEMBER(bus), true, true, ZEL_ITEM_COPY(bus),
     ZEL_ITEM_RECORD(bus, ParamBus, "Bus"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(bus, kRotated)},
    {Codes(68), ZEL_ITEM_MEMBER(classToClass), true, true, ZEL_ITEM_COPY(classToClass),
     ZEL_ITEM_RECORD(classToClass, ParamClassToClass, "ClassToClass"), {}, kAll, kNone},
    {Codes(9), ZEL_ITEM_MEMBER(component), true, true, ZEL_ITEM_COPY(component),
     ZEL_ITEM_RECORD(component, ParamComponent, "Component"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(component, kRotated)},
    {Codes(903), ZEL_ITEM_MEMBER(designInfo), false, false,
     ZEL_ITEM_CONVERT(designInfo, DesignInfoFromV14, DesignInfoToV14)},
    {Codes(67), ZEL_ITEM_MEMBER(detail), true, true, ZEL_ITEM_COPY(detail),
     ZEL_ITEM_RECORD(detail, ParamDetail, "Detail"), {}, kAll, kNone,
     ZEL_ITEM_ACTIONS(detail, kMoved)},
    {Codes(66, 74), ZEL_ITEM_MEMBER(diagram), true, true,
     ZEL_ITEM_CONVERT(diagram, DiagramFromV14, DiagramToV14),
     ZEL_ITEM_RECORD(diagram, ParamDiagram, "Diagram"), Codes(66), kAll, kNone,
     ZEL_ITEM_ACTIONS(diagram, kMoved)},
    {Codes(15), ZEL_ITEM_MEMBER(field), true, true, ZEL_ITEM_COPY(field),
     ZEL_ITEM_RECORD(field, ParamField, "Field"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(field, kRotated)},
    {Codes(33), ZEL_ITEM_MEMBER(layer), true, true,
     ZEL_ITEM_CONVERT(layer, LayerFromV14, LayerToV14)},
    {Codes(5, 6, 20), ZEL_ITEM_MEMBER(line), true, true, ZEL_ITEM_COPY(line),
     ZEL_ITEM_RECORD(line, ParamLine, "Line"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(line, kRotated)},
    {Codes(59), ZEL_ITEM_MEMBER(metaFile), true, true, ZEL_ITEM_COPY(metaFile),
     ZEL_ITEM_RECORD(metaFile, ParamMetaFile, "MetaFile"), {}, kAll, kNone,
     ZEL_ITEM_ACTIONS(metaFile, kMoved)},
    {Codes(36), ZEL_ITEM_MEMBER(net), true, true, ZEL_ITEM_COPY(net),
     ZEL_ITEM_RECORD(net, ParamNet, "Net"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(net, kHighlighted)},
    {Codes(54), ZEL_ITEM_MEMBER(netClass), true, true, ZEL_ITEM_COPY(netClass),
     ZEL_ITEM_RECORD(netClass, ParamNetClass, "NetClass"), {}, kAll, kAll},
    {Codes(3), ZEL_ITEM_MEMBER(pad), true, true, ZEL_ITEM_CONVERT(pad, PadFromV14, PadToV14),
     ZEL_ITEM_RECORD(pad, ParamPad, "Pad"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(pad, kRotated)},
    // 902 never comes out of a reply: CanonicalItemType gives -1 for it.
    {Codes(902), ZEL_ITEM_MEMBER(padViaShape), true, false,
     ZEL_ITEM_CONVERT(padViaShape, PadViaShapeFromV14, PadViaShapeToV14)},
    {Codes(24, 25), ZEL_ITEM_MEMBER(padViaStyle), true, true, ZEL_ITEM_COPY(padViaStyle)},
    {Codes(19), ZEL_ITEM_MEMBER(pattern), false, false, ZEL_ITEM_COPY(pattern)},
    {Codes(39), ZEL_ITEM_MEMBER(pin), true, true, ZEL_ITEM_CONVERT(pin, PinFromV14, PinToV14),
     ZEL_ITEM_RECORD(pin, ParamPin, "Pin"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(pin, kRotated)},
    // 75 converts like every other point code; 901 is packed but never unpacked.
    {Codes(16, 17, 18, 40, 75, 901), ZEL_ITEM_MEMBER(point), true, true,
     ZEL_ITEM_CONVERT(point, PointFromV14, PointToV14),
     ZEL_ITEM_RECORD(point, ParamPoint, "Point"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(point, kFlipped)},
    {Codes(8, 21, 29, 51), ZEL_ITEM_MEMBER(poly), true, true, ZEL_ITEM_COPY(poly),
     ZEL_ITEM_RECORD(poly, ParamPoly, "Poly"), Codes(8, 21, 29), kAll, kNone},
    {Codes(50), ZEL_ITEM_MEMBER(port), true, true, ZEL_ITEM_COPY(port),
     ZEL_ITEM_RECORD(port, ParamPort, "Port"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(port, kRotated)},
    {Codes(11), ZEL_ITEM_MEMBER(pour), true, true, ZEL_ITEM_COPY(pour),
     ZEL_ITEM_RECORD(pour, ParamPour, "Pour"), {}, kAll, kNotV14},
    {Codes(905), ZEL_ITEM_MEMBER(printJob), false, false, nullptr, nullptr,
     ZEL_ITEM_RECORD(printJob, ParamPrintJob, "PrintJob"), {}, kNone, kAll},
    {Codes(69), ZEL_ITEM_MEMBER(room), true, true, ZEL_ITEM_COPY(room),
     ZEL_ITEM_RECORD(room, ParamRoom, "Room"), {}, kNone, kAll,
     ZEL_ITEM_ACTIONS(room, kHighlighted)},
    {Codes(35), ZEL_ITEM_MEMBER(symbol), true, true, ZEL_ITEM_COPY(symbol),
     ZEL_ITEM_RECORD(symbol, ParamSymbol, "Symbol"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(symbol, kRotated)},
    {Codes(58), ZEL_ITEM_MEMBER(table), true, true, ZEL_ITEM_COPY(table),
     ZEL_ITEM_RECORD(table, ParamTable, "Table"), {}, kAll, kNone,
     ZEL_ITEM_ACTIONS(table, kRotated)},
    {Codes(13), ZEL_ITEM_MEMBER(text), true, true, ZEL_ITEM_COPY(text),
     ZEL_ITEM_RECORD(text, ParamText, "Text"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(text, kRotated)},
    {Codes(26), ZEL_ITEM_MEMBER(textStyle), true, true, ZEL_ITEM_COPY(textStyle)},
    {Codes(4), ZEL_ITEM_MEMBER(via), true, true, ZEL_ITEM_COPY(via),
     ZEL_ITEM_RECORD(via, ParamVia, "Via"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(via, kRotated)},
    {Codes(44), ZEL_ITEM_MEMBER(wire), true, true, ZEL_ITEM_COPY(wire),
     ZEL_ITEM_RECORD(wire, ParamWire, "Wire"), {}, kAll, kAll,
     ZEL_ITEM_ACTIONS(wire, kRotated)},
};

}  // namespace

#undef ZEL_ITEM_MEMBER
#undef ZEL_ITEM_COPY
#undef ZEL_ITEM_CONVERT
#undef ZEL_ITEM_RECORD
#undef ZEL_ITEM_ACTIONS

ItemKindTable ItemKinds() { return ItemKindTable{kItemKinds, std::size(kItemKinds)}; }

const ItemKind* FindItemKind(int32_t code) {
    for (const ItemKind& kind : kItemKinds) {
        if (kind.codes.Contains(code)) return &kind;
    }
    return nullptr;
}

}  // namespace zel
