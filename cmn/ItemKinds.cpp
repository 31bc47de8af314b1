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

// One row of the table, each column set by name; what a row does not set keeps the default of
// ItemKind (not packed, not unpacked, no conversion, sent by no item export).
class Kind {
    // Defined ahead of its users: clang 14 cannot evaluate a member template whose definition
    // follows the member functions that call it.
    template <class T, class V>
    constexpr Kind With(T ItemKind::*column, V value) const {
        Kind row = *this;
        row.kind_.*column = value;
        return row;
    }

    ItemKind kind_{};

public:
    constexpr Kind(ItemCodes codes, const char* member, ItemMemberSpan current,
                   ItemMemberSpan v14, ItemMemberSpan v15) {
        kind_.codes = codes;
        kind_.member = member;
        kind_.current = current;
        kind_.v14 = v14;
        kind_.v15 = v15;
    }
    constexpr operator ItemKind() const { return kind_; }

    // PackItem has a packed form for it.
    constexpr Kind Packs() const { return With(&ItemKind::packed, true); }
    // UnpackItem stores it.
    constexpr Kind Unpacks() const { return With(&ItemKind::unpacked, true); }
    // Its 14000 conversions, ZEL_ITEM_COPY or ZEL_ITEM_CONVERT.
    constexpr Kind Converts(ItemMemberConversion fromV14, ItemMemberConversion toV14) const {
        return With(&ItemKind::fromV14, fromV14).With(&ItemKind::toV14, toV14);
    }
    // The item exports send it as its object's own exports do: under `param`, in requests
    // named for `object` ("ZEL_TDelete" "Pad"), for every code of the kind.
    constexpr Kind Sends(int32_t param, const char* object) const {
        const ItemCodes taken = kind_.actionCodes.count != 0 ? kind_.actionCodes : kind_.codes;
        return With(&ItemKind::param, param)
            .With(&ItemKind::object, object)
            .With(&ItemKind::actionCodes, taken);
    }
    // The codes they take, where fewer than the kind's (before or after Sends).
    constexpr Kind TakingOnly(ItemCodes codes) const { return With(&ItemKind::actionCodes, codes); }
    // The sessions in which TDeleteItem and TModifyItem take it.
    constexpr Kind Deletes(ItemRecordAccess when) const { return With(&ItemKind::deletes, when); }
    constexpr Kind Modifies(ItemRecordAccess when) const { return With(&ItemKind::modifies, when); }
    // The item actions that take it (kHighlighted ... kRotated).
    constexpr Kind Acts(uint32_t actions) const { return With(&ItemKind::actions, actions); }

};

}  // namespace

// Name, then the member's place in the current, 14000 and 15000 item layouts.
#define ZEL_ITEM_MEMBER(m)                                                      \
    #m, Span<decltype(ItemRecord::m)>(offsetof(ItemRecord, m)),                 \
        Span<decltype(ItemRecordV14::m)>(offsetof(ItemRecordV14, m)),           \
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

constexpr ItemKind kItemKinds[] = {
    Kind(Codes(7), ZEL_ITEM_MEMBER(arc)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(arc))
        .Sends(ParamArc, "Arc").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(14), ZEL_ITEM_MEMBER(attribute)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(attribute))
        .Sends(ParamAttribute, "Attribute").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(45), ZEL_ITEM_MEMBER(bus)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(bus))
        .Sends(ParamBus, "Bus").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(68), ZEL_ITEM_MEMBER(classToClass)).Packs().Unpacks()
        .Converts(ZEL_ITEM_COPY(classToClass))
        .Sends(ParamClassToClass, "ClassToClass").Deletes(kAll),
    Kind(Codes(9), ZEL_ITEM_MEMBER(component)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(component))
        .Sends(ParamComponent, "Component").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(903), ZEL_ITEM_MEMBER(designInfo))
        .Converts(ZEL_ITEM_CONVERT(designInfo, DesignInfoFromV14, DesignInfoToV14)),
    Kind(Codes(67), ZEL_ITEM_MEMBER(detail)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(detail))
        .Sends(ParamDetail, "Detail").Deletes(kAll).Acts(kMoved),
    Kind(Codes(66, 74), ZEL_ITEM_MEMBER(diagram)).Packs().Unpacks()
        .Converts(ZEL_ITEM_CONVERT(diagram, DiagramFromV14, DiagramToV14))
        .Sends(ParamDiagram, "Diagram").TakingOnly(Codes(66)).Deletes(kAll).Acts(kMoved),
    Kind(Codes(15), ZEL_ITEM_MEMBER(field)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(field))
        .Sends(ParamField, "Field").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(33), ZEL_ITEM_MEMBER(layer)).Packs().Unpacks()
        .Converts(ZEL_ITEM_CONVERT(layer, LayerFromV14, LayerToV14)),
    Kind(Codes(5, 6, 20), ZEL_ITEM_MEMBER(line)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(line))
        .Sends(ParamLine, "Line").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(59), ZEL_ITEM_MEMBER(metaFile)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(metaFile))
        .Sends(ParamMetaFile, "MetaFile").Deletes(kAll).Acts(kMoved),
    Kind(Codes(36), ZEL_ITEM_MEMBER(net)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(net))
        .Sends(ParamNet, "Net").Deletes(kAll).Modifies(kAll).Acts(kHighlighted),
    Kind(Codes(54), ZEL_ITEM_MEMBER(netClass)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(netClass))
        .Sends(ParamNetClass, "NetClass").Deletes(kAll).Modifies(kAll),
    Kind(Codes(3), ZEL_ITEM_MEMBER(pad)).Packs().Unpacks()
        .Converts(ZEL_ITEM_CONVERT(pad, PadFromV14, PadToV14))
        .Sends(ParamPad, "Pad").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    // 902 never comes out of a reply: CanonicalItemType gives -1 for it.
    Kind(Codes(902), ZEL_ITEM_MEMBER(padViaShape)).Packs()
        .Converts(ZEL_ITEM_CONVERT(padViaShape, PadViaShapeFromV14, PadViaShapeToV14)),
    Kind(Codes(24, 25), ZEL_ITEM_MEMBER(padViaStyle)).Packs().Unpacks()
        .Converts(ZEL_ITEM_COPY(padViaStyle)),
    Kind(Codes(19), ZEL_ITEM_MEMBER(pattern)).Converts(ZEL_ITEM_COPY(pattern)),
    Kind(Codes(39), ZEL_ITEM_MEMBER(pin)).Packs().Unpacks()
        .Converts(ZEL_ITEM_CONVERT(pin, PinFromV14, PinToV14))
        .Sends(ParamPin, "Pin").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    // 75 converts like every other point code; 901 is packed but never unpacked.
    Kind(Codes(16, 17, 18, 40, 75, 901), ZEL_ITEM_MEMBER(point)).Packs().Unpacks()
        .Converts(ZEL_ITEM_CONVERT(point, PointFromV14, PointToV14))
        .Sends(ParamPoint, "Point").Deletes(kAll).Modifies(kAll).Acts(kFlipped),
    Kind(Codes(8, 21, 29, 51), ZEL_ITEM_MEMBER(poly)).Packs().Unpacks()
        .Converts(ZEL_ITEM_COPY(poly))
        .Sends(ParamPoly, "Poly").TakingOnly(Codes(8, 21, 29)).Deletes(kAll),
    Kind(Codes(50), ZEL_ITEM_MEMBER(port)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(port))
        .Sends(ParamPort, "Port").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(11), ZEL_ITEM_MEMBER(pour)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(pour))
        .Sends(ParamPour, "Pour").Deletes(kAll).Modifies(kNotV14),
    Kind(Codes(905), ZEL_ITEM_MEMBER(printJob)).Sends(ParamPrintJob, "PrintJob").Modifies(kAll),
    Kind(Codes(69), ZEL_ITEM_MEMBER(room)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(room))
        .Sends(ParamRoom, "Room").Modifies(kAll).Acts(kHighlighted),
    Kind(Codes(35), ZEL_ITEM_MEMBER(symbol)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(symbol))
        .Sends(ParamSymbol, "Symbol").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(58), ZEL_ITEM_MEMBER(table)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(table))
        .Sends(ParamTable, "Table").Deletes(kAll).Acts(kRotated),
    Kind(Codes(13), ZEL_ITEM_MEMBER(text)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(text))
        .Sends(ParamText, "Text").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(26), ZEL_ITEM_MEMBER(textStyle)).Packs().Unpacks()
        .Converts(ZEL_ITEM_COPY(textStyle)),
    Kind(Codes(4), ZEL_ITEM_MEMBER(via)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(via))
        .Sends(ParamVia, "Via").Deletes(kAll).Modifies(kAll).Acts(kRotated),
    Kind(Codes(44), ZEL_ITEM_MEMBER(wire)).Packs().Unpacks().Converts(ZEL_ITEM_COPY(wire))
        .Sends(ParamWire, "Wire").Deletes(kAll).Modifies(kAll).Acts(kRotated),
};

// A kind that an item export takes is sent under its parameter identifier and object word.
constexpr bool SentWhereTaken(const ItemKind& kind) {
    const bool taken = kind.deletes != ItemRecordAccess::None ||
                       kind.modifies != ItemRecordAccess::None || kind.actions != 0;
    return !taken || (kind.param >= 0 && kind.object != nullptr);
}

constexpr bool TakesOwnCodes(const ItemKind& kind) {
    for (int32_t i = 0; i < kind.actionCodes.count; ++i) {
        if (!kind.codes.Contains(kind.actionCodes.values[i])) return false;
    }
    return true;
}

// The first row that fails `holds`, or -1 (GCC shows the index when a check below fails).
constexpr int FirstRowFailing(bool (*holds)(const ItemKind&)) {
    for (size_t i = 0; i < std::size(kItemKinds); ++i) {
        if (!holds(kItemKinds[i])) return static_cast<int>(i);
    }
    return -1;
}

static_assert(FirstRowFailing(SentWhereTaken) == -1,
              "a kind that Deletes, Modifies or Acts needs .Sends(param, object) in its row");
static_assert(FirstRowFailing(TakesOwnCodes) == -1,
              "TakingOnly names a code that is not among the kind's Codes");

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
