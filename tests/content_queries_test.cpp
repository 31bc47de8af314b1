// Protocol tests of the component, symbol, attribute, layer-rule, point, style and shape
// queries: every export a row, checked in one loop per interface version.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cmn/RecordConversions.h"
#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

using Bytes = std::vector<uint8_t>;

using Call = std::function<int32_t(SessionContext*, Rec)>;
// Wraps an expression in a captureless lambda of the Call shape, with the session as c and the
// caller's record as r.
#define CALL(...) [](SessionContext* c, Rec r) { return __VA_ARGS__; }

// Bytes of the caller's record and on the wire, for 14000, 15000 and any other session.
struct Layout {
    // Indexed by LayoutIndex: 0 for a 14000 session, 1 for 15000, 2 for any other version.
    int32_t caller[3];
    int32_t wire[3];
};
// A record of n bytes in every version, sent and read back with no conversion.
constexpr Layout Fixed(int32_t n) { return {{n, n, n}, {n, n, n}}; }
// A component pad is converted only at 14000, where the caller's 380 bytes become 484 on the wire;
// a 15000 caller passes 480 bytes and the wire carries 480.
constexpr Layout kCompPad{{380, 480, 484}, {484, 480, 484}};
// Unlike the component pad, a 15000 graphic pad already has the 484 wire bytes.
constexpr Layout kGraphicPad{{380, 484, 484}, {484, 484, 484}};
constexpr Layout kPin{{396, 496, 496}, {496, 496, 496}};
// Points differ in size by version but never between caller and wire, so no row of this kind is
// converted.
constexpr Layout kPoint{{300, 304, 320}, {300, 304, 320}};
// A 14000 shape of 40 bytes becomes 44 on the wire; later versions pass 44 directly.
constexpr Layout kShape{{40, 44, 44}, {44, 44, 44}};

// 16000 and 17000 both fall to index 2 and share its layouts.
int LayoutIndex(int32_t version) { return version == 14000 ? 0 : version == 15000 ? 1 : 2; }

// Key values sent before the record; they include -1 and 0 to show that such ids travel unchanged.
const char* const kRefDes = "U7";
const char* const kGraphicName = "Normal";
constexpr int32_t kPartNumber = 2, kOrientation = -90, kLayerId = 3, kNetId = 7, kNetClassId = -1,
                  kRoomId = 0, kPolyId = 12, kStyleId = 5, kFirstClass = 2, kSecondClass = 3;

// One row per export: the call, the keys expected ahead of the record, the record's parameter id
// and its sizes per version.
struct Query {
    const char* name;
    Call call;
    std::vector<Key> keys;
    int32_t param;
    Layout layout;
};

const std::vector<Query>& Queries() {
    // Built once on first use and shared by every test and by Find.
    static const std::vector<Query> rows = {
        // Symbols.
        {"TGetCompSymbolByRefDes", CALL(TGetCompSymbolByRefDes(c, kRefDes, r)), {Text(49, kRefDes)}, 55, Fixed(456)},
        {"TGetCompSymbolByPartNumber", CALL(TGetCompSymbolByPartNumber(c, kRefDes, kPartNumber, r)),
         {Text(49, kRefDes), Int(37, kPartNumber)}, 55, Fixed(456)},
        {"TGetFirstCompSymbol", CALL(TGetFirstCompSymbol(c, kRefDes, r)), {Text(49, kRefDes)}, 55, Fixed(456)},
        {"TGetNextCompSymbol", CALL(TGetNextCompSymbol(c, r)), {}, 55, Fixed(456)},
        {"TGetSymbolByName", CALL(TGetSymbolByName(c, "", r)), {Text(56, "")}, 55, Fixed(456)},
        {"TGetFirstSymbol", CALL(TGetFirstSymbol(c, r)), {}, 55, Fixed(456)},
        {"TGetNextSymbol", CALL(TGetNextSymbol(c, r)), {}, 55, Fixed(456)},
        // Component graphics, their pads and attributes.
        {"TGetFirstCompGraphic", CALL(TGetFirstCompGraphic(c, kRefDes, r)), {Text(49, kRefDes)}, 72, Fixed(112)},
        {"TGetNextCompGraphic", CALL(TGetNextCompGraphic(c, r)), {}, 72, Fixed(112)},
        {"TGetCompGraphicByOrientation", CALL(TGetCompGraphicByOrientation(c, kRefDes, kOrientation, r)),
         {Text(49, kRefDes), Int(74, kOrientation)}, 72, Fixed(112)},
        {"TGetFirstCompGraphicPad", CALL(TGetFirstCompGraphicPad(c, kRefDes, kGraphicName, r)),
         {Text(49, kRefDes), Text(73, kGraphicName)}, 34, kGraphicPad},
        {"TGetNextCompGraphicPad", CALL(TGetNextCompGraphicPad(c, r)), {}, 34, kGraphicPad},
        {"TGetFirstCompGraphicAttribute", CALL(TGetFirstCompGraphicAttribute(c, kRefDes, kGraphicName, r)),
         {Text(49, kRefDes), Text(73, kGraphicName)}, 2, Fixed(1212)},
        {"TGetNextCompGraphicAttribute", CALL(TGetNextCompGraphicAttribute(c, r)), {}, 2, Fixed(1212)},
        // Attributes of a component and of its symbol.
        {"TGetFirstCompAttribute", CALL(TGetFirstCompAttribute(c, kRefDes, r)), {Text(49, kRefDes)}, 2, Fixed(1212)},
        {"TGetNextCompAttribute", CALL(TGetNextCompAttribute(c, r)), {}, 2, Fixed(1212)},
        {"TGetFirstSymAttribute", CALL(TGetFirstSymAttribute(c, kRefDes, r)), {Text(49, kRefDes)}, 2, Fixed(1212)},
        {"TGetNextSymAttribute", CALL(TGetNextSymAttribute(c, r)), {}, 2, Fixed(1212)},
        // Pads and pins of a component, pins of its symbol.
        {"TGetFirstCompPad", CALL(TGetFirstCompPad(c, kRefDes, r)), {Text(49, kRefDes)}, 34, kCompPad},
        {"TGetNextCompPad", CALL(TGetNextCompPad(c, r)), {}, 34, kCompPad},
        {"TGetFirstCompPin", CALL(TGetFirstCompPin(c, kRefDes, r)), {Text(49, kRefDes)}, 40, kPin},
        {"TGetNextCompPin", CALL(TGetNextCompPin(c, r)), {}, 40, kPin},
        {"TGetFirstSymbolPin", CALL(TGetFirstSymbolPin(c, kRefDes, r)), {Text(49, kRefDes)}, 40, kPin},
        {"TGetNextSymbolPin", CALL(TGetNextSymbolPin(c, r)), {}, 40, kPin},

        // Attributes.
        {"TGetFirstDesignAttribute", CALL(TGetFirstDesignAttribute(c, r)), {}, 2, Fixed(1212)},
        {"TGetNextDesignAttribute", CALL(TGetNextDesignAttribute(c, r)), {}, 2, Fixed(1212)},
        {"TGetFirstLayerAttribute", CALL(TGetFirstLayerAttribute(c, kLayerId, r)), {Int(21, kLayerId)}, 2, Fixed(1212)},
        {"TGetNextLayerAttribute", CALL(TGetNextLayerAttribute(c, r)), {}, 2, Fixed(1212)},
        {"TGetFirstNetAttribute", CALL(TGetFirstNetAttribute(c, kNetId, r)), {Int(31, kNetId)}, 2, Fixed(1212)},
        {"TGetNextNetAttribute", CALL(TGetNextNetAttribute(c, r)), {}, 2, Fixed(1212)},
        {"TGetFirstNetClassAttribute", CALL(TGetFirstNetClassAttribute(c, kNetClassId, r)),
         {Int(29, kNetClassId)}, 2, Fixed(1212)},
        {"TGetNextNetClassAttribute", CALL(TGetNextNetClassAttribute(c, r)), {}, 2, Fixed(1212)},
        {"TGetFirstRoomAttribute", CALL(TGetFirstRoomAttribute(c, kRoomId, r)), {Int(51, kRoomId)}, 2, Fixed(1212)},
        {"TGetNextRoomAttribute", CALL(TGetNextRoomAttribute(c, r)), {}, 2, Fixed(1212)},
        {"TGetFirstClassToClassAttribute", CALL(TGetFirstClassToClassAttribute(c, kFirstClass, kSecondClass, r)),
         {Int(6, kFirstClass), Int(7, kSecondClass)}, 2, Fixed(1212)},
        {"TGetNextClassToClassAttribute", CALL(TGetNextClassToClassAttribute(c, r)), {}, 2, Fixed(1212)},
        // Layer rules.
        {"TGetFirstNetLayerRule", CALL(TGetFirstNetLayerRule(c, kNetId, "Top", r)),
         {Int(31, kNetId), Text(22, "Top")}, 2, Fixed(1212)},
        {"TGetNextNetLayerRule", CALL(TGetNextNetLayerRule(c, r)), {}, 2, Fixed(1212)},
        {"TGetFirstNetClassLayerRule", CALL(TGetFirstNetClassLayerRule(c, kNetClassId, "", r)),
         {Int(29, kNetClassId), Text(22, "")}, 2, Fixed(1212)},
        {"TGetNextNetClassLayerRule", CALL(TGetNextNetClassLayerRule(c, r)), {}, 2, Fixed(1212)},
        // No class-id test here: 0 and a negative id travel.
        {"TGetFirstClassToClassLayerRule", CALL(TGetFirstClassToClassLayerRule(c, 0, -4, "Bottom", r)),
         {Int(6, 0), Int(7, -4), Text(22, "Bottom")}, 2, Fixed(1212)},
        {"TGetNextClassToClassLayerRule", CALL(TGetNextClassToClassLayerRule(c, r)), {}, 2, Fixed(1212)},
        // Layers of layer rules.
        {"TGetFirstNetLayerRuleLayerName", CALL(TGetFirstNetLayerRuleLayerName(c, kNetId, r)),
         {Int(31, kNetId)}, 20, Fixed(148)},
        {"TGetNextNetLayerRuleLayerName", CALL(TGetNextNetLayerRuleLayerName(c, r)), {}, 20, Fixed(148)},
        {"TGetFirstNetClassLayerRuleLayerName", CALL(TGetFirstNetClassLayerRuleLayerName(c, kNetClassId, r)),
         {Int(29, kNetClassId)}, 20, Fixed(148)},
        {"TGetNextNetClassLayerRuleLayerName", CALL(TGetNextNetClassLayerRuleLayerName(c, r)), {}, 20, Fixed(148)},
        {"TGetFirstClassToClassLayerRuleLayerName",
         CALL(TGetFirstClassToClassLayerRuleLayerName(c, kFirstClass, kSecondClass, r)),
         {Int(6, kFirstClass), Int(7, kSecondClass)}, 20, Fixed(148)},
        {"TGetNextClassToClassLayerRuleLayerName", CALL(TGetNextClassToClassLayerRuleLayerName(c, r)), {}, 20,
         Fixed(148)},
        // Points: unconverted under 44 and 52, also in a 14000 session.
        {"TGetFirstPolyPoint", CALL(TGetFirstPolyPoint(c, kPolyId, r)), {Int(43, kPolyId)}, 44, kPoint},
        {"TGetNextPolyPoint", CALL(TGetNextPolyPoint(c, r)), {}, 44, kPoint},
        {"TGetFirstPolyPadPoint", CALL(TGetFirstPolyPadPoint(c, kStyleId, kLayerId, r)),
         {Int(54, kStyleId), Int(21, kLayerId)}, 44, kPoint},
        {"TGetNextPolyPadPoint", CALL(TGetNextPolyPadPoint(c, r)), {}, 44, kPoint},
        {"TGetFirstRoomPoint", CALL(TGetFirstRoomPoint(c, kRoomId, r)), {Int(51, kRoomId)}, 52, kPoint},
        {"TGetNextRoomPoint", CALL(TGetNextRoomPoint(c, r)), {}, 52, kPoint},
        // Styles and shapes.
        {"TGetPadStyle", CALL(TGetPadStyle(c, kStyleId, r)), {Int(54, kStyleId)}, 36, Fixed(136)},
        {"TGetViaStyle", CALL(TGetViaStyle(c, kStyleId, r)), {Int(54, kStyleId)}, 36, Fixed(136)},
        {"TGetTextStyle", CALL(TGetTextStyle(c, kStyleId, r)), {Int(54, kStyleId)}, 59, Fixed(224)},
        {"TGetPadShapeByLayer", CALL(TGetPadShapeByLayer(c, kStyleId, kLayerId, r)),
         {Int(54, kStyleId), Int(21, kLayerId)}, 35, kShape},
        {"TGetViaShapeByLayer", CALL(TGetViaShapeByLayer(c, kStyleId, kLayerId, r)),
         {Int(54, kStyleId), Int(21, kLayerId)}, 35, kShape},
    };
    return rows;
}

// Throws logic_error on an unknown name, so a misspelt group entry fails the test instead of going
// unnoticed.
const Query& Find(const std::string& name) {
    const auto& rows = Queries();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Query& q) { return name == q.name; });
    if (it == rows.end()) throw std::logic_error("no row " + name);
    return *it;
}

// The two rows whose exports check class ids; in these alone a 2-byte status yields
// StatusClientError instead of StatusInternalParameterError.
bool IsClassPair(const Query& q) {
    return q.name == std::string("TGetFirstClassToClassAttribute") ||
           q.name == std::string("TGetFirstClassToClassLayerRuleLayerName");
}

// Copies in into a Source, runs the conversion and returns the Target's bytes; in must hold at
// least sizeof(Source) bytes, and nothing checks it.
template <typename Source, typename Target>
Bytes Convert(const Bytes& in, void (*convert)(const Source&, Target&)) {
    Source source;
    std::memcpy(&source, in.data(), sizeof source);
    Target target;
    convert(source, target);
    Bytes out(sizeof target);
    std::memcpy(out.data(), &target, sizeof target);
    return out;
}

// What a 14000 record becomes on the wire, and what a wire record becomes for the caller.
Bytes ToWire14(int32_t param, const Bytes& caller) {
    // Anything other than a pad or a pin is treated as a pad or via shape, which is enough because
    // the pad, pin and shape layouts are the only ones whose caller and wire sizes differ.
    if (param == ParamPad) return Convert(caller, PadFromV14);
    if (param == ParamPin) return Convert(caller, PinFromV14);
    return Convert(caller, PadViaShapeFromV14);
}
// The reverse direction, wire record to the caller's 14000 layout, for the same three kinds.
Bytes FromWire14(int32_t param, const Bytes& wire) {
    if (param == ParamPad) return Convert(wire, PadToV14);
    if (param == ParamPin) return Convert(wire, PinToV14);
    return Convert(wire, PadViaShapeToV14);
}

class ContentQueries : public SessionFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    // CallerSize and WireSize pick the column of the row's layout that matches this test's
    // version.
    int32_t CallerSize(const Query& q) const { return q.layout.caller[LayoutIndex(GetParam())]; }
    int32_t WireSize(const Query& q) const { return q.layout.wire[LayoutIndex(GetParam())]; }
};

TEST_P(ContentQueries, SendKeysThenRecordAndReadTheRecordBack) {
    Open(GetParam());
    for (const Query& q : Queries()) {
        SCOPED_TRACE(q.name);
        // Conversion is expected exactly where the two sizes differ, e.g. a 14000 component pad:
        // 380 against 484.
        const bool converted = CallerSize(q) != WireSize(q);
        GuardedRecord record(static_cast<size_t>(CallerSize(q)));
        // The record's starting bytes are what the request must carry after the keys.
        const Bytes before = record.contents();
        // The reply is a pattern of the wire size, distinct from the record sent, so a missing
        // read-back shows.
        const Bytes replied = Pattern(static_cast<size_t>(WireSize(q)), 0x40);
        host_.script().Queue(ReplyWith(q.param, replied));

        // Rec wraps the raw buffer so one Call signature fits every record type.
        ASSERT_EQ(q.call(&context_, Rec{record.data()}), StatusOk);

        // A false result ends the test at the first failing row, so one mismatch is not repeated
        // across the whole table.
        if (!ExpectRequest(LastRequest(),
                           {std::string("ZEL_") + q.name,
                            KeysThen(q.keys, q.param, converted ? ToWire14(q.param, before) : before)},
                           {&record, converted ? FromWire14(q.param, replied) : replied}))
            return;
    }
}

// Replies that leave the caller's record as it was, with the status each one gives.
TEST_P(ContentQueries, RepliesThatLeaveTheRecord) {
    Open(GetParam());
    for (const Query& q : Queries()) {
        SCOPED_TRACE(q.name);
        const size_t wire = static_cast<size_t>(WireSize(q));
        ParameterBlock shortStatus;
        // A status parameter of two bytes instead of four.
        shortStatus.Add(ParamStatus, "\0\0", 2);
        const struct {
            const char* what;
            Reply reply;
            int32_t status;
        } cases[] = {
            {"host status", ReplyWith(q.param, Pattern(wire, 9), StatusEndOfItems), StatusEndOfItems},
            {"status 0 without the record", Reply::Status(StatusOk), StatusInternalParameterError},
            {"record of another length", ReplyWith(q.param, Pattern(wire + 20, 9)), StatusOk},
            {"2-byte status", Reply::Block(shortStatus),
             IsClassPair(q) ? StatusClientError : StatusInternalParameterError},
            {"empty reply", RawReply(0), StatusInternalParameterError},
        };
        // Every case must leave the caller's record and its guards as they were, including a
        // record 20 bytes too long, which still returns StatusOk but is not copied.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            GuardedRecord record(static_cast<size_t>(CallerSize(q)));
            const Bytes before = record.contents();
            host_.script().Queue(c.reply);
            EXPECT_EQ(q.call(&context_, Rec{record.data()}), c.status);
            EXPECT_EQ(record.contents(), before);
            EXPECT_TRUE(record.guardsIntact());
        }
    }
}

TEST_P(ContentQueries, LibraryStatusesSendNothing) {
    Open(GetParam());
    for (const Query& q : Queries()) {
        SCOPED_TRACE(q.name);
        // The library's own refusals must be decided without a request for every row, checked by
        // the zero count after the loop.
        ExpectLibraryStatuses(static_cast<size_t>(CallerSize(q)), q.call);
    }
    EXPECT_EQ(RequestCount(), 0u);
}

// Requests that the host tells apart by their names alone.
TEST_P(ContentQueries, RequestsThatDifferOnlyInTheName) {
    // In each group the exports send identical parameters, so only the request name tells them
    // apart; every member is compared with the first member's recorded parameters.
    std::vector<std::vector<std::string>> groups = {
        {"TGetCompSymbolByRefDes", "TGetFirstCompSymbol"},
        {"TGetFirstCompAttribute", "TGetFirstSymAttribute"},
        {"TGetFirstSymbol", "TGetNextSymbol", "TGetNextCompSymbol"},
        {"TGetNextCompAttribute", "TGetNextSymAttribute", "TGetNextCompGraphicAttribute"},
        {"TGetNextCompPin", "TGetNextSymbolPin"},
        {"TGetFirstDesignAttribute", "TGetNextDesignAttribute"},
        {"TGetPadStyle", "TGetViaStyle"},
        {"TGetPadShapeByLayer", "TGetViaShapeByLayer"},
        {"TGetNextPolyPoint", "TGetNextPolyPadPoint"},
    };
    // A 15000 session sends a 480-byte pad in the one, a 484-byte pad in the other.
    if (GetParam() != InterfaceV15) groups.push_back({"TGetNextCompPad", "TGetNextCompGraphicPad"});
    Open(GetParam());
    for (const auto& group : groups) {
        SCOPED_TRACE(group.front());
        // Filled from the first member's recorded request, then reused as the expectation for the
        // rest.
        std::optional<std::vector<ExpectedParam>> first;  // the group's first request's
        for (const std::string& name : group) {
            SCOPED_TRACE(name);
            const Query& q = Find(name);
            GuardedRecord record(static_cast<size_t>(CallerSize(q)));
            // Only the request matters here; the returned status is not checked.
            host_.script().Queue(Reply::Status(StatusEndOfItems));
            q.call(&context_, Rec{record.data()});
            const RecordedRequest& request = LastRequest();
            if (!first) {
                first.emplace();
                for (const RecordedParameter& p : request.parameters) first->emplace_back(p.id, p.value);
            }
            ExpectRequest(request, {"ZEL_" + name, *first});
        }
    }
}

// 17000 is neither 14000 nor 15000, so it runs on the same layouts as 16000.
INSTANTIATE_TEST_SUITE_P(Versions, ContentQueries, ::testing::Values(14000, 15000, 16000, 17000));

class ContentQueryCases : public SessionFixture {};

// The class-id test comes before the session test, and belongs to two exports only.
TEST_F(ContentQueryCases, ClassIdsBelowOneAreRefusedBeforeTheSession) {
    AttributeRecord attribute{};
    LayerRecord layer{};
    // Each pair has at least one id below one; the two class-checking exports refuse with
    // StatusInvalidClassToClassId even with a null context, while the class-to-class layer rule
    // has no such check and reports StatusNoConnection.
    for (auto ids : {std::pair{0, 1}, std::pair{1, -2}, std::pair{-1, 0}}) {
        EXPECT_EQ(TGetFirstClassToClassAttribute(nullptr, ids.first, ids.second, &attribute),
                  StatusInvalidClassToClassId);
        EXPECT_EQ(TGetFirstClassToClassLayerRuleLayerName(nullptr, ids.first, ids.second, &layer),
                  StatusInvalidClassToClassId);
        EXPECT_EQ(TGetFirstClassToClassLayerRule(nullptr, ids.first, ids.second, "Top", &attribute),
                  StatusNoConnection);
    }
    // With both ids at 1 the class check passes and the null context is caught next.
    EXPECT_EQ(TGetFirstClassToClassAttribute(nullptr, 1, 1, &attribute), StatusNoConnection);
    EXPECT_EQ(TGetFirstClassToClassLayerRuleLayerName(nullptr, 1, 1, &layer), StatusNoConnection);

    Open(InterfaceV16);
    // In a live session too, an id of 0 is refused without a request.
    EXPECT_EQ(TGetFirstClassToClassAttribute(&context_, 0, 5, &attribute), StatusInvalidClassToClassId);
    EXPECT_EQ(RequestCount(), 0u);
}

// In a 14000 session the shape travels as eleven words, the last 0, and comes back as ten.
TEST_F(ContentQueryCases, ShapeOfA14000SessionTravelsInTheCurrentLayout) {
    Open(InterfaceV14);
    PadViaShapeRecordV14 shape;
    // Ten distinct words, 100 to 109, so each word's place on the wire can be checked.
    for (int32_t i = 0; i < 10; ++i) reinterpret_cast<int32_t*>(&shape)[i] = 100 + i;
    int32_t answer[11];
    // The host answers eleven words, -1 to -11; only the first ten fit the caller's record.
    for (int32_t i = 0; i < 11; ++i) answer[i] = -1 - i;
    host_.script().Queue(ReplyWith(ParamPadViaShape, Bytes(reinterpret_cast<uint8_t*>(answer),
                                                           reinterpret_cast<uint8_t*>(answer + 11))));

    ASSERT_EQ(TGetViaShapeByLayer(&context_, 8, 1, &shape), StatusOk);

    // The record is the last parameter, after the style and layer keys.
    const Bytes& sent = LastRequest().parameters.back().value;
    ASSERT_EQ(sent.size(), 44u);
    int32_t words[11];
    std::memcpy(words, sent.data(), 44);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(words[i], 100 + i);
    EXPECT_EQ(words[10], 0);
    // The caller's 40 bytes must equal the first ten answered words, the eleventh dropped.
    EXPECT_EQ(std::memcmp(&shape, answer, sizeof shape), 0);
}

// A 14000 point reaches the caller only when the host answers it in 300 bytes.
TEST_F(ContentQueryCases, PointOfA14000SessionIsReadBackOnlyAt300Bytes) {
    Open(InterfaceV14);
    GuardedRecord point(sizeof(PointRecordV14));
    const Bytes before = point.contents();
    // The host answers with sizeof(PointRecord) bytes instead of the 300 that a 14000 point needs.
    host_.script().Queue(ReplyWith(ParamRoomPoint, Pattern(sizeof(PointRecord), 3)));
    // The call still returns StatusOk, yet the record and its guards stay untouched.
    EXPECT_EQ(TGetNextRoomPoint(&context_, point.data()), StatusOk);
    EXPECT_EQ(point.contents(), before);
    EXPECT_TRUE(point.guardsIntact());
}

TEST_F(ContentQueryCases, LayerNameTooLongForTheViewFailsTheTransport) {
    Open(InterfaceV16);
    // A name of kViewSize bytes, together with the rest of the request, cannot fit in the view, so
    // the transport fails and the call returns StatusFatalError.
    const std::string name(StandInHost::kViewSize, 'L');
    AttributeRecord attribute{};
    EXPECT_EQ(TGetFirstNetLayerRule(&context_, 1, name.c_str(), &attribute), StatusFatalError);
}

}  // namespace
}  // namespace zel::testing
