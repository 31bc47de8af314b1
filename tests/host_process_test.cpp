// Sessions with zelhost.exe as a process of its own, over the real Win32 calls: the section
// handle duplicated into the host, round trips, close, and a host that dies mid-session.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Zel32/ZelDll.h"
#include "testing/host_process.h"
#include "gen/ParameterBlock.h"
#include "zel32.h"

namespace zel {
namespace {

// Runs the library against a real host started by HostProcess, whose constructor takes a script of
// reply lines that the tests pair with their calls in order, and whose Log() returns one line for
// each command and request the host saw. Each test opens a session through TOpenDesign with the
// host's kind, makes its calls, and checks the statuses that come back and what the session
// context holds. It then checks the host's log. The first test checks a full open, round trips and
// close. The second kills the host and checks that the session fails fast and is released. The
// third enumerates nets and looks up a layer.
TEST(HostProcess, OpenRoundTripsAndClose) {
    HostProcess host("version 16000\nstatus 0\nstatus 32150\nstatus 0\n");
    ASSERT_TRUE(host.ready());
    SessionContext context{};
    ASSERT_EQ(TOpenDesign(0, 16000, host.kind().c_str(), &context), StatusOk);
    // The first session this host process opens is expected to get id 1, which the later
    // IsLiveSession(1) check in the dead-host test relies on.
    EXPECT_EQ(context.sessionId, 1);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    // A nonzero host status, here the scripted 32150, reaches the caller unchanged rather than
    // being mapped to a library status.
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TUnHighlightAll"), 32150);
    EXPECT_EQ(TCloseDesign(&context, "board"), StatusOk);
    EXPECT_EQ(context.sessionId, 0);
    // Quit returns the host's exit code; 0 means the host ended normally after the close.
    EXPECT_EQ(host.Quit(), 0u);
    // The host mapped its duplicate of the handle, found the signature and accepted; the
    // handle's value (the middle word of the first line) is the host's own.
    const std::vector<std::string> expected = {
        "request 1 ZEL_TOpenDesign",
        "command 4 1 -1",
        "request 1 ZEL_TSaveDesign",
        "command 4 1 -1",
        "request 1 ZEL_TUnHighlightAll",
        "command 4 1 -1",
        "request 1 ZEL_TCloseDesign",
        "command 4 1 -1",
        "command 2 1 0",
    };
    std::vector<std::string> log = host.Log();
    // The log has one more line than expected because its first line holds a handle value that
    // differs from run to run, so that line is checked only by its prefix and suffix.
    ASSERT_EQ(log.size(), expected.size() + 1);
    EXPECT_EQ(log[0].substr(0, 10), "command 1 ");
    EXPECT_EQ(log[0].substr(log[0].size() - 3), " -1");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), expected);
}

TEST(HostProcess, DeadHostFailsTheNextCallPromptly) {
    // With an empty script, the open and the first save are still expected to succeed; only the
    // calls made after Kill fail.
    HostProcess host("");
    ASSERT_TRUE(host.ready());
    SessionContext context{};
    ASSERT_EQ(TOpenDesign(0, 16000, host.kind().c_str(), &context), StatusOk);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    host.Kill();
    const auto start = std::chrono::steady_clock::now();
    // Each of the two failing calls must return without waiting on the dead host, so together they
    // must take less than the five-second bound below.
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusFatalError);
    EXPECT_EQ(TCloseDesign(&context, nullptr), StatusServerError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Even a failed close clears sessionId and ends the library's record of session 1.
    EXPECT_EQ(context.sessionId, 0);
    EXPECT_FALSE(IsLiveSession(1));
}

TEST(HostProcess, EnumerateNetsAndLookUpALayer) {
    LayerRecord multi{};
    multi.id = 9;
    multi.kind = 2;
    // "MULTI" is shorter than the name field, so strncpy zero-fills the rest of it.
    std::strncpy(multi.name, "MULTI", sizeof multi.name);
    // Four replies after the version line: two net records for TGetFirstNet and the first
    // TGetNextNet, status 32162 for the second TGetNextNet, and the layer record for
    // TGetLayerByName.
    HostProcess host("version 16000\n" + RecordReply(ParamNet, Net(1, "GND")) +
                     RecordReply(ParamNet, Net(2, "VCC")) + "status 32162\n" +
                     RecordReply(ParamLayer, multi));
    ASSERT_TRUE(host.ready());
    SessionContext context{};
    ASSERT_EQ(TOpenDesign(0, 16000, host.kind().c_str(), &context), StatusOk);

    std::vector<std::string> names;
    NetRecord net{};
    // The loop stops at the first status other than StatusOk, here the scripted 32162, so the
    // names come only from the two net records.
    for (int32_t status = TGetFirstNet(&context, &net); status == StatusOk;
         status = TGetNextNet(&context, &net)) {
        names.emplace_back(net.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GND", "VCC"}));
    EXPECT_EQ(net.id, 2) << "the end leaves the last net";

    LayerRecord layer{};
    ASSERT_EQ(TGetLayerByName(&context, "MULTI", &layer), StatusOk);
    EXPECT_EQ(layer.id, 9);
    EXPECT_EQ(layer.kind, 2);
    EXPECT_EQ(TCloseDesign(&context, nullptr), StatusOk);
    EXPECT_EQ(host.Quit(), 0u);

    std::vector<std::string> requests;
    for (const std::string& line : host.Log()) {
        // Keeps only "request " lines and drops the "command" lines, so the check below covers the
        // order of the exports alone.
        if (line.rfind("request ", 0) == 0) requests.push_back(line);
    }
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "request 1 ZEL_TOpenDesign", "request 1 ZEL_TGetFirstNet",
                            "request 1 ZEL_TGetNextNet", "request 1 ZEL_TGetNextNet",
                            "request 1 ZEL_TGetLayerByName", "request 1 ZEL_TCloseDesign"}));
}

}  // namespace
}  // namespace zel
