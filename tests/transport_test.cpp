// Transact and CallNoArgs against the stand-in host: the request layout in the view, every
// reply case, the one-message pump step, the refused second request and the exports on a
// context whose session is no longer live.
#include <thread>

#include "testing/AssertionCapture.h"
#include "tests/session_fixture.h"

namespace zel {
namespace {

using TransportTest = SessionTest;

// Builds the name as it appears on the wire: the characters plus their terminating zero, which is
// why the length is size() + 1.
std::vector<uint8_t> NameBytes(const std::string& name) {
    return Bytes(name.c_str(), name.size() + 1);
}

// The request is the name length L, the name with its zero, the block length S, then the block.
// Nothing pads or aligns between them, so the 16-character name moves S from offset 20 to 21.
TEST_F(TransportTest, RequestLayoutPutsTheBlockRightAfterTheName) {
    SessionContext& context = OpenSession();
    const int32_t value = 0x01020304;
    const struct {
        std::string name;
        bool withParameter;
    } cases[] = {{"ZEL_TSaveDesign", false},   // 15 characters: S at 20, block at 24
                 {"ZEL_TSaveDesignX", false},  // 16 characters: S at offset 21
                 {"ZEL_TSaveDesignX", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host_.ClearRecords();
        ParameterBlock request;
        // An empty block is just a zero parameter count, so S is 4 when nothing is added.
        std::vector<uint8_t> block = Int32(0);
        if (c.withParameter) {
            request.Add(ParamNetId, &value, 4);
            // One 4-byte parameter is count, identifier, length and value: four words, so S = 16.
            block = Concat({Int32(1), Int32(ParamNetId), Int32(4), Int32(value)});
        }
        ParameterBlock reply;
        ASSERT_TRUE(Transact(&context, c.name.c_str(), request, reply));
        ASSERT_EQ(host_.requests().size(), 1u);
        const std::vector<uint8_t> expected =
            Concat({Int32(static_cast<int32_t>(c.name.size() + 1)), NameBytes(c.name),
                    Int32(static_cast<int32_t>(block.size())), block});
        EXPECT_EQ(host_.requests()[0].raw, expected);
        // The request command sent to the host carries the session identifier as its parameter.
        EXPECT_EQ(host_.commands(kCommandRequest).at(0).parameter, context.sessionId);
    }
    host_.ClearRecords();
    // CallNoArgs writes the same layout with an empty block: L = 15 + 1 = 16 and S = 4.
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    EXPECT_EQ(host_.requests().at(0).raw,
              Concat({Int32(16), NameBytes("ZEL_TSaveDesign"), Int32(4), Int32(0)}));
}

TEST_F(TransportTest, RequestMustFitTheSection) {
    SessionContext& context = OpenSession();
    const std::string name = "ZEL_TPlacePad";
    // 8 + L + S = 65536 exactly with one parameter of this length.
    const size_t fits = 65536 - 8 - (name.size() + 1) - 4 - 8;
    for (size_t length : {fits, fits + 1}) {
        SCOPED_TRACE(length);
        host_.ClearRecords();
        std::vector<uint8_t> value(length, 0x5A);
        ParameterBlock request;
        request.Add(ParamPad, value.data(), static_cast<int32_t>(length));
        ParameterBlock reply;
        // An oversized request makes Transact return false before anything reaches the host, so
        // the request count stays 0.
        EXPECT_EQ(Transact(&context, name.c_str(), request, reply), length == fits);
        EXPECT_EQ(host_.requests().size(), length == fits ? 1u : 0u);
        if (length == fits) {
            EXPECT_EQ(host_.requests()[0].parameters.at(0).value, value);
        }
    }
}

TEST_F(TransportTest, EveryReplyCase) {
    // R = 65532 is the largest reply block, filling the 65536-byte section together with its own
    // 4-byte length word.
    std::vector<uint8_t> largest = Concat({Int32(65532), Int32(1), Int32(ParamStatus),
                                           Int32(4), Int32(32150)});
    largest.resize(65536, 0xEE);  // bytes after the last parameter are ignored
    // Declares R = 12 and a 4-byte status, but the 4 value bytes are missing, so the block ends
    // inside the parameter.
    const std::vector<uint8_t> truncated =
        Concat({Int32(12), Int32(1), Int32(ParamStatus), Int32(4)});
    const std::vector<uint8_t> shortStatus =
        Concat({Int32(14), Int32(1), Int32(ParamStatus), Int32(2), {0x01, 0x02}});
    // A well-formed block whose only parameter is not a status. It is refused, while R = 0 with no
    // parameters is accepted and only CallNoArgs reports the missing status.
    const std::vector<uint8_t> noStatus =
        Concat({Int32(16), Int32(1), Int32(ParamServerVersion), Int32(4), Int32(16000)});
    const struct {
        const char* what;
        Reply reply;
        bool transacted;
        int32_t replyCount;  // parameters in Transact's reply
        int32_t callStatus;  // what CallNoArgs returns
    } cases[] = {
        {"status 0", Reply::Status(0), true, 1, StatusOk},
        {"host status", Reply::Status(32150), true, 1, 32150},
        {"R = 0", Reply::Raw(Int32(0)), true, 0, StatusInternalParameterError},
        {"R negative", Reply::Raw(Int32(-1)), false, 0, StatusFatalError},
        {"R above 65532", Reply::Raw(Int32(65533)), false, 0, StatusFatalError},
        {"R = 65532", Reply::Raw(largest), true, 1, 32150},
        {"truncated block", Reply::Raw(truncated), false, 0, StatusFatalError},
        {"R below a count", Reply::Raw(Concat({Int32(2), {0, 0}})), false, 0,
         StatusFatalError},
        {"no status", Reply::Raw(noStatus), false, 0, StatusFatalError},
        {"2-byte status", Reply::Raw(shortStatus), true, 1, StatusInternalParameterError},
        {"answer 0", Reply::Answer(0), false, 0, StatusFatalError},
        {"answer 1", Reply::Answer(1), false, 0, StatusFatalError},
    };
    SessionContext& context = OpenSession();
    // Captures assertion reports for the whole loop. None of these malformed replies may raise one
    // from kSourceZelDll.
    testing::AssertionCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each call consumes one scripted reply, so the same reply is queued again before
        // CallNoArgs.
        host_.script().Queue(c.reply);
        ParameterBlock request;
        ParameterBlock reply;
        EXPECT_EQ(Transact(&context, "ZEL_TGetFirstNet", request, reply), c.transacted);
        EXPECT_EQ(reply.Count(), c.replyCount);
        host_.script().Queue(c.reply);
        // A 2-byte status is kept by Transact but gives CallNoArgs StatusInternalParameterError
        // rather than a status value.
        EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), c.callStatus);
        // No reply case, failed or not, ends the session here; only the terminated status does, as
        // the next test shows.
        EXPECT_TRUE(IsLiveSession(context.sessionId));
    }
    EXPECT_EQ(capture.count(kSourceZelDll), 0u);
}

TEST_F(TransportTest, TerminatedStatusClosesTheSession) {
    for (bool throughCallNoArgs : {false, true}) {
        SCOPED_TRACE(throughCallNoArgs ? "CallNoArgs" : "Transact");
        SessionContext& context = OpenSession();
        const int32_t id = context.sessionId;
        // Gives reserved a non-zero value so that ExpectEnded can check it against 3 once the
        // session has ended.
        context.reserved = 3;
        host_.script().Queue(Reply::Status(StatusServerTerminated));
        if (throughCallNoArgs) {
            EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusServerTerminated);
        } else {
            ParameterBlock request;
            ParameterBlock reply;
            // Transact still succeeds and hands the terminated status back in the reply, and
            // ending the session happens as a side effect.
            EXPECT_TRUE(Transact(&context, "ZEL_TSaveDesign", request, reply));
            int32_t status = 0;
            reply.Get(ParamStatus, &status, 4);
            EXPECT_EQ(status, StatusServerTerminated);
        }
        ExpectEnded(context, 3);
        EXPECT_FALSE(IsLiveSession(id));
        // Exactly one close command goes to the host, for this session's identifier.
        EXPECT_EQ(CloseCommandIds(), std::vector<int32_t>{id});
        // Once ended, the context gives StatusNoConnection without sending anything, so the host
        // still holds only the first request.
        EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusNoConnection);
        EXPECT_EQ(host_.requests().size(), 1u);
    }
}

TEST_F(TransportTest, WithoutALiveSessionNothingIsSent) {
    SessionContext& context = OpenSession();
    // Copied before the close so that the copy keeps the identifier that TCloseDesign clears in
    // the original.
    const SessionContext kept = context;
    ASSERT_EQ(TCloseDesign(&context, "x"), StatusOk);
    host_.ClearRecords();
    SessionContext stale = kept;  // its identifier is no longer in the table
    SessionContext noView = kept;
    noView.view = nullptr;
    SessionContext* const cases[] = {&stale, &noView, nullptr};
    for (SessionContext* c : cases) {
        ParameterBlock request;
        ParameterBlock reply;
        // For a stale identifier, a null view or a null context, Transact still returns true but
        // sends nothing and leaves the reply empty.
        EXPECT_TRUE(Transact(c, "ZEL_TSaveDesign", request, reply));
        EXPECT_EQ(reply.Count(), 0);
    }
    // The stale copy has a non-zero identifier, so CallNoArgs gets as far as the empty reply and
    // reports the missing status. The closed original and the null pointer give StatusNoConnection
    // instead.
    EXPECT_EQ(CallNoArgs(&stale, "ZEL_TSaveDesign"), StatusInternalParameterError);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusNoConnection);
    EXPECT_EQ(CallNoArgs(nullptr, "ZEL_TSaveDesign"), StatusNoConnection);
    EXPECT_TRUE(host_.commands().empty());
}

// A copy of a context kept after its session was closed still holds a non-zero identifier:
// the exports that make requests pass the session test, send nothing, find no status in the
// empty reply and answer 32258 with the caller's record as it was (the close calls answer
// 32105, session_test).
TEST_F(TransportTest, ExportsOnAContextNoLongerLiveSendNothingAndGive32258) {
    SessionContext& context = OpenSession();
    SessionContext stale = context;
    ASSERT_EQ(TCloseDesign(&context, "x"), StatusOk);
    host_.ClearRecords();
    NetRecord net;
    AttributeRecord attribute;
    ItemRecord item;
    // Filling the records with a known byte pattern lets the byte comparisons below detect any
    // write to them at all.
    std::memset(&net, 0x5a, sizeof net);
    std::memset(&attribute, 0x5a, sizeof attribute);
    std::memset(&item, 0x5a, sizeof item);
    item.type = ItemTypeArc;
    const std::vector<uint8_t> netBefore = Bytes(&net, sizeof net);
    const std::vector<uint8_t> attributeBefore = Bytes(&attribute, sizeof attribute);
    const std::vector<uint8_t> itemBefore = Bytes(&item, sizeof item);
    const struct {
        const char* name;
        int32_t status;
    } cases[] = {
        {"TSaveDesign", TSaveDesign(&stale)},
        {"TGetFirstNet", TGetFirstNet(&stale, &net)},
        {"TGetFirstClassToClassAttribute",
         TGetFirstClassToClassAttribute(&stale, 1, 2, &attribute)},
        {"TCopyComponent", TCopyComponent(&stale, "a", "lib", "b", "lib")},
        {"TGetFirstSelectedItem", TGetFirstSelectedItem(&stale, &item)},
        {"TDeleteItem", TDeleteItem(&stale, &item)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status, StatusInternalParameterError) << c.name;
    EXPECT_EQ(Bytes(&net, sizeof net), netBefore);
    EXPECT_EQ(Bytes(&attribute, sizeof attribute), attributeBefore);
    EXPECT_EQ(Bytes(&item, sizeof item), itemBefore);
    EXPECT_TRUE(host_.requests().empty());
    EXPECT_TRUE(host_.commands().empty());
}

TEST_F(TransportTest, MissingRequestNameIsReported) {
    SessionContext& context = OpenSession();
    testing::AssertionCapture capture;
    ParameterBlock request;
    ParameterBlock reply;
    // Return values are not checked here; only the reports are counted, and the count is
    // cumulative, going from 1 to 3.
    Transact(&context, "", request, reply);
    EXPECT_EQ(capture.count(kSourceZelDll), 1u);
    Transact(&context, nullptr, request, reply);
    EXPECT_EQ(capture.count(kSourceZelDll), 3u);  // null, and so empty
}

// A window of the calling thread whose procedure runs `onMessage` for every message.
struct ThreadWindow {
    explicit ThreadWindow(std::function<void()> onMessage)
        : window(inproc::CreateWindow("test window", 1, [onMessage](os::Window, uint32_t,
                                                                    os::WParam, os::LParam) {
              onMessage();
              return os::MessageResult{0};
          })) {}
    // The window is destroyed with the object, so posted messages cannot reach a callback whose
    // captured locals have gone out of scope.
    ~ThreadWindow() { inproc::DestroyWindow(window); }
    os::Window window;
};

TEST_F(TransportTest, PumpDispatchesOneMessageBetweenRequestAndCommand) {
    SessionContext& context = OpenSession();
    struct Seen {
        std::string nameInView;
        size_t requestsAtHost;
    };
    std::vector<Seen> seen;
    ThreadWindow window([&] {
        const auto* view = static_cast<const char*>(context.view);
        // Skips the 4-byte name length to read the name the request has already written into the
        // view.
        seen.push_back({std::string(view + 4), host_.requests().size()});
    });
    inproc::PostMessage(window.window, 0x400, 0, 0);
    inproc::PostMessage(window.window, 0x401, 0, 0);
    // Exactly one of the two posted messages is dispatched by this call. It runs after the request
    // is written to the view but before the host has recorded it, so the host count seen is 0.
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].nameInView, "ZEL_TSaveDesign");
    EXPECT_EQ(seen[0].requestsAtHost, 0u);
    EXPECT_EQ(inproc::PendingMessageCount(), 1u);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    EXPECT_EQ(seen.size(), 2u);
    // With nothing pending, the call completes without running the window procedure.
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);  // nothing pending
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TransportTest, SecondRequestInFlightIsRefusedWithTheViewUnchanged) {
    SessionContext& context = OpenSession();
    std::vector<uint8_t> before, after;
    int32_t nested = -1;
    ThreadWindow window([&] {
        const auto* view = static_cast<const uint8_t*>(context.view);
        // Snapshots the start of the view, which holds the outer request, around the nested call
        // to show that the refusal writes nothing there.
        before.assign(view, view + 64);
        nested = CallNoArgs(&context, "ZEL_TSaveComponent");
        after.assign(view, view + 64);
    });
    inproc::PostMessage(window.window, 0x400, 0, 0);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    // The nested request made from the dispatched message is refused with StatusFatalError, and
    // only the outer request reaches the host.
    EXPECT_EQ(nested, StatusFatalError);
    EXPECT_EQ(before, after);
    ASSERT_EQ(host_.requests().size(), 1u);
    EXPECT_EQ(host_.requests()[0].name, "ZEL_TSaveDesign");
}

// A responder that tries a request of its own from another thread while answering.
class CrossThreadCaller : public testing::Responder {
public:
    explicit CrossThreadCaller(SessionContext& context) : context_(context) {}
    Reply Respond(const RecordedRequest&) override {
        // Joining before returning means the other thread's call runs, and sets status, while the
        // outer request is still in flight.
        std::thread([this] { status = CallNoArgs(&context_, "ZEL_TSaveComponent"); }).join();
        return Reply::Status(0);
    }
    int32_t status = -1;

private:
    SessionContext& context_;
};

TEST_F(TransportTest, RequestFromAnotherThreadIsRefusedWhileOneIsInFlight) {
    SessionContext& context = OpenSession();
    CrossThreadCaller caller(context);
    host_.SetResponder(&caller);
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);
    // The responder is detached before the local caller is destroyed.
    host_.SetResponder(nullptr);
    EXPECT_EQ(caller.status, StatusFatalError);
    EXPECT_EQ(host_.requests().size(), 1u);
    // After the refused cross-thread call, the next request succeeds, so the refusal does not
    // leave the in-flight slot taken.
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusOk);  // the slot is free again
}

TEST_F(TransportTest, SessionClosedByTheDispatchedMessageFailsTheRequest) {
    SessionContext& context = OpenSession();
    int32_t closed = -1;
    // The close runs from the message dispatched between writing the request and sending the
    // command, so the close's own request is refused as a second one in flight.
    ThreadWindow window([&] { closed = TCloseDesign(&context, "x"); });
    inproc::PostMessage(window.window, 0x400, 0, 0);
    // The outer request finds its session gone after the dispatch, fails with StatusFatalError and
    // never reaches the host, while the context's identifier is cleared.
    EXPECT_EQ(CallNoArgs(&context, "ZEL_TSaveDesign"), StatusFatalError);
    EXPECT_EQ(closed, StatusServerError);  // its own request was refused
    EXPECT_EQ(context.sessionId, 0);
    EXPECT_TRUE(host_.requests().empty());
}

}  // namespace
}  // namespace zel
