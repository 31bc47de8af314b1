// Opening and closing sessions against the stand-in host, over the in-process platform.
#include <functional>

#include "tests/session_fixture.h"

namespace zel {
namespace {

// The open record of the open request the host received.
OpenRecord SentOpenRecord(const RecordedRequest& request) {
    // Zero-initialising the record means a missing or wrongly sized parameter yields all zeros.
    // ExpectOpenRecord then reports this through its version and eight checks.
    OpenRecord record{};
    EXPECT_EQ(request.parameters.size(), 1u);
    // The memcpy happens only for a single parameter of exactly sizeof(OpenRecord) bytes, so a
    // short value is never read past its end.
    if (request.parameters.size() == 1 && request.parameters[0].value.size() == sizeof record) {
        EXPECT_EQ(request.parameters[0].id, ParamOpenRecord);
        std::memcpy(&record, request.parameters[0].value.data(), sizeof record);
    }
    return record;
}

// The text is compared up to its first NUL, bounded by the field size. Every byte after it must be
// 0, and version is 16000 whatever the caller requested.
void ExpectOpenRecord(const OpenRecord& record, const std::string& text) {
    EXPECT_EQ(record.zero, 0);
    EXPECT_EQ(record.version, 16000);
    EXPECT_EQ(record.eight, 8);
    EXPECT_EQ(std::string(record.text, strnlen(record.text, sizeof record.text)), text);
    // ASSERT inside the loop stops at the first non-zero padding byte instead of reporting every
    // one.
    for (size_t i = text.size(); i < sizeof record.text; ++i) ASSERT_EQ(record.text[i], 0);
}

using Lookups = std::vector<std::string>;

// Per the table, a kind is accepted when it starts with pcb, sch or cmp in any case; "Pcbx" counts
// as pcb, while "pc" and "net" look up nothing. A suffix after ':' is appended to every class but
// the first and also fills the open record's text. For example, "pcb:2" tries "ORVEL PCB", then
// "ORVEL Nimbo:2", then "ORVEL Kesta PCB:2". A 259-byte suffix is accepted and a 260-byte one
// refused before any lookup.
TEST_F(SessionTest, KindSelectsTheHostAndTheClassesTriedInOrder) {
    const std::string long259(259, 'k');
    const struct {
        std::string kind;
        std::string hostClass;  // the only window present; empty for none
        Lookups lookups;
        int32_t status;
        std::string text;  // open record text on success
    } cases[] = {
        {"", "ORVEL PCB", {"ORVEL PCB"}, StatusOk, ""},
        {"PCB", "ORVEL PCB", {"ORVEL PCB"}, StatusOk, ""},
        {"Pcbx", "ORVEL PCB", {"ORVEL PCB"}, StatusOk, ""},
        {"pcb:2", "ORVEL Kesta PCB:2",
         {"ORVEL PCB", "ORVEL Nimbo:2", "ORVEL Kesta PCB:2"}, StatusOk, "2"},
        {"pcb:2", "ORVEL PCB", {"ORVEL PCB"}, StatusOk, "2"},
        {"pcb", "ORVEL Nimbo", {"ORVEL PCB", "ORVEL Nimbo"}, StatusOk, ""},
        {"pcb", "", {"ORVEL PCB", "ORVEL Nimbo", "ORVEL Kesta PCB"}, StatusConnectionError, ""},
        {"sch", "ORVEL Kesta Schematic", {"ORVEL Schematic", "ORVEL Kesta Schematic"},
         StatusOk, ""},
        {"SCH:9", "", {"ORVEL Schematic", "ORVEL Kesta Schematic:9"}, StatusConnectionError,
         ""},
        {"cmp:x", "ORVEL Library Manager", {"ORVEL Library Manager"}, StatusOk, "x"},
        {"cmp:x", "ORVEL Nimbo:x", {"ORVEL Library Manager"}, StatusConnectionError, ""},
        {"pcb:" + long259, "ORVEL Nimbo:" + long259,
         {"ORVEL PCB", "ORVEL Nimbo:" + long259}, StatusOk, long259},
        {"pcb:" + long259 + "k", "ORVEL PCB", {}, StatusConnectionError, ""},
        {"pc", "ORVEL PCB", {}, StatusConnectionError, ""},
        {"net", "ORVEL PCB", {}, StatusConnectionError, ""},
    };
    for (const auto& c : cases) {
        // The kind is cut to 20 characters so the 259-character cases keep the trace readable.
        SCOPED_TRACE("kind " + c.kind.substr(0, 20) + " with window " + c.hostClass);
        windows_.clear();
        if (!c.hostClass.empty()) AddWindow(c.hostClass);
        host_.ClearRecords();
        // This drains lookups left by earlier cases, so the check after Open sees only this open's
        // classes.
        inproc::TakeClassLookups();
        SessionContext& context = NewContext();
        EXPECT_EQ(Open(context, c.kind.c_str()), c.status);
        EXPECT_EQ(inproc::TakeClassLookups(), c.lookups);
        // A refused open must not send the host any command, not even the offer.
        if (c.status != StatusOk) {
            EXPECT_TRUE(host_.commands().empty());
            continue;
        }
        ASSERT_EQ(host_.requests().size(), 1u);
        EXPECT_EQ(host_.requests()[0].name, "ZEL_TOpenDesign");
        ExpectOpenRecord(SentOpenRecord(host_.requests()[0]), c.text);
        // Closing frees the session's slot so later cases do not run into the four-session limit
        // shown by FifthOpenIsClosedAtOnce.
        EXPECT_EQ(TCloseDesign(&context, nullptr), StatusOk);
    }
}

TEST_F(SessionTest, NullKindOpensThePcbEditor) {
    AddWindow("ORVEL PCB");
    SessionContext& context = NewContext();
    EXPECT_EQ(TOpenDesign(0, 16000, nullptr, &context), StatusOk);
}

// Among these cases, 14000, 15000 and anything from 16000 up are accepted. 13999, 15500, 0 and
// negatives are refused.
TEST_F(SessionTest, VersionsAcceptedAndRefused) {
    AddWindow("ORVEL PCB");
    const struct {
        int32_t version;
        int32_t status;
    } cases[] = {{14000, StatusOk}, {15000, StatusOk},
                 {16000, StatusOk}, {16001, StatusOk},
                 {99999, StatusOk}, {13999, StatusVersionIncompatible},
                 {15500, StatusVersionIncompatible}, {0, StatusVersionIncompatible},
                 {-14000, StatusVersionIncompatible}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        host_.ClearRecords();
        SessionContext& context = NewContext();
        // reserved is set to a marker so the test can check that neither open nor close writes
        // that word.
        context.reserved = 0x5EED;
        EXPECT_EQ(Open(context, "pcb", c.version), c.status);
        if (c.status != StatusOk) {
            // A refused version leaves sessionId at 0 and sends no command.
            EXPECT_EQ(context.sessionId, 0);
            EXPECT_TRUE(host_.commands().empty());
            continue;
        }
        // The open record states 16000 whatever the caller asked for.
        ExpectOpenRecord(SentOpenRecord(host_.requests().at(0)), "");
        // The context keeps the caller's version even though the open record always states 16000.
        EXPECT_EQ(context.version, c.version);
        EXPECT_EQ(context.reserved, 0x5EED);
        EXPECT_TRUE(IsLiveSession(context.sessionId));
        // A design session is closed here with TCloseLibrary, so that close also accepts a session
        // opened by TOpenDesign.
        EXPECT_EQ(TCloseLibrary(&context), StatusOk);
        EXPECT_EQ(context.reserved, 0x5EED);
    }
}

TEST_F(SessionTest, SuccessfulOpenFillsTheContext) {
    const os::Window window = AddWindow("ORVEL PCB");
    // The host hands out identifiers from 77. The second open below receives 78, one more.
    host_.SetNextSessionId(77);
    SessionContext& context = NewContext();
    context.reserved = 0x1234;
    ASSERT_EQ(Open(context, "pcb", 15000), StatusOk);
    EXPECT_EQ(context.sessionId, 77);
    EXPECT_EQ(context.reserved, 0x1234);
    EXPECT_EQ(context.version, 15000);
    EXPECT_EQ(context.hostWindow, window);
    // The section is 65536 bytes at the platform's default allocation granularity of 65536.
    EXPECT_EQ(inproc::SectionSize(context.mapping), 65536u);
    // The host received a handle of its own to the same section, signed by the library.
    ASSERT_NE(host_.ViewOf(77), nullptr);
    // The host's view differs from the library's view, so each side maps the section separately.
    EXPECT_NE(static_cast<void*>(host_.ViewOf(77)), context.view);
    // The handle the host received is counted in the host process's handle table, and it is the
    // only one there.
    EXPECT_EQ(inproc::HandleCount(InProcessHostWindow::kHostProcessId), 1u);
    EXPECT_EQ(host_.commands().front().command, uintptr_t{kCommandOpen});

    SessionContext& second = NewContext();
    EXPECT_EQ(TOpenDesign(42, 16000, "pcb", &second), StatusOk);
    // The mode passed to TOpenDesign, here 42, is stored in the context.
    EXPECT_EQ(second.mode, 42);
    EXPECT_EQ(second.sessionId, 78);
}

// Every failed open: the caller's context untouched, no slot held, nothing mapped, the handle
// closed, and command 2 with the identifier the half-built session held.
TEST_F(SessionTest, FailedOpenLeavesTheContextAndTellsTheHost) {
    // A four-byte zero reply, captured by value into the lambda of the "reply without status"
    // case.
    const std::vector<uint8_t> emptyReply = Int32(0);
    const struct Case {
        const char* what;
        std::function<void(SessionTest&)> arrange;
        int32_t status;
        std::vector<int32_t> closeIds;
    } cases[] = {
        {"no host window", [](SessionTest& t) { t.windows_.clear(); }, StatusConnectionError,
         {}},
        {"section not created", [](SessionTest&) { inproc::SetFaults({false, true}); },
         StatusConnectionError, {}},
        {"section not mapped", [](SessionTest&) { inproc::SetFaults({false, false, true}); },
         StatusConnectionError, {0}},
        {"host process unknown",
         [](SessionTest& t) {
             // Re-adding the window with process id 0 leaves the library unable to identify the
             // host process.
             t.windows_.clear();
             t.AddWindow("ORVEL PCB", 0);
         },
         StatusConnectionError, {0}},
        {"process not opened",
         [](SessionTest&) { inproc::SetFaults({false, false, false, true}); },
         StatusConnectionError, {0}},
        {"handle not duplicated",
         [](SessionTest&) { inproc::SetFaults({false, false, false, false, true}); },
         StatusConnectionError, {0}},
        {"host already connected", [](SessionTest& t) { t.host_.QueueOpenAnswer(108); },
         StatusAlreadyConnected, {0}},
        {"host busy", [](SessionTest& t) { t.host_.QueueOpenAnswer(109); }, StatusServerBusy,
         {0}},
        {"host refuses", [](SessionTest& t) { t.host_.QueueOpenAnswer(0); },
         StatusConnectionError, {0}},
        {"host answers 1", [](SessionTest& t) { t.host_.QueueOpenAnswer(1); },
         StatusConnectionError, {0}},
        {"identifier 0", [](SessionTest& t) { t.host_.SetNextSessionId(0); },
         StatusConnectionError, {0}},
        {"open request not answered",
         [](SessionTest& t) { t.host_.script().Queue(Reply::Answer(0)); }, StatusServerError,
         {9}},
        {"reply without status",
         [emptyReply](SessionTest& t) { t.host_.script().Queue(Reply::Raw(emptyReply)); },
         StatusInternalParameterError, {9}},
        {"host status", [](SessionTest& t) { t.host_.script().Queue(Reply::Status(32150)); },
         32150, {9}},
        {"host terminated",
         [](SessionTest& t) { t.host_.script().Queue(Reply::Status(StatusServerTerminated)); },
         StatusServerTerminated, {9}},
        {"no host version", [](SessionTest& t) { t.host_.script().Queue(Reply::Status(0)); },
         StatusFatalError, {9}},
        {"host version 15000",
         [](SessionTest& t) { t.host_.script().Queue(Reply::Opened(15000)); },
         StatusVersionIncompatible, {9}},
        {"host version 16001",
         [](SessionTest& t) { t.host_.script().Queue(Reply::Opened(16001)); },
         StatusVersionIncompatible, {9}},
    };
    // Each case rebuilds the same starting point: one PCB window, next id 9 and empty records.
    // Only then does its own arrange step change anything.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows_.clear();
        AddWindow("ORVEL PCB");
        host_.SetNextSessionId(9);
        host_.ClearRecords();
        c.arrange(*this);
        SessionContext context;
        // Filling the context with 0xAB lets the memcmp below detect any byte a failed open wrote.
        std::memset(&context, 0xAB, sizeof context);
        EXPECT_EQ(TOpenDesign(1, 16000, "pcb", &context), c.status);
        // Faults are cleared right after the call, so later checks and later cases run without
        // injected failures.
        inproc::SetFaults({});
        SessionContext untouched;
        std::memset(&untouched, 0xAB, sizeof untouched);
        EXPECT_EQ(std::memcmp(&context, &untouched, sizeof context), 0);
        EXPECT_EQ(CloseCommandIds(), c.closeIds);
        EXPECT_FALSE(IsLiveSession(9));
        EXPECT_TRUE(host_.sessions().empty());
        // After any failed open, the library process must hold no handles and no mapped views.
        EXPECT_EQ(inproc::HandleCount(inproc::kLibraryProcessId), 0u);
        EXPECT_EQ(inproc::ViewCount(inproc::kLibraryProcessId), 0u);
    }
}

// Both open exports refuse a null context with StatusConnectionError and send nothing.
TEST_F(SessionTest, NullContextIsAConnectionError) {
    AddWindow("ORVEL Library Manager");
    EXPECT_EQ(TOpenDesign(0, 16000, "pcb", nullptr), StatusConnectionError);
    EXPECT_EQ(TOpenLibrary(0, 16000, "lib", nullptr), StatusConnectionError);
    EXPECT_TRUE(host_.commands().empty());
}

// SetFaults({true}) makes the first RegisterHostMessage fail. An open then fails with no command
// sent. After a successful registration gives a non-zero message, the same context opens.
TEST_F(SessionTest, UnregisteredMessageFailsTheOpen) {
    AddWindow("ORVEL PCB");
    inproc::SetFaults({true});
    RegisterHostMessage();
    inproc::SetFaults({});
    SessionContext& context = NewContext();
    EXPECT_EQ(Open(context), StatusConnectionError);
    RegisterHostMessage();
    EXPECT_NE(HostMessage(), 0u);
    EXPECT_TRUE(host_.commands().empty());
    EXPECT_EQ(Open(context), StatusOk);
}

// Four sessions open. The fifth still gets the open command and id 5 from the host, then its
// close, with no request in between, and its context keeps sessionId 0.
TEST_F(SessionTest, FifthOpenIsClosedAtOnce) {
    AddWindow("ORVEL PCB");
    SessionContext* contexts[5];
    for (auto& context : contexts) context = &NewContext();
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Open(*contexts[i]), StatusOk);
    host_.ClearRecords();
    EXPECT_EQ(Open(*contexts[4]), StatusConnectionError);
    ASSERT_EQ(host_.commands().size(), 2u);  // the offer, then its close: no request
    EXPECT_EQ(host_.commands()[0].command, uintptr_t{kCommandOpen});
    EXPECT_EQ(CloseCommandIds(), std::vector<int32_t>{5});
    EXPECT_EQ(contexts[4]->sessionId, 0);
    // A freed slot takes the next session.
    EXPECT_EQ(TCloseDesign(contexts[1], "x"), StatusOk);
    // After contexts[1] is closed its slot is free, so the fifth context opens and receives the
    // host's next id, 6.
    EXPECT_EQ(Open(*contexts[4]), StatusOk);
    EXPECT_EQ(contexts[4]->sessionId, 6);
}

// The section size is the smallest multiple of the granularity that is at least 65536. At 4096
// that is 65536 (16 × 4096); at 24576 it is 73728 (3 × 24576). The third case shows that 73728 is
// kept after the granularity returns to 4096.
TEST_F(SessionTest, SectionIsRoundedToTheGranularityAndKept) {
    AddWindow("ORVEL PCB");
    const struct {
        uint32_t granularity;
        uint32_t size;
    } cases[] = {{4096, 65536}, {24576, 73728}, {4096, 73728}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.granularity);
        inproc::SetAllocationGranularity(c.granularity);
        SessionContext& context = NewContext();
        ASSERT_EQ(Open(context), StatusOk);
        EXPECT_EQ(inproc::SectionSize(context.mapping), c.size);
        TCloseLibrary(&context);
    }
    // The default granularity is restored so later tests start from 65536.
    inproc::SetAllocationGranularity(65536);
}

// The name is sent with its terminating NUL: "board.pcb" is 10 bytes, and a null name becomes a
// single NUL. A host refusal still returns StatusOk. A missing answer or a negative raw reply
// gives StatusServerError. In every case the close command is sent and the context is cleared
// except reserved.
TEST_F(SessionTest, CloseSendsTheNameAndEndsTheSessionWhateverTheHostSays) {
    const struct {
        const char* name;
        Reply reply;
        int32_t status;
        std::vector<uint8_t> sentName;
    } cases[] = {
        {"board.pcb", Reply::Status(0), StatusOk, Bytes("board.pcb", 10)},
        {"x", Reply::Status(32150), StatusOk, Bytes("x", 2)},  // refusal does not reach us
        {nullptr, Reply::Status(0), StatusOk, Bytes("", 1)},
        {"x", Reply::Answer(0), StatusServerError, Bytes("x", 2)},
        {"x", Reply::Raw(Int32(-5)), StatusServerError, Bytes("x", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null name");
        SessionContext& context = OpenSession();
        const int32_t id = context.sessionId;
        context.reserved = 0x77;
        host_.script().Queue(c.reply);
        EXPECT_EQ(TCloseDesign(&context, c.name), c.status);
        ASSERT_EQ(host_.requests().size(), 1u);
        EXPECT_EQ(host_.requests()[0].name, "ZEL_TCloseDesign");
        ASSERT_EQ(host_.requests()[0].parameters.size(), 1u);
        EXPECT_EQ(host_.requests()[0].parameters[0].id, ParamName);
        EXPECT_EQ(host_.requests()[0].parameters[0].value, c.sentName);
        EXPECT_EQ(CloseCommandIds(), std::vector<int32_t>{id});
        ExpectEnded(context, 0x77);
        EXPECT_FALSE(IsLiveSession(id));
        EXPECT_TRUE(host_.sessions().empty());
    }
}

TEST_F(SessionTest, CloseWithoutALiveSessionDoesNothing) {
    SessionContext& context = OpenSession();
    const SessionContext copy = context;
    ASSERT_EQ(TCloseDesign(&context, "x"), StatusOk);
    host_.ClearRecords();
    // The stale copy still holds the old session identifier. It must be refused without being
    // written to.
    SessionContext stale = copy;  // a copy kept after its session was closed
    SessionContext zero{};
    EXPECT_EQ(TCloseDesign(&context, "x"), StatusNoConnection);
    EXPECT_EQ(TCloseLibrary(&stale), StatusNoConnection);
    EXPECT_EQ(TCloseDesign(&zero, "x"), StatusNoConnection);
    EXPECT_EQ(TCloseDesign(nullptr, "x"), StatusNoConnection);
    EXPECT_EQ(std::memcmp(&stale, &copy, sizeof stale), 0);
    // None of the refused closes reaches the host.
    EXPECT_TRUE(host_.commands().empty());
}

// Both windows are present, yet a library open looks up only "ORVEL Library Manager". The path
// becomes the open record's text. A null or empty path is refused before any class lookup.
TEST_F(SessionTest, OpenLibrarySendsThePath) {
    AddWindow("ORVEL PCB");
    AddWindow("ORVEL Library Manager");
    const std::string path259(259, 'p');
    const struct {
        const char* path;
        int32_t status;
    } cases[] = {
        {"C:\\parts\\lib.lib", StatusOk},
        {path259.c_str(), StatusOk},
        {nullptr, StatusInvalidLibraryName},
        {"", StatusInvalidLibraryName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? std::to_string(std::strlen(c.path)) : "null");
        host_.ClearRecords();
        inproc::TakeClassLookups();
        SessionContext& context = NewContext();
            EXPECT_EQ(TOpenLibrary(0, 16000, c.path, &context), c.status);
        if (c.status != StatusOk) {
            EXPECT_TRUE(inproc::TakeClassLookups().empty());
            EXPECT_TRUE(host_.commands().empty());
            continue;
        }
        EXPECT_EQ(inproc::TakeClassLookups(), Lookups{"ORVEL Library Manager"});
        ASSERT_EQ(host_.requests().size(), 1u);
        EXPECT_EQ(host_.requests()[0].name, "ZEL_TOpenLibrary");
        ExpectOpenRecord(SentOpenRecord(host_.requests()[0]), c.path);
        EXPECT_EQ(TCloseLibrary(&context), StatusOk);
    }
    SessionContext& context = NewContext();
    // A 260-character path is refused as an invalid name.
    EXPECT_EQ(TOpenLibrary(0, 16000, (path259 + "p").c_str(), &context),
              StatusInvalidLibraryName);
    // With version 13000 the empty path is not reported, so the version is checked before the
    // path.
    EXPECT_EQ(TOpenLibrary(0, 13000, "", &context), StatusVersionIncompatible);
}

// The first open fails for lack of a window and sends nothing. The next three each get an
// identifier, 1, 2 and 3 in turn, and end with a close for it. A raw zero reply gives
// StatusServerError here, where the same reply to a design open gives
// StatusInternalParameterError.
TEST_F(SessionTest, OpenLibraryFailures) {
    SessionContext& context = NewContext();
    EXPECT_EQ(TOpenLibrary(0, 16000, "lib", &context), StatusConnectionError);  // no window
    AddWindow("ORVEL Library Manager");
    host_.script().Queue(Reply::Raw(Int32(0)));
    EXPECT_EQ(TOpenLibrary(0, 16000, "lib", &context), StatusServerError);  // no status
    host_.script().Queue(Reply::Status(32131));
    EXPECT_EQ(TOpenLibrary(0, 16000, "lib", &context), 32131);
    host_.script().Queue(Reply::Answer(0));
    EXPECT_EQ(TOpenLibrary(0, 16000, "lib", &context), StatusServerError);
    // After every failure the context's sessionId is still 0.
    EXPECT_EQ(context.sessionId, 0);
    EXPECT_EQ(CloseCommandIds(), (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace zel
