// Protocol tests of the highlight, unhighlight, unfix, move, flip and rotate exports and of
// their item forms, in sessions of every interface version.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testing/ObjectRecords.h"
#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

// ---- Families: the values each sends ahead of the record ----

enum class Family { Highlight, UnHighlight, Move, Flip, Rotate };

// Maps a family to its export prefix. The item test appends a row's word to it to name the typed
// export that an item must turn into, so Family::Move with "Pad" gives "TMovePad", which is
// expected on the wire as "ZEL_TMovePad". The empty string after the switch is reached only for a
// value outside the five enumerators.
const char* VerbOf(Family f) {
    switch (f) {
    case Family::Highlight: return "THighlight";
    case Family::UnHighlight: return "TUnHighlight";
    case Family::Move: return "TMove";
    case Family::Flip: return "TFlip";
    case Family::Rotate: return "TRotate";
    }
    return "";
}

// Only flip and rotate receive a coordinate pointer, so only their exports are expected to refuse
// a null coordinate. The other adapters drop that argument.
bool TakesCoordinate(Family f) { return f == Family::Flip || f == Family::Rotate; }

// The caller's values: the highlight value, x or the angle (first), y (second), the coordinate.
struct Values {
    // Holds the highlight value, the move x or the rotate angle, depending on the family;
    // unhighlight and flip ignore it.
    int32_t first;
    // Used only as the move y.
    int32_t second;
    // Eight raw bytes copied into a Coordinate buffer before each call. Flip and rotate send them
    // under ParamCoordinate, and every test checks that the buffer still holds them afterwards.
    Bytes coordinate;
};

// An all-zero set, a set with INT_MIN and INT_MAX as the integers, and a set of small ordinary
// values. The first test runs each export with all three, the failure test uses the third and the
// item test the second.
const Values kValueSets[] = {
    {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {INT_MIN, INT_MAX, {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80}},
    {-1, 90, {1, 2, 3, 4, 5, 6, 7, 8}},
};

// The values a family sends ahead of the record, in order.
std::vector<Key> LeadsOf(Family f, const Values& v) {
    // Order matters because ExpectSent compares the leads in this order before the record. Move
    // sends x then y, and rotate sends the angle before the coordinate. Unhighlight sends no
    // leads, which leaves the record as the only key.
    switch (f) {
    case Family::Highlight: return {Int(ParamHighlightValue, v.first)};
    case Family::UnHighlight: return {};
    case Family::Move: return {Int(ParamMoveX, v.first), Int(ParamMoveY, v.second)};
    case Family::Flip: return {{ParamCoordinate, v.coordinate}};
    case Family::Rotate: return {Int(ParamAngle, v.first), {ParamCoordinate, v.coordinate}};
    }
    return {};
}

// Every export of the families as one call: context, first, second, coordinate, record.
using Call = std::function<int32_t(SessionContext*, int32_t, int32_t, const Coordinate*, void*)>;

// Ties a family to a Call of the common shape, so one loop can drive every typed export. The
// family decides which leads to expect and whether a null coordinate is refused.
struct Action {
    Family family;
    Call call;
};

// Adapts an export that takes a value and a typed record. The template deduces T from the export's
// pointer. The lambda drops y and the coordinate and casts the untyped record back to T*, so the
// buffer passed must be the object's caller size.
template <typename T>
Action Highlight(int32_t(ZEL_CALL* f)(SessionContext*, int32_t, T*)) {
    return {Family::Highlight, [f](SessionContext* c, int32_t a, int32_t, const Coordinate*, void* r) {
                return f(c, a, static_cast<T*>(r));
            }};
}
// The same adaptation for exports that take only the record; every value argument and the
// coordinate are dropped.
template <typename T>
Action UnHighlight(int32_t(ZEL_CALL* f)(SessionContext*, T*)) {
    return {Family::UnHighlight, [f](SessionContext* c, int32_t, int32_t, const Coordinate*, void* r) {
                return f(c, static_cast<T*>(r));
            }};
}
// Passes first as x and second as y, in that order, and drops the coordinate.
template <typename T>
Action Move(int32_t(ZEL_CALL* f)(SessionContext*, int32_t, int32_t, T*)) {
    return {Family::Move, [f](SessionContext* c, int32_t x, int32_t y, const Coordinate*, void* r) {
                return f(c, x, y, static_cast<T*>(r));
            }};
}
// Passes only the coordinate pointer and the record, so a null coordinate reaches the export
// unchanged.
template <typename T>
Action Flip(int32_t(ZEL_CALL* f)(SessionContext*, const Coordinate*, T*)) {
    return {Family::Flip, [f](SessionContext* c, int32_t, int32_t, const Coordinate* p, void* r) {
                return f(c, p, static_cast<T*>(r));
            }};
}
// Passes first as the angle together with the coordinate; second is dropped.
template <typename T>
Action Rotate(int32_t(ZEL_CALL* f)(SessionContext*, int32_t, const Coordinate*, T*)) {
    return {Family::Rotate, [f](SessionContext* c, int32_t a, int32_t, const Coordinate* p, void* r) {
                return f(c, a, p, static_cast<T*>(r));
            }};
}

// One typed export. name labels the trace and, prefixed with "ZEL_", is the expected request name.
// object supplies the parameter id, the caller and wire sizes and the layout conversion.
struct Export {
    std::string name;
    Action action;
    const Object* object;
};

// ACT(Move, Pad) expands to Export{"TMovePad", Move(&TMovePad), &kPad}. The string literals join,
// the token paste names both the export and the object constant, and Verb picks the matching
// adapter.
#define ACT(Verb, Obj) Export{"T" #Verb #Obj, Verb(&T##Verb##Obj), &k##Obj}

// Built once on first use. Net and Room appear only under highlight and unhighlight. Move also
// covers Detail, Diagram and MetaFile, flip drops those three, and rotate further drops Point;
// this is the same split that the item rows' family sets encode.
const std::vector<Export>& Exports() {
    static const std::vector<Export> rows = {
        ACT(Highlight, Arc), ACT(Highlight, Attribute), ACT(Highlight, Bus),
        ACT(Highlight, Component), ACT(Highlight, Detail), ACT(Highlight, Diagram),
        ACT(Highlight, Field), ACT(Highlight, Line), ACT(Highlight, MetaFile),
        ACT(Highlight, Net), ACT(Highlight, Pad), ACT(Highlight, Pin),
        ACT(Highlight, Point), ACT(Highlight, Port), ACT(Highlight, Room),
        ACT(Highlight, Symbol), ACT(Highlight, Table), ACT(Highlight, Text),
        ACT(Highlight, Via), ACT(Highlight, Wire),

        ACT(UnHighlight, Arc), ACT(UnHighlight, Attribute), ACT(UnHighlight, Bus),
        ACT(UnHighlight, Component), ACT(UnHighlight, Detail), ACT(UnHighlight, Diagram),
        ACT(UnHighlight, Field), ACT(UnHighlight, Line), ACT(UnHighlight, MetaFile),
        ACT(UnHighlight, Net), ACT(UnHighlight, Pad), ACT(UnHighlight, Pin),
        ACT(UnHighlight, Point), ACT(UnHighlight, Port), ACT(UnHighlight, Room),
        ACT(UnHighlight, Symbol), ACT(UnHighlight, Table), ACT(UnHighlight, Text),
        ACT(UnHighlight, Via), ACT(UnHighlight, Wire),

        ACT(Move, Arc), ACT(Move, Attribute), ACT(Move, Bus), ACT(Move, Component),
        ACT(Move, Detail), ACT(Move, Diagram), ACT(Move, Field), ACT(Move, Line),
        ACT(Move, MetaFile), ACT(Move, Pad), ACT(Move, Pin), ACT(Move, Point),
        ACT(Move, Port), ACT(Move, Symbol), ACT(Move, Table), ACT(Move, Text),
        ACT(Move, Via), ACT(Move, Wire),

        ACT(Flip, Arc), ACT(Flip, Attribute), ACT(Flip, Bus), ACT(Flip, Component),
        ACT(Flip, Field), ACT(Flip, Line), ACT(Flip, Pad), ACT(Flip, Pin), ACT(Flip, Point),
        ACT(Flip, Port), ACT(Flip, Symbol), ACT(Flip, Table), ACT(Flip, Text), ACT(Flip, Via),
        ACT(Flip, Wire),

        ACT(Rotate, Arc), ACT(Rotate, Attribute), ACT(Rotate, Bus), ACT(Rotate, Component),
        ACT(Rotate, Field), ACT(Rotate, Line), ACT(Rotate, Pad), ACT(Rotate, Pin),
        ACT(Rotate, Port), ACT(Rotate, Symbol), ACT(Rotate, Table), ACT(Rotate, Text),
        ACT(Rotate, Via), ACT(Rotate, Wire),
    };
    return rows;
}

#undef ACT

// ---- Item forms: the dispatch table ----

struct ItemRow {
    // Every item type code that selects this object. An item carrying any of them is sent as the
    // same typed export, so codes 5, 6 and 20 all become a Line request.
    std::vector<int32_t> codes;
    const char* word;  // ends the object's request names
    const Object* object;
    // Byte offset of the object's member inside the item record: offset14 for 14000 items and
    // offsetCurrent for the rest. The member spans the caller size of the item's layout from
    // there.
    int32_t offset14, offsetCurrent;  // 15000 items are in the current layout
    // The families whose item exports take these codes; every other family must refuse them as an
    // invalid item type.
    std::vector<Family> families;
};

// Each set keeps a prefix of the family order: kNoRotate drops rotate, kNoFlip drops flip and
// rotate, and kNoMove keeps only highlight and unhighlight.
const std::vector<Family> kAll = {Family::Highlight, Family::UnHighlight, Family::Move,
                                  Family::Flip, Family::Rotate};
const std::vector<Family> kNoRotate = {Family::Highlight, Family::UnHighlight, Family::Move,
                                       Family::Flip};
const std::vector<Family> kNoFlip = {Family::Highlight, Family::UnHighlight, Family::Move};
const std::vector<Family> kNoMove = {Family::Highlight, Family::UnHighlight};

// ItemStatuses takes index 1 as the Via row, so reordering these rows breaks it.
const std::vector<ItemRow>& ItemRows() {
    static const std::vector<ItemRow> rows = {
        {{3}, "Pad", &kPad, 5900, 6020, kAll},
        {{4}, "Via", &kVia, 9140, 9492, kAll},
        {{5, 6, 20}, "Line", &kLine, 5588, 5704, kAll},
        {{7}, "Arc", &kArc, 4, 4, kAll},
        {{9}, "Component", &kComponent, 1616, 1620, kAll},
        {{13}, "Text", &kText, 8604, 8956, kAll},
        {{14}, "Attribute", &kAttribute, 60, 64, kAll},
        {{15}, "Field", &kField, 4884, 4996, kAll},
        {{16, 17, 18, 40, 75, 901}, "Point", &kPoint, 6968, 7296, kNoRotate},
        {{35}, "Symbol", &kSymbol, 7836, 8188, kAll},
        {{36}, "Net", &kNet, 5676, 5796, kNoMove},
        {{39}, "Pin", &kPin, 6572, 6800, kAll},
        {{44}, "Wire", &kWire, 9188, 9544, kAll},
        {{45}, "Bus", &kBus, 1272, 1276, kAll},
        {{50}, "Port", &kPort, 7308, 7656, kAll},
        {{58}, "Table", &kTable, 8292, 8644, kAll},
        {{59}, "MetaFile", &kMetaFile, 5644, 5764, kNoFlip},
        {{66}, "Diagram", &kDiagram, 4332, 4440, kNoFlip},
        {{67}, "Detail", &kDetail, 3528, 3636, kNoFlip},
        {{69}, "Room", &kRoom, 7672, 8024, kNoMove},
    };
    return rows;
}

// Codes that no item export takes: other kinds, unnamed codes, and 74 (a diagram only as
// received).
const int32_t kRefusedEverywhere[] = {8,  21, 29, 51, 11, 54, 68, 905, 902, 903, 74, 19, 24, 25,
                                      26, 33, 0,  1,  2,  10, 27, -1, -5,  INT_MIN, 100000};

// Item exports take an untyped item whose first four bytes the tests set to a type code with
// SetType, so these lambdas need no cast. The family decides which rows an entry handles.
struct ItemExport {
    const char* name;
    Family family;
    Call call;
};

// One entry per family, in enum order; each lambda forwards only the arguments its export takes.
const ItemExport kItemExports[] = {
    {"THighlightItem", Family::Highlight,
     [](SessionContext* c, int32_t a, int32_t, const Coordinate*, void* i) { return THighlightItem(c, a, i); }},
    {"TUnHighlightItem", Family::UnHighlight,
     [](SessionContext* c, int32_t, int32_t, const Coordinate*, void* i) { return TUnHighlightItem(c, i); }},
    {"TMoveItem", Family::Move,
     [](SessionContext* c, int32_t x, int32_t y, const Coordinate*, void* i) { return TMoveItem(c, x, y, i); }},
    {"TFlipItem", Family::Flip,
     [](SessionContext* c, int32_t, int32_t, const Coordinate* p, void* i) { return TFlipItem(c, p, i); }},
    {"TRotateItem", Family::Rotate,
     [](SessionContext* c, int32_t a, int32_t, const Coordinate* p, void* i) { return TRotateItem(c, a, p, i); }},
};

// A linear search of the row's family list.
bool Handles(const ItemRow& row, Family f) {
    for (Family g : row.families) {
        if (g == f) return true;
    }
    return false;
}

// 14000 sessions use the ItemRecordV14 size and every other version uses ItemRecord; the offset
// column is chosen by the same comparison.
size_t ItemSize(int32_t version) {
    return version == InterfaceV14 ? sizeof(ItemRecordV14) : sizeof(ItemRecord);
}

// ---- Fixture ----

// A reply of status 0 that also echoes changed lead values, which must be ignored.
Reply ReplyEchoingLeads(int32_t param, const Bytes& record, int32_t status = StatusOk) {
    ParameterBlock block;
    // The status goes first.
    block.Add(ParamStatus, &status, 4);
    // Every lead id gets four bytes of an 0xA0 pattern and the coordinate gets eight. An export
    // that copied any of them back would change the caller's values or coordinate, which the tests
    // check stay unchanged.
    const Bytes junk = Pattern(8, 0xA0);
    for (int32_t id : {ParamHighlightValue, ParamMoveX, ParamMoveY, ParamAngle}) block.Add(id, junk.data(), 4);
    block.Add(ParamCoordinate, junk.data(), 8);
    // The record goes last, under the object's own parameter, with its length taken from the
    // bytes.
    block.Add(param, record.data(), static_cast<int32_t>(record.size()));
    return Reply::Block(block);
}

// Runs each test once per interface version listed in the instantiation at the end. SessionFixture
// supplies the session, the scripted host and the recorded requests.
class ObjectActions : public SessionFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    // Checks one exchange: the request's name, its leads in order and unchanged, then the
    // record as it must travel from a caller's record in the layout of `layout`; and what the
    // caller's record (or item) holds afterwards.
    void ExpectSent(const std::string& name, Family family, const Values& values, const Object& object,
                    const Bytes& callerRecord, int32_t layout, const GuardedRecord& record,
                    const Bytes& after) {
        // Stops before LastRequest is read when nothing was sent.
        ASSERT_GT(RequestCount(), 0u);
        // An object that is converted in this layout travels in a different form than the caller
        // holds, so the expected wire bytes are the caller's record passed through fromV14.
        // Otherwise the caller's bytes go unchanged.
        const Bytes wire = object.Converted(layout) ? object.fromV14(callerRecord) : callerRecord;
        // KeysThen lists the leads followed by the record under object.param; the final pair
        // checks the caller's guarded buffer against after.
        ExpectRequest(LastRequest(), {"ZEL_" + name, KeysThen(LeadsOf(family, values), object.param, wire)},
                      {&record, after});
    }
    // What the caller's record must hold after a reply record of the wire size.
    static Bytes ReadBack(const Object& object, const Bytes& replied, int32_t layout) {
        // The inverse of the wire conversion: converted objects reach the caller through toV14,
        // and all others arrive as replied.
        return object.Converted(layout) ? object.toV14(replied) : replied;
    }
};

// For every typed export and value set, the host answers with a 0x40-pattern record and junk
// leads. The request must carry the leads and the unchanged record, the caller's record must end
// as the read-back of the reply, and the coordinate must keep its bytes.
TEST_P(ObjectActions, SendLeadsThenRecordAndReadOnlyTheRecordBack) {
    const int32_t version = GetParam();
    Open(version);
    for (const Export& e : Exports()) {
        for (const Values& values : kValueSets) {
            SCOPED_TRACE(e.name + " first " + std::to_string(values.first));
            const Object& object = *e.object;
            // Sized to the caller's layout for this version; the guards catch writes past either
            // end.
            GuardedRecord record(static_cast<size_t>(object.CallerSize(version)));
            GuardedRecord coordinate(sizeof(Coordinate));
            std::memcpy(coordinate.data(), values.coordinate.data(), 8);
            // The record's initial bytes are what must be sent, so they are captured before the
            // call.
            const Bytes before = record.contents();
            // The reply record has the wire size, which can differ from the caller size when the
            // object is converted.
            const Bytes replied = Pattern(static_cast<size_t>(object.WireSize(version)), 0x40);
            host_.script().Queue(ReplyEchoingLeads(object.param, replied));

            ASSERT_EQ(e.action.call(&context_, values.first, values.second,
                                    reinterpret_cast<const Coordinate*>(coordinate.data()), record.data()),
                      StatusOk);

            ExpectSent(e.name, e.action.family, values, object, before, version, record,
                       ReadBack(object, replied, version));
            EXPECT_EQ(coordinate.contents(), values.coordinate);
            EXPECT_TRUE(coordinate.guardsIntact());
        }
    }
}

// What a reply makes of the status and of the caller's record.
struct ReplyCase {
    const char* name;
    // Builds the reply from the object's parameter id, its wire size for the session and its
    // current-layout size.
    std::function<Reply(int32_t param, int32_t wire, int32_t current)> reply;
    // The status the typed export must return.
    int32_t status;
};

// A record length the call does not take: the current layout's where the wire size differs
// from it (a 15000 pad answered with 484 bytes), else 4 bytes less.
int32_t OtherLength(int32_t wire, int32_t current) { return wire != current ? current : wire - 4; }

// Each case must leave the record and the coordinate untouched. A record of the wrong length still
// returns 0. Status 0 without a record and an empty reply both give 32258. A host status, 32121
// included, passes through unchanged for typed exports, unlike the item exports in ItemStatuses.
// No answer and an unparsable reply give 32005.
const ReplyCase kReplyCases[] = {
    {"record of another length",
     [](int32_t p, int32_t w, int32_t c) { return ReplyWith(p, Pattern(size_t(OtherLength(w, c)), 9)); }, 0},
    {"status 0 without the record", [](int32_t, int32_t, int32_t) { return Reply::Status(0); }, 32258},
    {"host status with a record",
     [](int32_t p, int32_t w, int32_t) { return ReplyWith(p, Pattern(size_t(w), 9), StatusHighlightError); },
     StatusHighlightError},
    {"illegal operation", [](int32_t p, int32_t w, int32_t) { return ReplyWith(p, Pattern(size_t(w), 9), 32121); },
     32121},
    {"empty reply", [](int32_t, int32_t, int32_t) { return RawReply(0); }, 32258},
    {"host did not answer", [](int32_t, int32_t, int32_t) { return Reply::Answer(0); }, 32005},
    {"unparsable reply", [](int32_t, int32_t, int32_t) { return RawReply(12, {5, 0, 0, 0}); }, 32005},
};

TEST_P(ObjectActions, FailedRepliesLeaveRecordAndCoordinate) {
    const int32_t version = GetParam();
    Open(version);
    const Values& values = kValueSets[2];
    for (const Export& e : Exports()) {
        const Object& object = *e.object;
        for (const ReplyCase& c : kReplyCases) {
            SCOPED_TRACE(e.name + ": " + c.name);
            GuardedRecord record(static_cast<size_t>(object.CallerSize(version)));
            GuardedRecord coordinate(sizeof(Coordinate));
            std::memcpy(coordinate.data(), values.coordinate.data(), 8);
            const Bytes before = record.contents();
            // object.v16 is passed as the current-layout size, which OtherLength returns whenever
            // the wire size differs from it.
            host_.script().Queue(c.reply(object.param, int32_t(object.WireSize(version)), int32_t(object.v16)));
            EXPECT_EQ(e.action.call(&context_, values.first, values.second,
                                    reinterpret_cast<const Coordinate*>(coordinate.data()), record.data()),
                      c.status);
            EXPECT_EQ(record.contents(), before);
            EXPECT_TRUE(record.guardsIntact());
            EXPECT_EQ(coordinate.contents(), values.coordinate);
        }
    }
}

// These checks come before any request. A null context or a session id of 0 gives
// StatusNoConnection even with null pointers. After that, a null record gives
// StatusInternalParameterError, and a null coordinate does so only for flip and rotate. The final
// count of zero shows that none of these calls reached the host.
TEST_P(ObjectActions, LibraryStatusesSendNothing) {
    Open(GetParam());
    const Coordinate coordinate{{3, 4}};
    for (const Export& e : Exports()) {
        SCOPED_TRACE(e.name);
        GuardedRecord record(static_cast<size_t>(e.object->CallerSize(GetParam())));
        const Bytes before = record.contents();
        // A copy of the open context that differs only in the zeroed session id.
        SessionContext closed = context_;
        closed.sessionId = 0;
        const Call& call = e.action.call;
        EXPECT_EQ(call(nullptr, 1, 2, &coordinate, record.data()), StatusNoConnection);
        EXPECT_EQ(call(&closed, 1, 2, &coordinate, record.data()), StatusNoConnection);
        EXPECT_EQ(call(&closed, 1, 2, nullptr, nullptr), StatusNoConnection) << "session first";
        EXPECT_EQ(call(&context_, 1, 2, &coordinate, nullptr), StatusInternalParameterError);
        if (TakesCoordinate(e.action.family)) {
            EXPECT_EQ(call(&context_, 1, 2, nullptr, record.data()), StatusInternalParameterError);
        }
        EXPECT_EQ(record.contents(), before);
        EXPECT_TRUE(record.guardsIntact());
    }
    EXPECT_EQ(RequestCount(), 0u);
}

// Open runs once per export because a terminated reply zeroes the session id. The second call must
// then fail locally, so one recorded request means only the first call was sent.
TEST_P(ObjectActions, ServerTerminatedEndsTheSessionAndLeavesTheCoordinate) {
    const Bytes coordinateBytes = Pattern(8, 0x70);
    for (const Export& e : Exports()) {
        SCOPED_TRACE(e.name);
        Open(GetParam());
        GuardedRecord record(static_cast<size_t>(e.object->CallerSize(GetParam())));
        GuardedRecord coordinate(sizeof(Coordinate));
        std::memcpy(coordinate.data(), coordinateBytes.data(), 8);
        const auto* p = reinterpret_cast<const Coordinate*>(coordinate.data());
        const Bytes before = record.contents();
        // The status decides the result, so the 16-byte record need not match any object's size.
        host_.script().Queue(ReplyEchoingLeads(e.object->param, Pattern(16, 1), StatusServerTerminated));
        EXPECT_EQ(e.action.call(&context_, 5, 6, p, record.data()), StatusServerTerminated);
        EXPECT_EQ(context_.sessionId, 0);
        EXPECT_EQ(e.action.call(&context_, 5, 6, p, record.data()), StatusNoConnection);
        EXPECT_EQ(RequestCount(), 1u);
        EXPECT_EQ(record.contents(), before);
        EXPECT_EQ(coordinate.contents(), coordinateBytes);
        EXPECT_TRUE(coordinate.guardsIntact());
    }
}

// Both calls take only a context and send a request with no keys. The queued reply's Net record
// and error status show that the status is returned and no record is read.
TEST_P(ObjectActions, WholeDesignCallsSendAnEmptyRequest) {
    Open(GetParam());
    const std::pair<const char*, int32_t(ZEL_CALL*)(SessionContext*)> calls[] = {
        {"TUnHighlightAll", &TUnHighlightAll}, {"TUnFixAll", &TUnFixAll}};
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        host_.script().Queue(ReplyWith(ParamNet, Pattern(116, 1), StatusHighlightError));
        EXPECT_EQ(call(&context_), StatusHighlightError);
        const RecordedRequest& request = LastRequest();
        ExpectRequest(request, {std::string("ZEL_") + name, {}});
        // For "ZEL_TUnFixAll", which has 13 characters, s is 4 + 13 + 1 = 18, so raw must be 26
        // bytes long with its last eight fixed.
        const size_t s = 4 + request.name.size() + 1;  // S follows L and the name
        ASSERT_EQ(request.raw.size(), s + 8);
        EXPECT_EQ(Bytes(request.raw.begin() + long(s), request.raw.end()), (Bytes{4, 0, 0, 0, 0, 0, 0, 0}));

        // An empty reply gives StatusInternalParameterError here and a missing answer gives
        // StatusFatalError; after that, a null or zero-initialized context must send nothing.
        host_.script().Queue(RawReply(0));
        EXPECT_EQ(call(&context_), StatusInternalParameterError);
        host_.script().Queue(Reply::Answer(0));
        EXPECT_EQ(call(&context_), StatusFatalError);
        const size_t sent = RequestCount();
        SessionContext closed{};
        EXPECT_EQ(call(nullptr), StatusNoConnection);
        EXPECT_EQ(call(&closed), StatusNoConnection);
        EXPECT_EQ(RequestCount(), sent);
    }
}

// ---- Item forms ----

void SetType(GuardedRecord& item, int32_t code) { std::memcpy(item.data(), &code, 4); }

// For every code a row handles, each item export must send the item's member as the object's own
// typed export, named from VerbOf and the row's word. It must write the reply back only into that
// member. For example, a 15000 session with code 4 reads the member from offset 9492, sized and
// converted as a 16000 Via.
TEST_P(ObjectActions, ItemSendsItsMemberAsTheObjectsOwnExport) {
    const int32_t version = GetParam();
    Open(version);
    const Values& values = kValueSets[1];
    // A 15000 session's item holds its members in the current layout.
    const int32_t layout = version == InterfaceV15 ? InterfaceV16 : version;
    for (const ItemExport& e : kItemExports) {
        for (const ItemRow& row : ItemRows()) {
            if (!Handles(row, e.family)) continue;
            const Object& object = *row.object;
            // The offset follows the item's record version, while the member size follows the
            // layout the member is held in.
            const size_t offset = size_t(version == InterfaceV14 ? row.offset14 : row.offsetCurrent);
            const size_t size = size_t(object.CallerSize(layout));
            for (int32_t code : row.codes) {
                SCOPED_TRACE(std::string(e.name) + " code " + std::to_string(code));
                GuardedRecord item(ItemSize(version));
                SetType(item, code);
                GuardedRecord coordinate(sizeof(Coordinate));
                std::memcpy(coordinate.data(), values.coordinate.data(), 8);
                const Bytes before = item.contents();
                // The member's initial bytes are what must travel, converted like a caller record
                // of this layout.
                const Bytes member(before.begin() + long(offset), before.begin() + long(offset + size));
                const Bytes replied = Pattern(size_t(object.WireSize(layout)), 0x55);
                host_.script().Queue(ReplyEchoingLeads(object.param, replied));

                ASSERT_EQ(e.call(&context_, values.first, values.second,
                                 reinterpret_cast<const Coordinate*>(coordinate.data()), item.data()),
                          StatusOk);

                // Only the member changes.
                Bytes after = before;
                const Bytes back = ReadBack(object, replied, layout);
                std::copy(back.begin(), back.end(), after.begin() + long(offset));
                ExpectSent(std::string(VerbOf(e.family)) + row.word, e.family, values, object, member,
                           layout, item, after);
                EXPECT_EQ(coordinate.contents(), values.coordinate);
            }
        }
    }
}

// For each item export, the codes it must refuse are the global list plus the codes of rows
// lacking its family, so TMoveItem adds Net's 36 and Room's 69. The type check outranks the
// session and coordinate checks: even a null or closed context with a null coordinate returns
// StatusInvalidItemType, and no request is sent.
TEST_P(ObjectActions, ItemCodesAnExportDoesNotTakeAreRefusedFirst) {
    Open(GetParam());
    SessionContext closed = context_;
    closed.sessionId = 0;
    const Coordinate coordinate{{1, 1}};
    for (const ItemExport& e : kItemExports) {
        std::vector<int32_t> refused(std::begin(kRefusedEverywhere), std::end(kRefusedEverywhere));
        for (const ItemRow& row : ItemRows()) {
            if (!Handles(row, e.family)) refused.insert(refused.end(), row.codes.begin(), row.codes.end());
        }
        for (int32_t code : refused) {
            SCOPED_TRACE(std::string(e.name) + " code " + std::to_string(code));
            GuardedRecord item(ItemSize(GetParam()));
            SetType(item, code);
            const Bytes before = item.contents();
            for (SessionContext* context : {&context_, &closed, static_cast<SessionContext*>(nullptr)}) {
                EXPECT_EQ(e.call(context, 1, 2, &coordinate, item.data()), StatusInvalidItemType);
                EXPECT_EQ(e.call(context, 1, 2, nullptr, item.data()), StatusInvalidItemType);
            }
            EXPECT_EQ(item.contents(), before);
            EXPECT_TRUE(item.guardsIntact());
        }
    }
    EXPECT_EQ(RequestCount(), 0u);
}

TEST_P(ObjectActions, ItemStatuses) {
    const int32_t version = GetParam();
    Open(version);
    SessionContext closed = context_;
    closed.sessionId = 0;
    const Coordinate coordinate{{1, 1}};
    // Index 1 of ItemRows is the Via row.
    const ItemRow& via = ItemRows()[1];
    for (const ItemExport& e : kItemExports) {
        SCOPED_TRACE(e.name);
        GuardedRecord item(ItemSize(version));
        SetType(item, via.codes[0]);
        const Bytes before = item.contents();
        const int32_t wire = int32_t(via.object->WireSize(version));

        // The host's 32121 becomes 32172; every other result passes unchanged.
        host_.script().Queue(ReplyWith(ParamVia, Pattern(size_t(wire), 3), StatusIllegalOperation));
        EXPECT_EQ(e.call(&context_, 1, 2, &coordinate, item.data()), StatusInvalidItemType);
        host_.script().Queue(ReplyWith(ParamVia, Pattern(size_t(wire), 3), StatusMoveError));
        EXPECT_EQ(e.call(&context_, 1, 2, &coordinate, item.data()), StatusMoveError);
        host_.script().Queue(Reply::Status(0));
        // For items, a status 0 reply without a record gives StatusInternalParameterError.
        EXPECT_EQ(e.call(&context_, 1, 2, &coordinate, item.data()), StatusInternalParameterError);
        host_.script().Queue(Reply::Answer(0));
        EXPECT_EQ(e.call(&context_, 1, 2, &coordinate, item.data()), StatusFatalError);
        const size_t sent = RequestCount();
        // Four requests per family, because ClearRecords at the end of each pass restarts the
        // count.
        EXPECT_EQ(sent, 4u);

        // Nothing is sent for these.
        EXPECT_EQ(e.call(&closed, 1, 2, &coordinate, item.data()), StatusNoConnection);
        EXPECT_EQ(e.call(nullptr, 1, 2, &coordinate, item.data()), StatusNoConnection);
        EXPECT_EQ(e.call(&context_, 1, 2, &coordinate, nullptr), StatusInternalParameterError);
        // With no item, a null context is still reported before the null item.
        EXPECT_EQ(e.call(nullptr, 1, 2, &coordinate, nullptr), StatusNoConnection) << "session first";
        if (TakesCoordinate(e.family)) {
            EXPECT_EQ(e.call(&context_, 1, 2, nullptr, item.data()), StatusInternalParameterError);
        }
        EXPECT_EQ(RequestCount(), sent);
        EXPECT_EQ(item.contents(), before);
        EXPECT_TRUE(item.guardsIntact());
        // Needed so that the next family's count of four starts from zero.
        host_.ClearRecords();
    }
}

// Runs 14000, 15000, 16000 and 17000 sessions; the tests single out 14000 and 15000 through
// InterfaceV14 and InterfaceV15.
INSTANTIATE_TEST_SUITE_P(Versions, ObjectActions, ::testing::Values(14000, 15000, 16000, 17000));

}  // namespace
}  // namespace zel::testing
