// Protocol tests of the place, modify, delete and create exports: one record each, in the
// layout of the session's version, sent alone and read back on success.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/ObjectRecords.h"
#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

// Each row ties an export's printed name to a call adapter and to the Object that supplies the
// sizes, parameter id and layout conversions for that export's record. The Object is held by
// reference, so it must be a namespace-scope object that outlives the table.
struct Export {
    const char* name;
    int32_t (*call)(SessionContext*, Rec);
    const Object& object;
};

// Stringizing the name gives both the trace label and, after the "ZEL_" prefix, the request name
// the host must receive. The lambda captures nothing, so it converts to the plain function pointer
// in Export.
#define ROW(Name, Object) {#Name, [](SessionContext* c, Rec r) { return Name(c, r); }, Object}

// Several exports share one Object, for example place, modify and delete of an arc. Each of them
// must send and read back the same record layout.
const Export kExports[] = {
    ROW(TPlaceArc, kArc), ROW(TModifyArc, kArc), ROW(TDeleteArc, kArc),
    ROW(TPlaceLine, kLine), ROW(TModifyLine, kLine), ROW(TDeleteLine, kLine),
    ROW(TPlaceVia, kVia), ROW(TModifyVia, kVia), ROW(TDeleteVia, kVia),
    ROW(TPlacePad, kPad), ROW(TModifyPad, kPad), ROW(TDeletePad, kPad),
    ROW(TPlacePoint, kPoint), ROW(TModifyPoint, kPoint), ROW(TDeletePoint, kPoint),
    ROW(TPlacePin, kPin), ROW(TModifyPin, kPin), ROW(TDeletePin, kPin),
    ROW(TDeleteDiagram, kDiagram), ROW(TModifyDesignInfo, kDesignInfo),

    ROW(TCreateClassToClass, kClassToClass), ROW(TDeleteClassToClass, kClassToClass),
    ROW(TCreateNet, kNet), ROW(TDeleteNet, kNet), ROW(TModifyNet, kNet),
    ROW(TCreateNetClass, kNetClass), ROW(TDeleteNetClass, kNetClass), ROW(TModifyNetClass, kNetClass),
    ROW(TDeleteAttribute, kAttribute), ROW(TModifyAttribute, kAttribute), ROW(TPlaceAttribute, kAttribute),
    ROW(TDeleteDesignAttribute, kAttribute), ROW(TModifyDesignAttribute, kAttribute),
    ROW(TDeleteBus, kBus), ROW(TModifyBus, kBus), ROW(TPlaceBus, kBus),
    ROW(TDeleteComponent, kComponent), ROW(TModifyComponent, kComponent), ROW(TPlaceComponent, kComponent),
    ROW(TDeleteDetail, kDetail),
    ROW(TDeleteField, kField), ROW(TModifyField, kField), ROW(TPlaceField, kField),
    ROW(TDeleteMetaFile, kMetaFile),
    ROW(TDeletePort, kPort), ROW(TModifyPort, kPort), ROW(TPlacePort, kPort),
    ROW(TModifyPrintJob, kPrintJob), ROW(TModifyRoom, kRoom),
    ROW(TDeleteSymbol, kSymbol), ROW(TModifySymbol, kSymbol), ROW(TPlaceSymbol, kSymbol),
    ROW(TDeleteTable, kTable),
    ROW(TDeleteText, kText), ROW(TModifyText, kText), ROW(TPlaceText, kText),
    ROW(TDeleteWire, kWire), ROW(TModifyWire, kWire), ROW(TPlaceWire, kWire),
};

#undef ROW

// The parameter is the interface version passed to Open. It selects the caller's record layout and
// whether a conversion applies.
class RecordCalls : public SessionFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RecordCalls, SendTheRecordAloneAndReadItBack) {
    const int32_t version = GetParam();
    Open(version);
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.name);
        const Object& o = e.object;
        // Converted records differ between the caller's layout (CallerSize) and the wire layout
        // (WireSize). The expected request then holds fromV14 of the caller's bytes, and the
        // read-back holds toV14 of the reply.
        const bool converted = o.Converted(version);
        GuardedRecord record(o.CallerSize(version));
        const Bytes before = record.contents();
        // The reply is filled with a pattern seeded 0x40, unlike the record's own contents. A
        // read-back that did not happen therefore shows up as a mismatch.
        const Bytes replied = Pattern(o.WireSize(version), 0x40);
        host_.script().Queue(ReplyWith(o.param, replied));

        // ASSERT ends the test at the first failing export, so a wrong status is not also reported
        // as a wrong request.
        ASSERT_EQ(e.call(&context_, Rec{record.data()}), StatusOk);

        // The request must carry exactly one parameter, the record's param id with the caller's
        // bytes. Afterwards the guarded record must hold the reply, converted back when the layout
        // differs.
        ExpectRequest(LastRequest(), {std::string("ZEL_") + e.name, {{o.param, converted ? o.fromV14(before) : before}}},
                      {&record, converted ? o.toV14(replied) : replied});
    }
}

// Replies that leave the caller's record as it was.
struct FailedReply {
    const char* name;
    Reply (*reply)(const Object& o, int32_t version);
    int32_t status;
};

// Each entry builds a reply for a given object and version, and states the status the export must
// then return. In every case the caller's record stays byte for byte as it was.
const FailedReply kFailedReplies[] = {
    {"host status", [](const Object& o, int32_t v) { return ReplyWith(o.param, Pattern(o.WireSize(v), 9), 32013); },
     32013},
    {"status 0 without the record", [](const Object&, int32_t) { return Reply::Status(0); }, 32258},
    // A converted record in the caller's own layout is of another length too.
    {"record of another length",
     [](const Object& o, int32_t v) {
         // Example: if wire and caller sizes are both 100, the reply carries 96 bytes. If the
         // caller's size is 120 and the wire size is 100, it carries 120. Either way the length
         // differs from the wire size.
         const size_t wire = o.WireSize(v), caller = o.CallerSize(v);
         return ReplyWith(o.param, Pattern(caller != wire ? caller : wire - 4, 9));
     },
     0},
    {"failed transport", [](const Object&, int32_t) { return Reply::Answer(0); }, 32005},
};

TEST_P(RecordCalls, FailedRepliesLeaveTheRecord) {
    const int32_t version = GetParam();
    Open(version);
    for (const Export& e : kExports) {
        for (const FailedReply& f : kFailedReplies) {
            SCOPED_TRACE(std::string(e.name) + ", " + f.name);
            GuardedRecord record(e.object.CallerSize(version));
            const Bytes before = record.contents();
            host_.script().Queue(f.reply(e.object, version));
            EXPECT_EQ(e.call(&context_, Rec{record.data()}), f.status);
            EXPECT_EQ(record.contents(), before);
            EXPECT_TRUE(record.guardsIntact());
            // Reopening keeps the remaining exports and replies running against a live session.
            if (context_.sessionId == 0) Open(version);  // a failed transport may end the session
        }
    }
}

TEST_P(RecordCalls, NoSessionOrNoRecordSendsNothing) {
    const int32_t version = GetParam();
    Open(version);
    SessionContext closed = context_;
    closed.sessionId = 0;
    // An all-zero context has sessionId 0, so it is refused like the closed copy. Its version 0
    // only affects which layout the record would have used.
    SessionContext zeroed{};  // a closed context: version 0 takes the current layout
    for (const Export& e : kExports) {
        SCOPED_TRACE(e.name);
        GuardedRecord record(e.object.CallerSize(version));
        const Bytes before = record.contents();
        // The three calls without a live session must return StatusNoConnection before reading the
        // record.
        EXPECT_EQ(e.call(nullptr, Rec{record.data()}), StatusNoConnection);
        EXPECT_EQ(e.call(&closed, Rec{record.data()}), StatusNoConnection);
        EXPECT_EQ(e.call(&zeroed, Rec{record.data()}), StatusNoConnection);
        // A live session with a null record is refused locally with StatusInternalParameterError.
        EXPECT_EQ(e.call(&context_, Rec{nullptr}), StatusInternalParameterError);
        EXPECT_EQ(record.contents(), before);
        EXPECT_TRUE(record.guardsIntact());
    }
    // Checked once after every export: none of the refused calls may reach the host.
    EXPECT_EQ(RequestCount(), 0u);
}

// Each record test runs once per interface version: 14000, 15000, 16000 and 17000.
INSTANTIATE_TEST_SUITE_P(Versions, RecordCalls, ::testing::Values(14000, 15000, 16000, 17000));

class RecordCallsV14 : public SessionFixture {};

// The older point has two words the current one lacks; the conversion back sets them to -1.
TEST_F(RecordCallsV14, ModifyPointSetsTheOlderPointsLastTwoWords) {
    // Filling with 0x5A makes a -1 in the last two words distinguishable from the untouched fill.
    // The reply is sized to the current PointRecord, not the older one.
    Open(InterfaceV14);
    PointRecordV14 point;
    std::memset(&point, 0x5A, sizeof point);
    host_.script().Queue(ReplyWith(ParamPoint, Pattern(sizeof(PointRecord), 3)));
    ASSERT_EQ(TModifyPoint(&context_, &point), StatusOk);
    int32_t last[2];
    // The last two 32-bit words are read through memcpy from the end of the struct, so this does
    // not depend on their field names.
    std::memcpy(last, reinterpret_cast<const uint8_t*>(&point) + sizeof point - sizeof last, sizeof last);
    EXPECT_EQ(last[0], -1);
    EXPECT_EQ(last[1], -1);
}

}  // namespace
}  // namespace zel::testing
