// Protocol tests of the design object queries and of the call template behind every export.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Zel32/CallTemplate.h"
#include "cmn/RecordConversions.h"
#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

using Call = std::function<int32_t(SessionContext*, Rec)>;

// Shared by the calls and by the keys they must send, so argument and expected key cannot drift
// apart.
constexpr int32_t kRoomId = 51, kNetClassId = -1, kLayerId = 0, kNetId = 7;

// call invokes an export with its fixed key arguments. keys lists the parameters expected before
// the record, and param is the record's own identifier.
struct Query {
    const char* name;
    Call call;
    std::vector<Key> keys;
    int32_t param;
    int32_t size;  // in the caller's record and on the wire, every version
};

const std::vector<Query>& Queries() {
    // Each First/Next pair shares the record parameter and size. Only the by-key queries and the
    // First variants with a filter send keys.
    static const std::vector<Query> rows = {
        {"TGetFirstComponent", [](SessionContext* c, Rec r) { return TGetFirstComponent(c, r); }, {}, 8, 932},
        {"TGetNextComponent", [](SessionContext* c, Rec r) { return TGetNextComponent(c, r); }, {}, 8, 932},
        {"TGetFirstIncludedRoomComponent",
         [](SessionContext* c, Rec r) { return TGetFirstIncludedRoomComponent(c, kRoomId, r); },
         {Int(51, kRoomId)}, 8, 932},
        {"TGetNextIncludedRoomComponent",
         [](SessionContext* c, Rec r) { return TGetNextIncludedRoomComponent(c, r); }, {}, 8, 932},
        {"TGetFirstNet", [](SessionContext* c, Rec r) { return TGetFirstNet(c, r); }, {}, 27, 116},
        {"TGetNextNet", [](SessionContext* c, Rec r) { return TGetNextNet(c, r); }, {}, 27, 116},
        {"TGetFirstBusNet", [](SessionContext* c, Rec r) { return TGetFirstBusNet(c, "", r); },
         {Text(4, "")}, 27, 116},
        {"TGetNextBusNet", [](SessionContext* c, Rec r) { return TGetNextBusNet(c, r); }, {}, 27, 116},
        {"TGetFirstNetClassNet",
         [](SessionContext* c, Rec r) { return TGetFirstNetClassNet(c, kNetClassId, r); },
         {Int(29, kNetClassId)}, 27, 116},
        {"TGetNextNetClassNet", [](SessionContext* c, Rec r) { return TGetNextNetClassNet(c, r); }, {}, 27, 116},
        {"TGetFirstNetClass", [](SessionContext* c, Rec r) { return TGetFirstNetClass(c, r); }, {}, 28, 108},
        {"TGetNextNetClass", [](SessionContext* c, Rec r) { return TGetNextNetClass(c, r); }, {}, 28, 108},
        {"TGetFirstClassToClass", [](SessionContext* c, Rec r) { return TGetFirstClassToClass(c, r); }, {}, 5, 208},
        {"TGetNextClassToClass", [](SessionContext* c, Rec r) { return TGetNextClassToClass(c, r); }, {}, 5, 208},
        {"TGetFirstLayer", [](SessionContext* c, Rec r) { return TGetFirstLayer(c, r); }, {}, 20, 148},
        {"TGetNextLayer", [](SessionContext* c, Rec r) { return TGetNextLayer(c, r); }, {}, 20, 148},
        {"TGetFirstRoom", [](SessionContext* c, Rec r) { return TGetFirstRoom(c, r); }, {}, 50, 164},
        {"TGetNextRoom", [](SessionContext* c, Rec r) { return TGetNextRoom(c, r); }, {}, 50, 164},
        {"TGetFirstGrid", [](SessionContext* c, Rec r) { return TGetFirstGrid(c, r); }, {}, 17, 260},
        {"TGetNextGrid", [](SessionContext* c, Rec r) { return TGetNextGrid(c, r); }, {}, 17, 260},
        {"TGetFirstPattern", [](SessionContext* c, Rec r) { return TGetFirstPattern(c, r); }, {}, 38, 116},
        {"TGetNextPattern", [](SessionContext* c, Rec r) { return TGetNextPattern(c, r); }, {}, 38, 116},
        {"TGetFirstPrintJob", [](SessionContext* c, Rec r) { return TGetFirstPrintJob(c, r); }, {}, 47, 264},
        {"TGetNextPrintJob", [](SessionContext* c, Rec r) { return TGetNextPrintJob(c, r); }, {}, 47, 264},
        {"TGetClassToClassById",
         [](SessionContext* c, Rec r) { return TGetClassToClassById(c, 0, -5, r); },
         {Int(6, 0), Int(7, -5)}, 5, 208},
        {"TGetCompByRefDes", [](SessionContext* c, Rec r) { return TGetCompByRefDes(c, "U12", r); },
         {Text(49, "U12")}, 8, 932},
        {"TGetCompByType", [](SessionContext* c, Rec r) { return TGetCompByType(c, "RES", r); },
         {Text(9, "RES")}, 8, 932},
        {"TGetLayerById", [](SessionContext* c, Rec r) { return TGetLayerById(c, kLayerId, r); },
         {Int(21, kLayerId)}, 20, 148},
        {"TGetLayerByName", [](SessionContext* c, Rec r) { return TGetLayerByName(c, "Top", r); },
         {Text(22, "Top")}, 20, 148},
        {"TGetNetById", [](SessionContext* c, Rec r) { return TGetNetById(c, kNetId, r); },
         {Int(31, kNetId)}, 27, 116},
        {"TGetNetByName", [](SessionContext* c, Rec r) { return TGetNetByName(c, "GND", r); },
         {Text(32, "GND")}, 27, 116},
        {"TGetNetClassById", [](SessionContext* c, Rec r) { return TGetNetClassById(c, 3, r); },
         {Int(29, 3)}, 28, 108},
        {"TGetNetClassByName", [](SessionContext* c, Rec r) { return TGetNetClassByName(c, "Power", r); },
         {Text(30, "Power")}, 28, 108},
        {"TGetPatternByName", [](SessionContext* c, Rec r) { return TGetPatternByName(c, "DIP14", r); },
         {Text(39, "DIP14")}, 38, 116},
        {"TGetDesignInfo", [](SessionContext* c, Rec r) { return TGetDesignInfo(c, r); }, {}, 14, 856},
    };
    return rows;
}

// Caller's and wire sizes of a query in a session of the version.
int32_t CallerSize(const Query& q, int32_t version) {
    // Only design info in a V14 session differs: 752 bytes for the caller against 856 on the wire.
    // Every other query and version returns q.size, so version 15000 gives 856 for both.
    return q.param == ParamDesignInfo && version == InterfaceV14 ? 752 : q.size;
}

class DesignQueries : public SessionFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DesignQueries, SendKeysThenRecordAndReadTheRecordBack) {
    const int32_t version = GetParam();
    Open(version);
    for (const Query& q : Queries()) {
        SCOPED_TRACE(q.name);
        // True only for design info under version 14000.
        const bool converted = CallerSize(q, version) != q.size;
        // The host's reply always has the wire size, even when the caller's record is smaller.
        GuardedRecord record(static_cast<size_t>(CallerSize(q, version)));
        const std::vector<uint8_t> before = record.contents();
        const std::vector<uint8_t> replied = Pattern(static_cast<size_t>(q.size), 0x40);
        host_.script().Queue(ReplyWith(q.param, replied));

        ASSERT_EQ(q.call(&context_, Rec{record.data()}), StatusOk);

        const std::string name = std::string("ZEL_") + q.name;
        if (!converted) {
            // The record travels as it stands.
            ExpectRequest(LastRequest(), {name, KeysThen(q.keys, q.param, before)}, {&record, replied});
        } else {
            // Converted, the request is checked only by parameter sizes, since the record goes out
            // through the conversion at 856 bytes rather than as the caller's bytes.
            std::vector<ExpectedParam> params(q.keys.begin(), q.keys.end());
            params.emplace_back(q.param, q.size);
            ExpectRequest(LastRequest(), {name, params}, {&record});
            EXPECT_NE(record.contents(), before) << "read back through the conversion";
        }
    }
}

TEST_P(DesignQueries, LibraryStatusesSendNothing) {
    Open(GetParam());
    for (const Query& q : Queries()) {
        SCOPED_TRACE(q.name);
        // Runs the library-side status checks for each query at the size the caller holds in this
        // version.
        ExpectLibraryStatuses(static_cast<size_t>(CallerSize(q, GetParam())), q.call);
    }
    NetRecord net{};
    // A null name is refused before anything is sent.
    EXPECT_EQ(TGetNetByName(&context_, nullptr, &net), StatusInternalParameterError);
    // With everything null the result is still no-connection, so the session test comes before the
    // argument checks.
    EXPECT_EQ(TGetCompByRefDes(nullptr, nullptr, nullptr), StatusNoConnection) << "session first";
    EXPECT_EQ(RequestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Versions, DesignQueries, ::testing::Values(14000, 15000, 16000, 17000));

// What a reply makes of the status and of the caller's record.
struct ReplyCase {
    const char* name;
    std::function<Reply(int32_t param, int32_t size)> reply;
    int32_t status;        // standard shape
    int32_t classPair;     // class-pair shape
    bool recordReplaced;
};

// Serializes a block holding one parameter with arbitrary raw bytes, which lets a status parameter
// of the wrong width be sent.
std::vector<uint8_t> StatusBytes(int32_t id, std::vector<uint8_t> value) {
    ParameterBlock block;
    block.Add(id, value.data(), static_cast<int32_t>(value.size()));
    std::vector<uint8_t> out(static_cast<size_t>(block.SerializedSize()));
    block.Serialize(out.data(), static_cast<int32_t>(out.size()));
    return out;
}

const ReplyCase kReplyCases[] = {
    {"record returned", [](int32_t p, int32_t s) { return ReplyWith(p, Pattern(size_t(s), 9)); }, 0, 0, true},
    {"record of another length", [](int32_t p, int32_t s) { return ReplyWith(p, Pattern(size_t(s) - 4, 9)); },
     0, 0, false},
    {"status 0 without the record", [](int32_t, int32_t) { return Reply::Status(0); }, 32258, 32258, false},
    {"host status", [](int32_t p, int32_t s) { return ReplyWith(p, Pattern(size_t(s), 9), 32162); },
     32162, 32162, false},
    {"empty reply", [](int32_t, int32_t) { return RawReply(0); }, 32258, 32258, false},
    {"2-byte status", [](int32_t, int32_t) {
         // Two bytes where the status needs four.
         auto b = StatusBytes(ParamStatus, {0, 0});
         return RawReply(int32_t(b.size()), b);
     }, 32258, 32007, false},
    {"host did not answer", [](int32_t, int32_t) { return Reply::Answer(0); }, 32005, 32005, false},
    {"unparsable reply", [](int32_t, int32_t) { return RawReply(12, {5, 0, 0, 0}); }, 32005, 32005, false},
};

class CallTemplate : public SessionFixture {};

TEST_F(CallTemplate, StatusAndCopyBack) {
    Open(InterfaceV16);
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(c.name);
        {
            GuardedRecord net(sizeof(NetRecord));
            const auto before = net.contents();
            host_.script().Queue(c.reply(ParamNet, sizeof(NetRecord)));
            EXPECT_EQ(TGetFirstNet(&context_, Rec{net.data()}), c.status);
            EXPECT_EQ(net.contents() != before, c.recordReplaced);
            EXPECT_TRUE(net.guardsIntact());
        }
        {
            GuardedRecord attribute(sizeof(AttributeRecord));
            const auto before = attribute.contents();
            host_.script().Queue(c.reply(ParamAttribute, sizeof(AttributeRecord)));
            EXPECT_EQ(CallClassToClassIdsAnd<AttributeRecord>(&context_, 1, 2, Rec{attribute.data()}, ParamAttribute,
                                                      "ZEL_TGetFirstClassToClassAttribute"),
                      c.classPair);
            EXPECT_EQ(attribute.contents() != before, c.recordReplaced);
            EXPECT_TRUE(attribute.guardsIntact());
            // The class ids go out as parameters 6 and 7 before the 1212-byte attribute record.
            ExpectRequest(LastRequest(), {"ZEL_TGetFirstClassToClassAttribute",
                                          {Int(6, 1), Int(7, 2), {ParamAttribute, 1212}}});
        }
    }
}

TEST_F(CallTemplate, ClassIdsBelowOneAreRefusedBeforeTheSessionTest) {
    AttributeRecord attribute{};
    // Ids below 1 are refused even with a null session, and ids of 1 get no-connection instead, so
    // the id check comes first.
    for (auto ids : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, -3}}) {
        EXPECT_EQ(CallClassToClassIdsAnd<AttributeRecord>(nullptr, ids.first, ids.second, &attribute, ParamAttribute, "x"),
                  StatusInvalidClassToClassId);
    }
    EXPECT_EQ(CallClassToClassIdsAnd<AttributeRecord>(nullptr, 1, 1, &attribute, ParamAttribute, "x"), StatusNoConnection);
}

TEST_F(CallTemplate, ServerTerminatedEndsTheSession) {
    Open(InterfaceV16);
    NetRecord net{};
    host_.script().Queue(Reply::Status(StatusServerTerminated));
    EXPECT_EQ(TGetNextNet(&context_, &net), StatusServerTerminated);
    // The terminated status clears the session id. The next call then fails locally with
    // no-connection and sends no request.
    EXPECT_EQ(context_.sessionId, 0);
    const size_t sent = RequestCount();
    EXPECT_EQ(TGetNextNet(&context_, &net), StatusNoConnection);
    EXPECT_EQ(RequestCount(), sent);
}

TEST_F(CallTemplate, ConvertedRecordIsReadBackOnlyAtItsCurrentLength) {
    Open(InterfaceV14);
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(c.name);
        GuardedRecord info(sizeof(DesignInfoRecordV14));
        const auto before = info.contents();
        // The reply carries the full 856-byte record while the caller owns only 752 bytes. Intact
        // guards show the copy back goes through the conversion at the older size.
        host_.script().Queue(c.reply(ParamDesignInfo, sizeof(DesignInfoRecord)));
        EXPECT_EQ(TGetDesignInfo(&context_, info.data()), c.status);
        ExpectRequest(LastRequest(), {"ZEL_TGetDesignInfo", {{ParamDesignInfo, 856}}});
        EXPECT_EQ(info.contents() != before, c.recordReplaced);
        EXPECT_TRUE(info.guardsIntact());
    }
}

// The rule looks at the version and the identifier alone, never at the instance.
TEST_F(CallTemplate, ConversionFollowsVersionAndIdentifier) {
    Open(InterfaceV14);
    PadRecord pad;
    std::memset(&pad, 0x2C, sizeof pad);
    PadRecord expected;
    // Conversion is chosen from the V14 session and ParamPad alone. The PadRecord buffer is
    // therefore read as a PadRecordV14 and converted up, and the expected bytes are built the same
    // way.
    PadFromV14(*reinterpret_cast<const PadRecordV14*>(&pad), expected);
    EXPECT_EQ(CallRecord(&context_, &pad, ParamPad, "ZEL_TPlacePad"), StatusInternalParameterError);
    const auto& sent = LastRequest().parameters.back().value;
    ASSERT_EQ(sent.size(), sizeof(PadRecord));
    EXPECT_EQ(std::memcmp(sent.data(), &expected, sizeof expected), 0);

    PointRecordV14 point{};
    EXPECT_EQ(CallIdAnd(&context_, 4, ParamPolyId, &point, ParamPolyPoint, "ZEL_TGetFirstPolyPoint"),
              StatusInternalParameterError);
    ExpectRequest(LastRequest(), {"ZEL_TGetFirstPolyPoint", {Int(ParamPolyId, 4), {ParamPolyPoint, 300}}});

    Open(InterfaceV15);
    PadRecordV15 pad15{};
    // In a V15 session the same identifier goes out unconverted, at the 480 bytes the test expects
    // for a PadRecordV15.
    CallRecord(&context_, &pad15, ParamPad, "ZEL_TPlacePad");
    ExpectRequest(LastRequest(), {"ZEL_TPlacePad", {{ParamPad, 480}}});
}

int32_t ViewInt(const std::vector<uint8_t>& raw, size_t offset) {
    // memcpy reads a word at any byte offset, so unaligned offsets such as 22 work.
    int32_t v = 0;
    std::memcpy(&v, raw.data() + offset, 4);
    return v;
}

TEST_F(CallTemplate, RequestBytesInTheView) {
    Open(InterfaceV16);
    NetRecord net{};
    TGetNetByName(&context_, "GND", &net);
    const auto& byName = LastRequest().raw;
    // The first word is the name length with its NUL: 17 characters plus 1 gives 18. The name then
    // fills offsets 4 to 21.
    EXPECT_EQ(ViewInt(byName, 0), 18);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(byName.data()) + 4), "ZEL_TGetNetByName");
    // Next comes the byte length of the parameter section, counting its count word. That is 4 + (8
    // + 4 for "GND") + (8 + 116) = 140, followed by a count of 2.
    EXPECT_EQ(ViewInt(byName, 22), 140);
    EXPECT_EQ(ViewInt(byName, 26), 2);

    TGetNextNet(&context_, &net);
    const auto& next = LastRequest().raw;
    // The name is 15 characters plus 1, so the length word sits at 20. It holds 4 + 8 + 116 = 128,
    // followed by one parameter, the net record.
    EXPECT_EQ(ViewInt(next, 0), 16);
    EXPECT_EQ(ViewInt(next, 20), 128);
    EXPECT_EQ(ViewInt(next, 24), 1);
    EXPECT_EQ(ViewInt(next, 28), ParamNet);
    EXPECT_EQ(ViewInt(next, 32), 116);
}

TEST_F(CallTemplate, KeysAreNeverWritten) {
    Open(InterfaceV16);
    // A writable array, so the check would show any write the library made into a key buffer.
    char name[] = "VCC";
    NetRecord net{};
    host_.script().Queue(ReplyWith(ParamNet, Pattern(sizeof net, 1)));
    EXPECT_EQ(TGetNetByName(&context_, name, &net), StatusOk);
    EXPECT_STREQ(name, "VCC");
}

}  // namespace
}  // namespace zel::testing
