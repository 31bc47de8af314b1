// The stand-in host's design mode: answers the requests of the PCB editor's interface from a
// DesignModel, with the enumeration cursors on the host's side, and applies placements,
// deletions and net connections to the design.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

#include "testing/DesignModel.h"
#include "testing/StandInHost.h"

namespace zel::testing {

// Position of one enumeration on the host's side: the index at which it goes on, and whether
// its First request has come.
struct EnumerationCursor {
    size_t next = 0;
    bool started = false;
};

class DesignResponder : public Responder {
public:
    explicit DesignResponder(DesignModel& design) : design_(design) {}

    Reply Respond(const RecordedRequest& request) override;

    // Called with every request before it is answered.
    std::function<void(const RecordedRequest&)> onRequest;
    // Called after each close request has been answered.
    std::function<void()> onClose;

private:
    struct Cursors {
        EnumerationCursor nets, layers, items;
        int32_t itemLayer = 0;
    };
    using Handler = int32_t (DesignResponder::*)(const RecordedRequest&, Cursors&,
                                                  ParameterBlock& reply);

    int32_t Opened(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t Closed(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t PadStyle(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t ViaStyle(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t FirstNet(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t NextNet(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t FirstLayer(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t NextLayer(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t FirstLayerItem(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t NextLayerItem(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t PadShape(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t ViaShape(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t PlacePad(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t DeleteVia(const RecordedRequest&, Cursors&, ParameterBlock& reply);
    int32_t AddNetNode(const RecordedRequest&, Cursors&, ParameterBlock& reply);

    int32_t Style(DesignItem::Kind kind, const RecordedRequest&, ParameterBlock& reply);
    int32_t Shape(DesignItem::Kind kind, const RecordedRequest&, ParameterBlock& reply);
    int32_t Net(bool first, Cursors&, ParameterBlock& reply);
    int32_t Layer(bool first, Cursors&, ParameterBlock& reply);
    int32_t Item(bool first, Cursors&, ParameterBlock& reply);

    static const std::map<std::string, Handler>& Handlers();

    DesignModel& design_;
    std::map<int32_t, Cursors> cursors_;  // by session
};

}  // namespace zel::testing
