// Sessions with several hosts that hand out the same identifiers: a PCB editor and a library
// manager, each numbering its own sessions from 5000. Ending or failing one session must never
// end, block or unmap another host's session of the same identifier.
#include <optional>
#include <vector>

#include "tests/session_fixture.h"

namespace zel {
namespace {

constexpr int32_t kFirstId = 5000;

class MultiHostTest : public SessionTest {
public:
    void SetUp() override {
        SessionTest::SetUp();
        AddWindow("ORVEL PCB");
        host_.SetNextSessionId(kFirstId);
        library_.SetNextSessionId(kFirstId);
    }

    // Records a failed open with EXPECT, not ASSERT, so the context is returned even then.
    SessionContext& OpenWith(const char* kind) {
        SessionContext& context = NewContext();
        EXPECT_EQ(Open(context, kind), StatusOk) << kind;
        return context;
    }

    // Clears both hosts, so later checks see only what follows this point, not the traffic of the
    // opens.
    void ClearRecords() {
        host_.ClearRecords();
        library_.ClearRecords();
    }

    StandInHost library_;
    // Declared after library_, so library_ is constructed before the window that refers to it.
    InProcessHostWindow libraryWindow_{library_, "ORVEL Library Manager"};
};

// The parameters of the host's close commands, in the order they were sent, narrowed to int32_t.
std::vector<int32_t> CloseIds(const StandInHost& host) {
    std::vector<int32_t> ids;
    for (const auto& command : host.commands(kCommandClose))
        ids.push_back(static_cast<int32_t>(command.parameter));
    return ids;
}

// A live session still works: its call reaches its own host, and no other.
void ExpectWorks(SessionContext& context, StandInHost& own, StandInHost& other) {
    const size_t ownBefore = own.requests().size();
    const size_t otherBefore = other.requests().size();
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    ASSERT_EQ(own.requests().size(), ownBefore + 1);
    EXPECT_EQ(own.requests().back().name, "ZEL_TSaveDesign");
    EXPECT_EQ(own.requests().back().sessionId, context.sessionId);
    EXPECT_EQ(other.requests().size(), otherBefore);
}

// Closing the session sends command 2 with its identifier to its own host only.
void ExpectClosesAlone(SessionContext& context, StandInHost& own, StandInHost& other) {
    const int32_t id = context.sessionId;
    // Both hosts are cleared so that only the close shows, and the other host must see no command
    // and no request at all.
    own.ClearRecords();
    other.ClearRecords();
    EXPECT_EQ(TCloseDesign(&context, nullptr), StatusOk);
    EXPECT_EQ(CloseIds(own), std::vector<int32_t>{id});
    EXPECT_TRUE(other.commands().empty());
    EXPECT_TRUE(other.requests().empty());
    ExpectEnded(context, 0);
}

TEST_F(MultiHostTest, EndingOneSessionLeavesTheOtherHostsSessionOfTheSameIdentifier) {
    enum class End { CloseDesign, CloseLibrary, HostTerminated };
    const struct {
        const char* what;
        bool endLibrary;  // end the library manager's session, else the PCB editor's
        End how;
    } cases[] = {
        {"library closed", true, End::CloseLibrary},
        {"library closed as a design", true, End::CloseDesign},
        {"PCB closed", false, End::CloseDesign},
        {"library ended by its host", true, End::HostTerminated},
        {"PCB ended by its host", false, End::HostTerminated},
    };
    // The ids are reset per case, because earlier cases advanced both hosts' counters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.SetNextSessionId(kFirstId);
        library_.SetNextSessionId(kFirstId);
        SessionContext& pcb = OpenWith("pcb");
        SessionContext& library = OpenWith("cmp");
        ASSERT_EQ(pcb.sessionId, kFirstId);
        ASSERT_EQ(library.sessionId, kFirstId);
        SessionContext& ending = c.endLibrary ? library : pcb;
        SessionContext& staying = c.endLibrary ? pcb : library;
        StandInHost& endingHost = c.endLibrary ? library_ : host_;
        StandInHost& stayingHost = c.endLibrary ? host_ : library_;
        // Cleared after the opens, so only the ending's close command is counted.
        ClearRecords();

        switch (c.how) {
        // A library session can also be closed with TCloseDesign.
        case End::CloseDesign: EXPECT_EQ(TCloseDesign(&ending, "x"), StatusOk); break;
        case End::CloseLibrary: EXPECT_EQ(TCloseLibrary(&ending), StatusOk); break;
        case End::HostTerminated:
            // The queued status makes the host end the session in answer to the next call.
            endingHost.script().Queue(Reply::Status(StatusServerTerminated));
            EXPECT_EQ(CallNoArgs(&ending, "ZEL_TSaveDesign"), StatusServerTerminated);
            break;
        }
        ExpectEnded(ending, 0);
        EXPECT_EQ(CloseIds(endingHost), std::vector<int32_t>{kFirstId});
        EXPECT_TRUE(stayingHost.commands().empty());
        EXPECT_TRUE(IsLiveSession(&staying));
        // Exactly one view is counted for kLibraryProcessId after the other session ends.
        EXPECT_EQ(inproc::ViewCount(inproc::kLibraryProcessId), 1u);

        ExpectWorks(staying, stayingHost, endingHost);
        ExpectClosesAlone(staying, stayingHost, endingHost);
    }
}

// The refused open's identifier is already live for the PCB editor. For example, in "fifth open",
// 5000 to 5002 are live for the PCB editor and 5000 for the library manager, so the library
// manager hands out 5001. Each failure sends a close for that identifier to the library manager
// only, and every live session keeps working.
TEST_F(MultiHostTest, FailedOpenWithAnIdentifierLiveForAnotherHostLeavesTheLiveSessions) {
    const struct {
        const char* what;
        int pcbSessions;      // live sessions of the PCB editor, identifiers 5000 and up
        int librarySessions;  // live sessions of the library manager, the same identifiers
        std::optional<Reply> openReply;  // the library manager's reply to the open request
        int32_t status;
        int32_t refusedId;  // the failed open's identifier, live for the PCB editor
    } cases[] = {
        {"fifth open", 3, 1, std::nullopt, StatusConnectionError, kFirstId + 1},
        {"host version", 1, 0, Reply::Opened(15000), StatusVersionIncompatible, kFirstId},
        {"open refused", 2, 0, Reply::Status(32150), 32150, kFirstId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.SetNextSessionId(kFirstId);
        library_.SetNextSessionId(kFirstId);
        std::vector<SessionContext*> live;
        for (int i = 0; i < c.pcbSessions; ++i) live.push_back(&OpenWith("pcb"));
        for (int i = 0; i < c.librarySessions; ++i) live.push_back(&OpenWith("cmp"));
        ClearRecords();

        // With no reply queued, the library manager answers the open normally; the failure then
        // comes from the full table.
        if (c.openReply) library_.script().Queue(*c.openReply);
        SessionContext& refused = NewContext();
        EXPECT_EQ(Open(refused, "cmp"), c.status);
        ExpectEnded(refused, 0);
        EXPECT_EQ(CloseIds(library_), std::vector<int32_t>{c.refusedId});
        EXPECT_TRUE(host_.commands().empty());
        EXPECT_EQ(inproc::ViewCount(inproc::kLibraryProcessId), live.size());

        for (SessionContext* context : live) {
            const bool onLibrary = context->hostWindow == libraryWindow_.window();
            StandInHost& own = onLibrary ? library_ : host_;
            StandInHost& other = onLibrary ? host_ : library_;
            EXPECT_TRUE(IsLiveSession(context));
            ExpectWorks(*context, own, other);
        }
        // The sessions are closed in a separate pass, after all of them have been shown to work.
        // Each close is therefore checked while the remaining sessions are still live.
        for (SessionContext* context : live) {
            const bool onLibrary = context->hostWindow == libraryWindow_.window();
            ExpectClosesAlone(*context, onLibrary ? library_ : host_,
                              onLibrary ? host_ : library_);
        }
    }
}

}  // namespace
}  // namespace zel
