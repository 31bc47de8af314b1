// One call through the library against the in-process host, against a floor that copies the
// same request bytes into the view, calls the same host procedure directly and copies the
// reply and the record out: what the library adds to the transport.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/Ratio.h"
#include "testing/CannedReplyHost.h"
#include "zel32.h"

namespace zel::bench {
namespace {

using testing::CannedReplyHost;

// A session with the canned host, opened once for every benchmark of the binary.
struct Session {
    CannedReplyHost host;
    SessionContext context{};
    Session() {
        if (TOpenDesign(0, InterfaceV16, "pcb", &context) != StatusOk) std::abort();
    }
    ~Session() { TCloseDesign(&context, nullptr); }
    uint8_t* view() { return static_cast<uint8_t*>(context.view); }
};

Session& TheSession() {
    static Session* session = new Session;
    return *session;
}

// The request as the transport lays it out in the view: L, the name, S and the block.
std::vector<uint8_t> RequestBytes(const char* name, const ParameterBlock& block) {
    const int32_t l = static_cast<int32_t>(std::strlen(name) + 1);
    const int32_t s = block.SerializedSize();
    std::vector<uint8_t> bytes(8 + static_cast<size_t>(l) + static_cast<size_t>(s));
    std::memcpy(bytes.data(), &l, 4);
    std::memcpy(bytes.data() + 4, name, static_cast<size_t>(l));
    std::memcpy(bytes.data() + 4 + l, &s, 4);
    block.Serialize(bytes.data() + 8 + l, s);
    return bytes;
}

// A record call: `call` goes through the library; the floor moves the same bytes.
void RecordCall(benchmark::State& state, const char* name, int32_t param, size_t recordSize,
                const std::function<int32_t(SessionContext*, void*)>& call) {
    Session& session = TheSession();
    std::vector<uint8_t> record(recordSize, 0x5A);
    ParameterBlock reply;
    const int32_t ok = StatusOk;
    reply.Add(ParamStatus, &ok, 4);
    reply.Add(param, record.data(), static_cast<int32_t>(recordSize));
    session.host.SetReply(reply);

    ParameterBlock request;
    request.Add(param, record.data(), static_cast<int32_t>(recordSize));
    const std::vector<uint8_t> requestBytes = RequestBytes(name, request);
    const size_t replySize = session.host.reply().size();
    // R, n, the status item (12 bytes), then the record item's id and length.
    const size_t recordOffset = 4 + 4 + 12 + 8;
    std::vector<uint8_t> replyCopy(replySize);
    const uint32_t message = session.host.message();
    const os::LParam id = session.context.sessionId;

    int32_t status = call(&session.context, record.data());
    if (status != StatusOk) {
        state.SkipWithError(("call failed: " + std::to_string(status)).c_str());
        return;
    }
    MeasureRatio(
        state, [&] { status |= call(&session.context, record.data()); },
        [&] {
            std::memcpy(session.view(), requestBytes.data(), requestBytes.size());
            session.host.Procedure(message, 4, id);
            std::memcpy(replyCopy.data(), session.view(), replySize);
            std::memcpy(record.data(), replyCopy.data() + recordOffset, recordSize);
        });
    if (status != StatusOk) state.SkipWithError("a call failed");
    session.host.ClearReply();
}

void BM_CallGetNextNet(benchmark::State& state) {
    RecordCall(state, "ZEL_TGetNextNet", ParamNet, sizeof(NetRecord),
               [](SessionContext* c, void* r) { return TGetNextNet(c, static_cast<NetRecord*>(r)); });
}
BENCHMARK(BM_CallGetNextNet)->UseManualTime();

// TPlacePad with its 484-byte record.
void BM_CallPlacePad(benchmark::State& state) {
    RecordCall(state, "ZEL_TPlacePad", ParamPad, sizeof(PadRecord),
               [](SessionContext* c, void* r) { return TPlacePad(c, r); });
}
BENCHMARK(BM_CallPlacePad)->UseManualTime();

// An attribute call: its 1212-byte record takes the heap path of the parameter blocks.
void BM_CallModifyAttribute(benchmark::State& state) {
    RecordCall(state, "ZEL_TModifyAttribute", ParamAttribute, sizeof(AttributeRecord),
               [](SessionContext* c, void* r) {
                   return TModifyAttribute(c, static_cast<AttributeRecord*>(r));
               });
}
BENCHMARK(BM_CallModifyAttribute)->UseManualTime();

}  // namespace
}  // namespace zel::bench
