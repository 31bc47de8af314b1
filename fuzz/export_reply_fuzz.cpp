// Random replies to random exports: the input picks a row of the export table, an interface
// version and the caller's arguments, and the rest of it is what the host writes into the view
// (R, then the reply block). Every call must keep the promises of testing/HostileExports.h.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/ReportAssertion.h"
#include "testing/CannedReplyHost.h"
#include "testing/HostileExports.h"
#include "testing/HostileResponder.h"
#include "zel32.h"

namespace {

using namespace zel::testing;

void Quiet(const char*, const char*, int) {}

constexpr int32_t kVersions[] = {14000, 15000, 16000, 17000};

struct Harness {
    CannedReplyHost pcb{"ORVEL PCB"};
    CannedReplyHost library{"ORVEL Library Manager"};
    SessionContext context{};
    Harness() { zel::SetAssertionReport(&Quiet); }

    void Answer(const std::vector<uint8_t>* view) {
        for (CannedReplyHost* host : {&pcb, &library}) {
            if (view) host->SetRawReply(*view);
            else host->ClearReply();
        }
    }
    // One session at a time, of the version asked for, opened with well-formed replies.
    void EnsureSession(int32_t version) {
        if (context.sessionId != 0 && context.version != version) TCloseDesign(&context, nullptr);
        if (context.sessionId != 0) return;
        Answer(nullptr);
        if (TOpenDesign(0, version, "pcb", &context) != StatusOk) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness* h = new Harness;
    if (size < 8 || size > 65536 + 8) return 0;
    const auto& drivers = AllExports();
    uint16_t row;
    uint32_t seed;
    std::memcpy(&row, data, 2);
    std::memcpy(&seed, data + 4, 4);
    const ExportDriver& driver = drivers[row % drivers.size()];
    const int32_t version = kVersions[data[2] % 4];
    // A view of fewer than 4 bytes would still hold the request's own first bytes.
    const std::vector<uint8_t> view = CoverAnnouncedBlock(std::vector<uint8_t>(data + 8, data + size));
    if (view.size() < 4) return 0;

    h->EnsureSession(version);
    h->Answer(&view);
    const size_t requestsBefore = h->pcb.requestCount() + h->library.requestCount();
    CallArguments args(&h->context, driver.RecordSize(version), seed);
    const SessionContext before = h->context;
    const int32_t status = driver.call(args);
    const bool answered = h->pcb.requestCount() + h->library.requestCount() != requestsBefore;
    const auto sent = answered ? StatusInView(view) : std::nullopt;
    if (Violation(driver, args, status, sent, before, h->context) != nullptr) std::abort();
    if (SessionContext* opened = args.openedContext())
        if (status == StatusOk) TCloseDesign(opened, nullptr);
    return 0;
}
