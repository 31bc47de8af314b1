// Protocol tests of the keyed record calls: attributes, layer rules and members of an owner
// named by keys that travel before the record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

using Call = std::function<int32_t(SessionContext*, Rec)>;

// One row per keyed call. name labels the trace and, with the prefix "ZEL_", is the expected
// request name. call binds fixed key arguments. keys lists the parameters expected before the
// record, in order. param is the identifier the record travels under.
struct Keyed {
    const char* name;
    Call call;
    std::vector<Key> keys;
    int32_t param;
    int32_t size;  // one layout in every version, never converted
};

// Byte sizes of the three record kinds. Each row's GuardedRecord and its scripted reply have
// exactly this many bytes.
constexpr int32_t kAttribute = 1212, kNet = 116, kComponent = 932;

// A function-local static, built on first use and shared by both suites. Keys follow argument
// order, not value: TDeleteClassToClassAttribute(c, 9, 3) must send Int(6, 9) and then Int(7, 3).
// An empty layer text is still sent as a key, and TAddDesignAttribute sends the record alone.
const std::vector<Keyed>& KeyedRows() {
    static const std::vector<Keyed> rows = {
        {"TAddClassToClassAttribute",
         [](SessionContext* c, Rec r) { return TAddClassToClassAttribute(c, 3, 9, r); },
         {Int(6, 3), Int(7, 9)}, 2, kAttribute},
        {"TDeleteClassToClassAttribute",
         [](SessionContext* c, Rec r) { return TDeleteClassToClassAttribute(c, 9, 3, r); },
         {Int(6, 9), Int(7, 3)}, 2, kAttribute},
        {"TModifyClassToClassAttribute",
         [](SessionContext* c, Rec r) { return TModifyClassToClassAttribute(c, 4, 5, r); },
         {Int(6, 4), Int(7, 5)}, 2, kAttribute},
        {"TAddClassToClassLayerRule",
         [](SessionContext* c, Rec r) { return TAddClassToClassLayerRule(c, 1, 2, "Top", r); },
         {Int(6, 1), Int(7, 2), Text(22, "Top")}, 2, kAttribute},
        {"TDeleteClassToClassLayerRule",
         [](SessionContext* c, Rec r) { return TDeleteClassToClassLayerRule(c, 2, 1, "Inner 2", r); },
         {Int(6, 2), Int(7, 1), Text(22, "Inner 2")}, 2, kAttribute},
        {"TModifyClassToClassLayerRule",
         [](SessionContext* c, Rec r) { return TModifyClassToClassLayerRule(c, 7, 8, "Bottom", r); },
         {Int(6, 7), Int(7, 8), Text(22, "Bottom")}, 2, kAttribute},
        {"TAddLayerAttribute", [](SessionContext* c, Rec r) { return TAddLayerAttribute(c, 0, r); },
         {Int(21, 0)}, 2, kAttribute},
        {"TDeleteLayerAttribute", [](SessionContext* c, Rec r) { return TDeleteLayerAttribute(c, 12, r); },
         {Int(21, 12)}, 2, kAttribute},
        {"TModifyLayerAttribute", [](SessionContext* c, Rec r) { return TModifyLayerAttribute(c, -1, r); },
         {Int(21, -1)}, 2, kAttribute},
        {"TAddNetAttribute", [](SessionContext* c, Rec r) { return TAddNetAttribute(c, 77, r); },
         {Int(31, 77)}, 2, kAttribute},
        {"TDeleteNetAttribute", [](SessionContext* c, Rec r) { return TDeleteNetAttribute(c, 78, r); },
         {Int(31, 78)}, 2, kAttribute},
        {"TModifyNetAttribute", [](SessionContext* c, Rec r) { return TModifyNetAttribute(c, 79, r); },
         {Int(31, 79)}, 2, kAttribute},
        {"TAddNetClassAttribute", [](SessionContext* c, Rec r) { return TAddNetClassAttribute(c, 5, r); },
         {Int(29, 5)}, 2, kAttribute},
        {"TDeleteNetClassAttribute",
         [](SessionContext* c, Rec r) { return TDeleteNetClassAttribute(c, 6, r); },
         {Int(29, 6)}, 2, kAttribute},
        {"TModifyNetClassAttribute",
         [](SessionContext* c, Rec r) { return TModifyNetClassAttribute(c, 7, r); },
         {Int(29, 7)}, 2, kAttribute},
        {"TAddRoomAttribute", [](SessionContext* c, Rec r) { return TAddRoomAttribute(c, 40, r); },
         {Int(51, 40)}, 2, kAttribute},
        {"TDeleteRoomAttribute", [](SessionContext* c, Rec r) { return TDeleteRoomAttribute(c, 41, r); },
         {Int(51, 41)}, 2, kAttribute},
        {"TModifyRoomAttribute", [](SessionContext* c, Rec r) { return TModifyRoomAttribute(c, 42, r); },
         {Int(51, 42)}, 2, kAttribute},
        {"TAddNetLayerRule", [](SessionContext* c, Rec r) { return TAddNetLayerRule(c, 77, "", r); },
         {Int(31, 77), Text(22, "")}, 2, kAttribute},
        {"TDeleteNetLayerRule",
         [](SessionContext* c, Rec r) { return TDeleteNetLayerRule(c, 78, "Top", r); },
         {Int(31, 78), Text(22, "Top")}, 2, kAttribute},
        {"TModifyNetLayerRule",
         [](SessionContext* c, Rec r) { return TModifyNetLayerRule(c, 79, "Bottom", r); },
         {Int(31, 79), Text(22, "Bottom")}, 2, kAttribute},
        {"TAddNetClassLayerRule",
         [](SessionContext* c, Rec r) { return TAddNetClassLayerRule(c, 5, "Top", r); },
         {Int(29, 5), Text(22, "Top")}, 2, kAttribute},
        {"TDeleteNetClassLayerRule",
         [](SessionContext* c, Rec r) { return TDeleteNetClassLayerRule(c, 6, "Inner 1", r); },
         {Int(29, 6), Text(22, "Inner 1")}, 2, kAttribute},
        {"TModifyNetClassLayerRule",
         [](SessionContext* c, Rec r) { return TModifyNetClassLayerRule(c, 7, "Bottom", r); },
         {Int(29, 7), Text(22, "Bottom")}, 2, kAttribute},
        {"TAddNetClassNet", [](SessionContext* c, Rec r) { return TAddNetClassNet(c, 5, r); },
         {Int(29, 5)}, 27, kNet},
        {"TDeleteNetClassNet", [](SessionContext* c, Rec r) { return TDeleteNetClassNet(c, 6, r); },
         {Int(29, 6)}, 27, kNet},
        {"TAddIncludedRoomComponent",
         [](SessionContext* c, Rec r) { return TAddIncludedRoomComponent(c, 40, r); },
         {Int(51, 40)}, 8, kComponent},
        {"TDeleteIncludedRoomComponent",
         [](SessionContext* c, Rec r) { return TDeleteIncludedRoomComponent(c, 41, r); },
         {Int(51, 41)}, 8, kComponent},
        {"TAddCompAttribute", [](SessionContext* c, Rec r) { return TAddCompAttribute(c, "U1", r); },
         {Text(49, "U1")}, 2, kAttribute},
        {"TDeleteCompAttribute", [](SessionContext* c, Rec r) { return TDeleteCompAttribute(c, "R10", r); },
         {Text(49, "R10")}, 2, kAttribute},
        {"TModifyCompAttribute", [](SessionContext* c, Rec r) { return TModifyCompAttribute(c, "C3", r); },
         {Text(49, "C3")}, 2, kAttribute},
        {"TModifySymbolAttribute",
         [](SessionContext* c, Rec r) { return TModifySymbolAttribute(c, "C3", r); },
         {Text(49, "C3")}, 2, kAttribute},
        {"TAddDesignAttribute", [](SessionContext* c, Rec r) { return TAddDesignAttribute(c, r); }, {}, 2,
         kAttribute},
    };
    return rows;
}

// Parameterized by the interface version passed to Open. The same rows and sizes are used for
// every version.
class KeyedCalls : public SessionFixture, public ::testing::WithParamInterface<int32_t> {};

// For each row, the request must carry its keys, then the record as it was before the call. After
// the call, the record must hold the replied bytes.
TEST_P(KeyedCalls, SendKeysInOrderThenTheRecordAndReadTheRecordBack) {
    Open(GetParam());
    for (const Keyed& k : KeyedRows()) {
        SCOPED_TRACE(k.name);
        // The guarded record is created from the row's size, and its contents before the call are
        // kept as the bytes expected in the request.
        GuardedRecord record(static_cast<size_t>(k.size));
        const std::vector<uint8_t> before = record.contents();
        const std::vector<uint8_t> replied = Pattern(static_cast<size_t>(k.size), 0x50);
        // The reply is queued before the call, so the scripted host answers this request with
        // k.size bytes of pattern 0x50 under k.param.
        host_.script().Queue(ReplyWith(k.param, replied));

        // The call must return StatusOk; the request and record checks below only run after that.
        ASSERT_EQ(k.call(&context_, Rec{record.data()}), StatusOk);

        // The record travels byte for byte.
        if (!ExpectRequest(LastRequest(), {std::string("ZEL_") + k.name, KeysThen(k.keys, k.param, before)},
                           {&record, replied}))
            return;
    }
}

// The same rows are run for versions 14000, 15000, 16000 and 17000.
INSTANTIATE_TEST_SUITE_P(Versions, KeyedCalls, ::testing::Values(14000, 15000, 16000, 17000));

class KeyedCallFailures : public SessionFixture {};

// Replies and contexts after which the caller's record must stay as it was.
TEST_F(KeyedCallFailures, LeaveTheRecord) {
    // Only one version is opened, because these checks do not depend on the layout.
    Open(InterfaceV16);
    for (const Keyed& k : KeyedRows()) {
        SCOPED_TRACE(k.name);
        GuardedRecord record(static_cast<size_t>(k.size));
        const std::vector<uint8_t> before = record.contents();
        // The count lets the test show that the three refusals below send no request.
        const size_t sent = RequestCount();
        // A copy of the context with sessionId 0 stands for a session that has ended.
        SessionContext closed = context_;
        closed.sessionId = 0;
        EXPECT_EQ(k.call(nullptr, Rec{record.data()}), StatusNoConnection);
        EXPECT_EQ(k.call(&closed, Rec{record.data()}), StatusNoConnection);
        // A null record is refused with StatusInternalParameterError, while a missing or ended
        // session gives StatusNoConnection; neither sends a request.
        EXPECT_EQ(k.call(&context_, Rec{nullptr}), StatusInternalParameterError);
        EXPECT_EQ(RequestCount(), sent) << "nothing sent";

        // An error status is returned as it is, even though the reply carries a full-size record,
        // and the record is not written.
        host_.script().Queue(ReplyWith(k.param, Pattern(static_cast<size_t>(k.size), 1), StatusIllegalOperation));
        EXPECT_EQ(k.call(&context_, Rec{record.data()}), StatusIllegalOperation);
        // A reply with StatusOk but no value under k.param gives StatusInternalParameterError.
        host_.script().Queue(Reply::Status(StatusOk));
        EXPECT_EQ(k.call(&context_, Rec{record.data()}), StatusInternalParameterError);
        // The queued RawReply(0) gives StatusInternalParameterError as well.
        host_.script().Queue(RawReply(0));
        EXPECT_EQ(k.call(&context_, Rec{record.data()}), StatusInternalParameterError);
        // Reply::Answer(0) gives StatusFatalError.
        host_.script().Queue(Reply::Answer(0));
        EXPECT_EQ(k.call(&context_, Rec{record.data()}), StatusFatalError);

        // After all seven failing calls, the record's bytes and its guards must be unchanged.
        EXPECT_EQ(record.contents(), before);
        EXPECT_TRUE(record.guardsIntact());
    }
}

// The class-to-class calls, with the class ids as arguments.
struct ClassPairCall {
    const char* name;
    std::function<int32_t(SessionContext*, int32_t, int32_t, AttributeRecord*)> call;
    // True only for the add and delete of a class-to-class attribute.
    bool refusesIdsBelowOne;
};

// Layer rules pass "Top" as a fixed layer, so only the two class ids vary.
const ClassPairCall kClassPairCalls[] = {
    {"TAddClassToClassAttribute",
     [](SessionContext* c, int32_t a, int32_t b, AttributeRecord* r) { return TAddClassToClassAttribute(c, a, b, r); },
     true},
    {"TDeleteClassToClassAttribute",
     [](SessionContext* c, int32_t a, int32_t b, AttributeRecord* r) {
         return TDeleteClassToClassAttribute(c, a, b, r);
     },
     true},
    {"TModifyClassToClassAttribute",
     [](SessionContext* c, int32_t a, int32_t b, AttributeRecord* r) {
         return TModifyClassToClassAttribute(c, a, b, r);
     },
     false},
    {"TAddClassToClassLayerRule",
     [](SessionContext* c, int32_t a, int32_t b, AttributeRecord* r) {
         return TAddClassToClassLayerRule(c, a, b, "Top", r);
     },
     false},
    {"TDeleteClassToClassLayerRule",
     [](SessionContext* c, int32_t a, int32_t b, AttributeRecord* r) {
         return TDeleteClassToClassLayerRule(c, a, b, "Top", r);
     },
     false},
    {"TModifyClassToClassLayerRule",
     [](SessionContext* c, int32_t a, int32_t b, AttributeRecord* r) {
         return TModifyClassToClassLayerRule(c, a, b, "Top", r);
     },
     false},
};

// Each pair has one id below one. The refusing calls return StatusInvalidClassToClassId even on
// the ended context, so the id check comes before the session check, and nothing is sent. The
// other calls send the ids unchanged under keys 6 and 7, and the host's status 32190 is returned
// as it is.
TEST_F(KeyedCallFailures, OnlyAddAndDeleteOfAClassToClassAttributeRefuseClassIdsBelowOne) {
    Open(InterfaceV16);
    SessionContext closed = context_;
    closed.sessionId = 0;
    for (const ClassPairCall& c : kClassPairCalls) {
        SCOPED_TRACE(c.name);
        for (auto ids : {std::pair{0, 5}, std::pair{5, -1}}) {
            GuardedRecord record(sizeof(AttributeRecord));
            const auto before = record.contents();
            auto* attribute = reinterpret_cast<AttributeRecord*>(record.data());
            const size_t sent = RequestCount();
            if (c.refusesIdsBelowOne) {
                EXPECT_EQ(c.call(&context_, ids.first, ids.second, attribute), StatusInvalidClassToClassId);
                EXPECT_EQ(c.call(&closed, ids.first, ids.second, attribute), StatusInvalidClassToClassId)
                    << "refused before the session test";
                EXPECT_EQ(RequestCount(), sent);
            } else {
                host_.script().Queue(Reply::Status(32190));
                EXPECT_EQ(c.call(&context_, ids.first, ids.second, attribute), 32190);
                ASSERT_EQ(RequestCount(), sent + 1);
                EXPECT_EQ(LastRequest().parameters[0].value, Int(6, ids.first).value);
                EXPECT_EQ(LastRequest().parameters[1].value, Int(7, ids.second).value);
            }
            EXPECT_EQ(record.contents(), before);
            EXPECT_TRUE(record.guardsIntact());
        }
        // With valid ids 1 and 1, every call on the ended context gives StatusNoConnection.
        AttributeRecord attribute{};
        EXPECT_EQ(c.call(&closed, 1, 1, &attribute), StatusNoConnection);
    }
}

}  // namespace
}  // namespace zel::testing
