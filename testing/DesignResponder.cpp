#include "testing/DesignResponder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "zel32.h"

namespace zel::testing {
namespace {

// Returns the first parameter with the id, so later parameters with the same id are never seen;
// null when the request has none.
const std::vector<uint8_t>* Parameter(const RecordedRequest& request, int32_t id) {
    for (const RecordedParameter& parameter : request.parameters)
        if (parameter.id == id) return &parameter.value;
    return nullptr;
}

// The value of the first parameter with the id, when it has exactly the size of `out`.
template <typename T>
bool Read(const RecordedRequest& request, int32_t id, T& out) {
    const std::vector<uint8_t>* value = Parameter(request, id);
    // A missing parameter and one of any other size both give false, which the handlers turn into
    // StatusBadInput. Example: an int32_t asks for exactly 4 bytes, so a 2- or 8-byte value is
    // rejected.
    if (!value || value->size() != sizeof out) return false;
    std::memcpy(&out, value->data(), sizeof out);
    return true;
}

template <typename T>
void Add(ParameterBlock& block, int32_t id, const T& value) {
    // The raw bytes of the value go in, sized by T, so the argument's type decides the size on the
    // wire.
    block.Add(id, &value, static_cast<int32_t>(sizeof value));
}

// The name's bytes as they are, NULs included, cut to the field and NUL-padded.
template <size_t N>
void FillText(char (&field)[N], const std::string& text) {
    // Zeroing first leaves a shorter name NUL-padded; a name of N bytes or more fills the field
    // and leaves no NUL in it.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(N, text.size()));
}

Coordinate At(const DesignItem& item) { return Coordinate{{item.x, item.y}}; }

PadRecord ToPad(const DesignItem& item) {
    // Only handle, style, location and net are set; every other field stays zero from the
    // value-initialisation.
    PadRecord pad{};
    pad.unknown0 = item.id;  // the host's handle of the pad
    pad.styleId = item.styleId;
    pad.location = At(item);
    pad.netId = item.netId;
    return pad;
}

ViaRecord ToVia(const DesignItem& item) {
    ViaRecord via{};
    via.unknown0 = item.id;  // the host's handle of the via
    via.netId = item.netId;
    via.location = At(item);
    via.styleId = item.styleId;
    return via;
}

// The packed item: its type code, then the member record.
template <typename Record>
void AddItem(ParameterBlock& block, int32_t type, const Record& record) {
    // The layout AddNetNode reads back: the type code at offset 0 and the record's first word at
    // offset 4.
    uint8_t packed[4 + sizeof(Record)];
    std::memcpy(packed, &type, 4);
    std::memcpy(packed + 4, &record, sizeof record);
    block.Add(ParamItem, packed, static_cast<int32_t>(sizeof packed));
}

void AddItem(ParameterBlock& block, const DesignItem& item) {
    // Pads and vias share one list, so the kind picks both the type code and the record layout.
    if (item.kind == DesignItem::Kind::Pad)
        AddItem(block, ItemTypePad, ToPad(item));
    else
        AddItem(block, ItemTypeVia, ToVia(item));
}

// One step of an enumeration: its first object (first) or the next one for which `keep`
// holds, handed to `deliver`.
template <typename Object, typename Hand, typename Keep = bool (*)(const Object&)>
int32_t Deliver(bool first, EnumerationCursor& at, const std::vector<Object>& objects,
                int32_t endStatus, Hand deliver, Keep keep = [](const Object&) { return true; }) {
    // First restarts at index 0 whatever came before; a Next on a cursor never started gets
    // StatusGetFirstNotCalled.
    if (first) at = {0, true};
    if (!at.started) return StatusGetFirstNotCalled;
    while (at.next < objects.size() && !keep(objects[at.next])) ++at.next;
    // Past the end the cursor stays put, so each further Next returns the end status again.
    // Example: nets A, B: First gives A (next 1), Next gives B (next 2), Next gives the end
    // status, and so does every Next after it.
    if (at.next >= objects.size()) return endStatus;
    deliver(objects[at.next++]);
    return StatusOk;
}

}  // namespace

const std::map<std::string, DesignResponder::Handler>& DesignResponder::Handlers() {
    // Built once on first use; a name absent from the table runs no handler and is answered with
    // StatusIllegalOperation.
    static const std::map<std::string, Handler> handlers = {
        {"ZEL_TOpenDesign", &DesignResponder::Opened},
        {"ZEL_TCloseDesign", &DesignResponder::Closed},
        {"ZEL_TGetPadStyle", &DesignResponder::PadStyle},
        {"ZEL_TGetViaStyle", &DesignResponder::ViaStyle},
        {"ZEL_TGetFirstNet", &DesignResponder::FirstNet},
        {"ZEL_TGetNextNet", &DesignResponder::NextNet},
        {"ZEL_TGetFirstLayer", &DesignResponder::FirstLayer},
        {"ZEL_TGetNextLayer", &DesignResponder::NextLayer},
        {"ZEL_TGetFirstLayerItem", &DesignResponder::FirstLayerItem},
        {"ZEL_TGetNextLayerItem", &DesignResponder::NextLayerItem},
        {"ZEL_TGetPadShapeByLayer", &DesignResponder::PadShape},
        {"ZEL_TGetViaShapeByLayer", &DesignResponder::ViaShape},
        {"ZEL_TPlacePad", &DesignResponder::PlacePad},
        {"ZEL_TDeleteVia", &DesignResponder::DeleteVia},
        {"ZEL_TAddNetNode", &DesignResponder::AddNetNode},
    };
    return handlers;
}

Reply DesignResponder::Respond(const RecordedRequest& request) {
    if (onRequest) onRequest(request);
    const auto found = Handlers().find(request.name);
    // The status leads the reply; the values follow it only on success.
    int32_t status = StatusIllegalOperation;
    ParameterBlock reply;
    // A placeholder status is written first so that the status holds slot 0 ahead of everything
    // the handler appends.
    Add(reply, ParamStatus, status);
    if (found != Handlers().end())
        status = (this->*found->second)(request, cursors_[request.sessionId], reply);
    if (status == StatusOk) {
        // On success only slot 0 is rewritten and the handler's values stay; on any failure they
        // are dropped and the reply carries the status alone.
        reply.SetAt(0, ParamStatus, &status, 4);
    } else {
        reply.Clear();
        Add(reply, ParamStatus, status);
    }
    // Fires only for the close handler, after its reply is built.
    if (found != Handlers().end() && found->second == &DesignResponder::Closed && onClose)
        onClose();
    return Reply::Block(reply);
}

int32_t DesignResponder::Opened(const RecordedRequest&, Cursors& cursors, ParameterBlock& reply) {
    // Opening resets every enumeration of the session, so a reopened session must call First
    // again.
    cursors = Cursors{};
    Add(reply, ParamServerVersion, int32_t{InterfaceV16});
    return StatusOk;
}

int32_t DesignResponder::Closed(const RecordedRequest& request, Cursors&, ParameterBlock&) {
    // A later request with the same session id starts again from default cursors.
    cursors_.erase(request.sessionId);
    return StatusOk;
}

int32_t DesignResponder::PadStyle(const RecordedRequest& request, Cursors&,
                                  ParameterBlock& reply) {
    return Style(DesignItem::Kind::Pad, request, reply);
}

int32_t DesignResponder::ViaStyle(const RecordedRequest& request, Cursors&,
                                  ParameterBlock& reply) {
    return Style(DesignItem::Kind::Via, request, reply);
}

int32_t DesignResponder::Style(DesignItem::Kind kind, const RecordedRequest& request,
                               ParameterBlock& reply) {
    int32_t id = 0;
    PadViaStyleRecord record{};
    // The caller must send a style record of the exact size; its contents are only checked for
    // size and then overwritten.
    if (!Read(request, ParamStyleId, id) || !Read(request, ParamPadViaStyle, record))
        return StatusBadInput;
    const DesignStyle* style = design_.FindStyle(kind, id);
    if (!style) return StatusInvalidPadStyle;
    // Cleared so that every field the design does not supply comes back zero rather than echoing
    // the caller's bytes.
    record = PadViaStyleRecord{};
    record.id = style->id;
    FillText(record.name, style->name);
    record.holeSize = style->holeSize;
    std::copy(style->properties.begin(), style->properties.end(), record.properties);
    record.firstLayerId = style->firstLayerId;
    record.secondLayerId = style->secondLayerId;
    Add(reply, ParamPadViaStyle, record);
    return StatusOk;
}

int32_t DesignResponder::FirstNet(const RecordedRequest&, Cursors& cursors,
                                  ParameterBlock& reply) {
    return Net(true, cursors, reply);
}

int32_t DesignResponder::NextNet(const RecordedRequest&, Cursors& cursors,
                                 ParameterBlock& reply) {
    return Net(false, cursors, reply);
}

int32_t DesignResponder::Net(bool first, Cursors& cursors, ParameterBlock& reply) {
    return Deliver(first, cursors.nets, design_.nets, StatusEndOfNets, [&](const DesignNet& net) {
        NetRecord record{};
        record.id = net.id;
        FillText(record.name, net.name);
        Add(reply, ParamNet, record);
    });
}

int32_t DesignResponder::FirstLayer(const RecordedRequest&, Cursors& cursors,
                                    ParameterBlock& reply) {
    return Layer(true, cursors, reply);
}

int32_t DesignResponder::NextLayer(const RecordedRequest&, Cursors& cursors,
                                   ParameterBlock& reply) {
    return Layer(false, cursors, reply);
}

int32_t DesignResponder::Layer(bool first, Cursors& cursors, ParameterBlock& reply) {
    return Deliver(first, cursors.layers, design_.layers, StatusEndOfLayers,
                   [&](const DesignLayer& layer) {
                       LayerRecord record{};
                       record.id = layer.id;
                       FillText(record.name, layer.name);
                       record.kind = layer.kind;
                       Add(reply, ParamLayer, record);
                   });
}

int32_t DesignResponder::FirstLayerItem(const RecordedRequest& request, Cursors& cursors,
                                        ParameterBlock& reply) {
    int32_t layerId = 0;
    // The layer must be sent and exist in the design; on either failure the session's item cursor
    // stays as it was.
    if (!Read(request, ParamLayerId, layerId)) return StatusBadInput;
    const bool known = std::any_of(design_.layers.begin(), design_.layers.end(),
                                   [&](const DesignLayer& layer) { return layer.id == layerId; });
    if (!known) return StatusLayerNotFound;
    // Kept in the session because NextLayerItem carries no layer and must filter on the same one.
    cursors.itemLayer = layerId;
    return Item(true, cursors, reply);
}

int32_t DesignResponder::NextLayerItem(const RecordedRequest&, Cursors& cursors,
                                       ParameterBlock& reply) {
    return Item(false, cursors, reply);
}

int32_t DesignResponder::Item(bool first, Cursors& cursors, ParameterBlock& reply) {
    // Items of other layers are skipped inside Deliver, so the cursor counts positions in the
    // whole item list, not in the layer.
    return Deliver(
        first, cursors.items, design_.items, StatusEndOfItems,
        [&](const DesignItem& item) { AddItem(reply, item); },
        [&](const DesignItem& item) { return item.layerId == cursors.itemLayer; });
}

int32_t DesignResponder::PadShape(const RecordedRequest& request, Cursors&,
                                  ParameterBlock& reply) {
    return Shape(DesignItem::Kind::Pad, request, reply);
}

int32_t DesignResponder::ViaShape(const RecordedRequest& request, Cursors&,
                                  ParameterBlock& reply) {
    return Shape(DesignItem::Kind::Via, request, reply);
}

int32_t DesignResponder::Shape(DesignItem::Kind kind, const RecordedRequest& request,
                               ParameterBlock& reply) {
    int32_t styleId = 0, layerId = 0;
    PadViaShapeRecord record{};
    // All three parameters are required; the shape record sent is only checked for its size and
    // then replaced.
    if (!Read(request, ParamStyleId, styleId) || !Read(request, ParamLayerId, layerId) ||
        !Read(request, ParamPadViaShape, record))
        return StatusBadInput;
    const DesignShape* shape = design_.FindShape(kind, styleId, layerId);
    if (!shape) return StatusShapeNotDefined;
    static_assert(sizeof shape->words == sizeof record, "a shape is eleven words");
    std::memcpy(&record, shape->words.data(), sizeof record);
    Add(reply, ParamPadViaShape, record);
    return StatusOk;
}

int32_t DesignResponder::PlacePad(const RecordedRequest& request, Cursors&,
                                  ParameterBlock& reply) {
    PadRecord pad{};
    if (!Read(request, ParamPad, pad)) return StatusBadInput;
    // The style is checked first, so a bad style reports StatusInvalidPadStyle even in a design
    // with no multi layer.
    if (!design_.FindStyle(DesignItem::Kind::Pad, pad.styleId)) return StatusInvalidPadStyle;
    const DesignLayer* multi = design_.MultiLayer();
    if (!multi) return StatusLayerNotFound;
    DesignItem placed;
    placed.kind = DesignItem::Kind::Pad;
    // The new handle is one more than the largest pad handle, via handles not counted. Example:
    // pads 3 and 7 give 8; a design with no pads gives 1.
    for (const DesignItem& item : design_.items)
        if (item.kind == DesignItem::Kind::Pad) placed.id = std::max(placed.id, item.id);
    ++placed.id;
    placed.styleId = pad.styleId;
    placed.x = pad.location.words[0];
    placed.y = pad.location.words[1];
    placed.layerId = multi->id;  // a new pad is free, on the multi layer
    design_.items.push_back(placed);
    // The pad as placed: the fields the host keeps are its own, the others come back as sent.
    pad.unknown0 = placed.id;
    // The stored pad also keeps net 0, so the reply agrees with it whatever net the caller sent.
    pad.netId = 0;
    Add(reply, ParamPad, pad);
    return StatusOk;
}

int32_t DesignResponder::DeleteVia(const RecordedRequest& request, Cursors&,
                                   ParameterBlock& reply) {
    ViaRecord via{};
    if (!Read(request, ParamVia, via)) return StatusBadInput;
    // The via is matched by the handle in its first word alone; the rest of the sent record is not
    // compared.
    DesignItem* item = design_.FindItem(DesignItem::Kind::Via, via.unknown0);
    if (!item) return StatusItemNotFound;
    // The index, taken from the item's address, serves both the erase and the cursor adjustment
    // below.
    const size_t index = static_cast<size_t>(item - design_.items.data());
    design_.items.erase(design_.items.begin() + static_cast<std::ptrdiff_t>(index));
    for (auto& entry : cursors_)  // enumerations go on with the item after the deleted one
        if (entry.second.items.next > index) --entry.second.items.next;
    Add(reply, ParamVia, via);
    return StatusOk;
}

int32_t DesignResponder::AddNetNode(const RecordedRequest& request, Cursors&,
                                    ParameterBlock& reply) {
    int32_t netId = 0;
    const std::vector<uint8_t>* packed = Parameter(request, ParamItem);
    // Eight bytes are the least that hold the type code and the item's handle.
    if (!Read(request, ParamNetId, netId) || !packed || packed->size() < 8)
        return StatusBadInput;
    // The net is checked before the item, so an unknown net is reported even when the item is bad
    // too.
    if (!design_.FindNet(netId)) return StatusNetNotFound;
    int32_t type = 0, id = 0;
    std::memcpy(&type, packed->data(), 4);
    std::memcpy(&id, packed->data() + 4, 4);  // the first word of a pad or via is its handle
    DesignItem::Kind kind;
    // Type code and packed size must agree: a pad code with a via-sized record, or any other code,
    // gives StatusInvalidItemType.
    if (type == ItemTypePad && packed->size() == 4 + sizeof(PadRecord))
        kind = DesignItem::Kind::Pad;
    else if (type == ItemTypeVia && packed->size() == 4 + sizeof(ViaRecord))
        kind = DesignItem::Kind::Via;
    else
        return StatusInvalidItemType;
    // Looked up by kind as well as handle, so a pad and a via with the same handle stay apart.
    DesignItem* item = design_.FindItem(kind, id);
    if (!item) return StatusItemNotFound;
    item->netId = netId;
    // The item comes back as sent, now on the net.
    std::vector<uint8_t> connected = *packed;
    // The net field sits 4 bytes past its offset in the record because the type code leads the
    // packed item.
    const size_t netAt = 4 + (kind == DesignItem::Kind::Pad ? offsetof(PadRecord, netId)
                                                             : offsetof(ViaRecord, netId));
    std::memcpy(connected.data() + netAt, &netId, 4);
    reply.Add(ParamItem, connected.data(), static_cast<int32_t>(connected.size()));
    return StatusOk;
}

}  // namespace zel::testing
