// Faults across processes under Wine, with zelhost.exe as the host: the host killed in the
// middle of an enumeration, a host that refuses every open, the fifth session, and a thousand
// opens and closes that must leave no handle or memory behind.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "testing/host_process.h"
#include "zel32.h"

namespace zel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPrompt = std::chrono::seconds(5);

// What the process holds. Wine's GetProcessHandleCount always gives 0, so handles are also
// counted by a probe: handle values are handed out lowest free first, so a leak raises the
// value of the next new handle. Mapped views are counted by walking the address space.
struct ProcessUse {
    DWORD handleCount = 0;
    uintptr_t nextHandle = 0;
    int mappedViews = 0;
    SIZE_T privateBytes = 0;

    static ProcessUse Now() {
        ProcessUse use;
        GetProcessHandleCount(GetCurrentProcess(), &use.handleCount);
        HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        use.nextHandle = reinterpret_cast<uintptr_t>(probe);
        CloseHandle(probe);
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        MEMORY_BASIC_INFORMATION region;
        for (auto* at = static_cast<char*>(system.lpMinimumApplicationAddress);
             at < system.lpMaximumApplicationAddress && VirtualQuery(at, &region, sizeof region);
             at = static_cast<char*>(region.BaseAddress) + region.RegionSize) {
            use.mappedViews += region.Type == MEM_MAPPED && region.BaseAddress == region.AllocationBase;
        }
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        use.privateBytes = counters.PagefileUsage;
        return use;
    }
};

// No handle, view or (beyond the heap's slack) memory more than before.
void ExpectNoGrowth(const ProcessUse& before, SIZE_T slack = 256 * 1024) {
    const ProcessUse after = ProcessUse::Now();
    EXPECT_EQ(after.handleCount, before.handleCount);
    EXPECT_EQ(after.nextHandle, before.nextHandle) << "a handle is left open";
    EXPECT_EQ(after.mappedViews, before.mappedViews) << "a view is left mapped";
    EXPECT_LE(after.privateBytes, before.privateBytes + slack)
        << "private bytes " << before.privateBytes << " -> " << after.privateBytes;
}

bool Empty(const SessionContext& c) {
    return c.sessionId == 0 && c.version == 0 && !c.hostWindow && !c.mapping && !c.view;
}

TEST(HostFaults, HostKilledMidEnumerationFailsPromptlyAndANewHostServes) {
    const ProcessUse before = ProcessUse::Now();
    {
        HostProcess host("version 16000\n" + RecordReply(ParamNet, Net(1, "GND")) +
                         RecordReply(ParamNet, Net(2, "VCC")) + RecordReply(ParamNet, Net(3, "N3")));
        ASSERT_TRUE(host.ready());
        SessionContext context{};
        ASSERT_EQ(TOpenDesign(0, InterfaceV16, host.kind().c_str(), &context), StatusOk);
        NetRecord net{};
        ASSERT_EQ(TGetFirstNet(&context, &net), StatusOk);
        ASSERT_EQ(TGetNextNet(&context, &net), StatusOk);
        host.Kill();

        const auto start = Clock::now();
        EXPECT_EQ(TGetNextNet(&context, &net), StatusFatalError);
        EXPECT_EQ(net.id, 2) << "a failed call leaves the last net";
        EXPECT_EQ(TGetNextNet(&context, &net), StatusFatalError);
        EXPECT_EQ(TCloseDesign(&context, nullptr), StatusServerError);
        EXPECT_LT(Clock::now() - start, kPrompt);
        EXPECT_TRUE(Empty(context));
        EXPECT_EQ(TGetNextNet(&context, &net), StatusNoConnection);
    }
    // A host that comes back serves a new session in the same process.
    HostProcess host("version 16000\n" + RecordReply(ParamNet, Net(7, "AGAIN")));
    ASSERT_TRUE(host.ready());
    SessionContext context{};
    ASSERT_EQ(TOpenDesign(0, InterfaceV16, host.kind().c_str(), &context), StatusOk);
    NetRecord net{};
    EXPECT_EQ(TGetFirstNet(&context, &net), StatusOk);
    EXPECT_STREQ(net.name, "AGAIN");
    EXPECT_EQ(TCloseDesign(&context, nullptr), StatusOk);
    EXPECT_EQ(host.Quit(), 0u);
    ExpectNoGrowth(before);
}

TEST(HostFaults, HostThatRefusesEveryOpen) {
    const struct {
        const char* answer;
        int32_t status;
    } refusals[] = {{"0", StatusConnectionError}, {"108", StatusAlreadyConnected},
                    {"109", StatusServerBusy}, {"2", StatusConnectionError}};
    std::string answers;
    for (const auto& r : refusals) answers += std::string(answers.empty() ? "" : ",") + r.answer;
    HostProcess host("", "", "--open-answers " + answers);
    ASSERT_TRUE(host.ready());
    // No SCOPED_TRACE below: its first use starts a thread of GoogleTest's own.
    const ProcessUse before = ProcessUse::Now();
    for (const auto& r : refusals) {
        SessionContext context{};
        std::memset(&context, 0x5A, sizeof context);
        const SessionContext untouched = context;
        const auto start = Clock::now();
        EXPECT_EQ(TOpenDesign(0, InterfaceV16, host.kind().c_str(), &context), r.status) << r.answer;
        EXPECT_LT(Clock::now() - start, kPrompt) << r.answer;
        EXPECT_EQ(std::memcmp(&context, &untouched, sizeof context), 0) << r.answer;
    }
    ExpectNoGrowth(before);
    EXPECT_EQ(host.Quit(), 0u);
    // Each refusal: the offer answered, then command 2 with no session; no request at all.
    for (const std::string& line : host.Log()) EXPECT_NE(line.rfind("request ", 0), 0u) << line;
}

TEST(HostFaults, FourSessionsLiveAndAFifthRefused) {
    HostProcess host("");
    ASSERT_TRUE(host.ready());
    SessionContext contexts[5]{};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(TOpenDesign(0, InterfaceV16, host.kind().c_str(), &contexts[i]), StatusOk);
        EXPECT_EQ(contexts[i].sessionId, i + 1);
    }
    EXPECT_EQ(TOpenDesign(0, InterfaceV16, host.kind().c_str(), &contexts[4]), StatusConnectionError);
    EXPECT_TRUE(Empty(contexts[4]));
    for (SessionContext& context : contexts) {
        if (context.sessionId == 0) continue;
        EXPECT_EQ(TSaveDesign(&context), StatusOk);
        EXPECT_EQ(TCloseDesign(&context, nullptr), StatusOk);
    }
    EXPECT_EQ(host.Quit(), 0u);
    // The host accepted the fifth offer and was told at once to end session 5, which sent
    // no request.
    const std::vector<std::string> log = host.Log();
    bool closedFifth = false;
    for (const std::string& line : log) {
        closedFifth |= line == "command 2 5 0";
        EXPECT_NE(line.rfind("request 5 ", 0), 0u) << line;
    }
    EXPECT_TRUE(closedFifth);
}

TEST(HostFaults, AThousandOpensAndClosesLeaveNoHandleOrMemory) {
    HostProcess host("");
    ASSERT_TRUE(host.ready());
    auto cycle = [&] {
        SessionContext context{};
        return TOpenDesign(0, InterfaceV16, host.kind().c_str(), &context) == StatusOk &&
               TCloseDesign(&context, nullptr) == StatusOk;
    };
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(cycle());  // Wine's own first-use allocations
    const ProcessUse before = ProcessUse::Now();
    const auto start = Clock::now();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(cycle()) << "cycle " << i;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // A view or handle left per cycle would be a thousand; 64 KiB a cycle of memory.
    ExpectNoGrowth(before);
    std::printf("1000 opens and closes: %lld ms\n", static_cast<long long>(elapsed.count()));
}

}  // namespace
}  // namespace zel
