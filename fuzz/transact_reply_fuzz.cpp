// The reply path of the transport: the input is what a host writes into the view from offset 0
// (R, then the reply block). A record call and a status-only call read it through Transact and
// the call template. Neither may read or write out of bounds, write outside the caller's
// record, change the record on failure, or return a status that is neither the library's own
// nor the one the host sent.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Zel32/ZelDll.h"
#include "base/ReportAssertion.h"
#include "testing/CannedReplyHost.h"
#include "testing/GuardedRecord.h"
#include "testing/HostileResponder.h"
#include "zel32.h"

namespace {

using zel::testing::CannedReplyHost;

void Quiet(const char*, const char*, int) {}

struct Harness {
    CannedReplyHost host;
    SessionContext context{};
    Harness() { zel::SetAssertionReport(&Quiet); }
    // A reply of status 32102 ends the session; the next input opens a new one.
    void EnsureSession() {
        if (context.sessionId != 0) return;
        host.ClearReply();
        if (TOpenDesign(0, InterfaceV16, "pcb", &context) != StatusOk) std::abort();
    }
};

// Whether a status is one the library may return for the reply in the view.
bool Allowed(int32_t status, const std::vector<uint8_t>& view) {
    if (status == StatusOk || zel::testing::IsLibraryStatus(status)) return true;
    const auto sent = zel::testing::StatusInView(view);
    return sent && *sent == status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* h = new Harness;
    if (size > 65536) return 0;
    h->EnsureSession();
    if (size < 4) return 0;  // the view would still hold the request's own first bytes
    const std::vector<uint8_t> written =
        zel::testing::CoverAnnouncedBlock(std::vector<uint8_t>(data, data + size));
    h->host.SetRawReply(written);

    // Transact itself: a true result holds a status or nothing; a false one hands back nothing.
    {
        zel::ParameterBlock request, reply;
        const int32_t id = 7;
        request.Add(ParamNetId, &id, 4);
        const bool ok = zel::Transact(&h->context, "ZEL_TGetNetById", request, reply);
        if (ok && reply.Count() != 0 && reply.FindIndex(ParamStatus) < 0) std::abort();
        if (!ok && reply.Count() != 0) std::abort();
    }
    h->EnsureSession();
    h->host.SetRawReply(written);

    // A record call: guard bytes on both sides of the caller's record.
    std::vector<uint8_t> contents(sizeof(NetRecord));
    for (size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<uint8_t>(i * 7);
    zel::testing::GuardedRecord record(contents);
    const int32_t status = TGetNextNet(&h->context, reinterpret_cast<NetRecord*>(record.data()));
    if (!Allowed(status, written)) std::abort();
    if (!record.guardsIntact()) std::abort();
    if (status != StatusOk && record.contents() != contents) std::abort();

    h->EnsureSession();
    h->host.SetRawReply(written);
    const int32_t noArgs = zel::CallNoArgs(&h->context, "ZEL_TSaveDesign");
    if (!Allowed(noArgs, written)) std::abort();
    return 0;
}
