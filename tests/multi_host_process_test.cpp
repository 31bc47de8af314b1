// Two zelhost.exe processes that hand out the same session identifiers, over the real Win32
// calls under Wine: ending or failing a session of one host never ends, blocks or unmaps the
// other host's session of the same identifier.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Zel32/ZelDll.h"
#include "testing/host_process.h"
#include "zel32.h"

namespace zel {
namespace {

constexpr int32_t kFirstId = 5000;
const std::string kFirstSession = "--first-session " + std::to_string(kFirstId);

// The host's log lines of command 2, in order.
std::vector<std::string> CloseCommands(const HostProcess& host) {
    std::vector<std::string> lines;
    for (const std::string& line : host.Log())
        if (line.rfind("command 2 ", 0) == 0) lines.push_back(line);
    return lines;
}

std::string CloseLine(int32_t id) { return "command 2 " + std::to_string(id) + " 0"; }

// The session's call reaches its host, and its close sends command 2 to that host alone.
void ExpectWorksAndClosesAlone(SessionContext& context, HostProcess& own, HostProcess& other) {
    const int32_t id = context.sessionId;
    const size_t ownCloses = CloseCommands(own).size();
    const size_t otherCloses = CloseCommands(other).size();
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    EXPECT_EQ(TCloseDesign(&context, nullptr), StatusOk);
    EXPECT_EQ(context.sessionId, 0);
    const std::vector<std::string> closes = CloseCommands(own);
    ASSERT_EQ(closes.size(), ownCloses + 1);
    EXPECT_EQ(closes.back(), CloseLine(id));
    EXPECT_EQ(CloseCommands(other).size(), otherCloses);
}

TEST(MultiHostProcess, EndingOneSessionLeavesTheOtherHostsSessionOfTheSameIdentifier) {
    const struct {
        const char* what;
        bool endSecond;
        bool byHost;  // the host ends it with status 32102, else TCloseDesign
    } cases[] = {
        {"second closed", true, false},
        {"first closed", false, false},
        {"second ended by its host", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string endingScript = c.byHost ? "version 16000\nstatus 32102\n" : "";
        HostProcess first(c.endSecond ? "" : endingScript, "", kFirstSession);
        HostProcess second(c.endSecond ? endingScript : "", "", kFirstSession);
        ASSERT_TRUE(first.ready());
        ASSERT_TRUE(second.ready());
        SessionContext contexts[2] = {};
        ASSERT_EQ(TOpenDesign(0, InterfaceV16, first.kind().c_str(), &contexts[0]), StatusOk);
        ASSERT_EQ(TOpenDesign(0, InterfaceV16, second.kind().c_str(), &contexts[1]), StatusOk);
        ASSERT_EQ(contexts[0].sessionId, kFirstId);
        ASSERT_EQ(contexts[1].sessionId, kFirstId);
        SessionContext& ending = contexts[c.endSecond ? 1 : 0];
        SessionContext& staying = contexts[c.endSecond ? 0 : 1];
        HostProcess& endingHost = c.endSecond ? second : first;
        HostProcess& stayingHost = c.endSecond ? first : second;

        if (c.byHost)
            EXPECT_EQ(CallNoArgs(&ending, "ZEL_TSaveDesign"), StatusServerTerminated);
        else
            EXPECT_EQ(TCloseDesign(&ending, nullptr), StatusOk);
        EXPECT_EQ(ending.sessionId, 0);
        EXPECT_EQ(CloseCommands(endingHost), std::vector<std::string>{CloseLine(kFirstId)});
        EXPECT_TRUE(CloseCommands(stayingHost).empty());

        ExpectWorksAndClosesAlone(staying, stayingHost, endingHost);
        EXPECT_EQ(first.Quit(), 0u);
        EXPECT_EQ(second.Quit(), 0u);
    }
}

TEST(MultiHostProcess, RefusedFifthOpenWithADuplicateIdentifierLeavesTheFourLiveSessions) {
    HostProcess first("", "", kFirstSession);
    HostProcess second("", "", kFirstSession);
    ASSERT_TRUE(first.ready());
    ASSERT_TRUE(second.ready());
    struct Live {
        SessionContext context;
        HostProcess* own;
        HostProcess* other;
    };
    // The first host's 5000, 5001 and 5002, and the second host's 5000.
    Live live[4] = {{{}, &first, &second}, {{}, &first, &second}, {{}, &first, &second},
                    {{}, &second, &first}};
    for (Live& session : live)
        ASSERT_EQ(TOpenDesign(0, InterfaceV16, session.own->kind().c_str(), &session.context),
                  StatusOk);
    ASSERT_EQ(live[3].context.sessionId, kFirstId);

    // The second host hands out 5001, live for the first host; the table is full.
    SessionContext refused{};
    EXPECT_EQ(TOpenDesign(0, InterfaceV16, second.kind().c_str(), &refused),
              StatusConnectionError);
    EXPECT_EQ(refused.sessionId, 0);
    EXPECT_EQ(CloseCommands(second), std::vector<std::string>{CloseLine(kFirstId + 1)});
    EXPECT_TRUE(CloseCommands(first).empty());

    for (Live& session : live) {
        SCOPED_TRACE(session.context.sessionId);
        ExpectWorksAndClosesAlone(session.context, *session.own, *session.other);
    }
    EXPECT_EQ(first.Quit(), 0u);
    EXPECT_EQ(second.Quit(), 0u);
}

}  // namespace
}  // namespace zel
