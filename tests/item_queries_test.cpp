// Protocol tests of the item queries: what they send, and what they make of the reply's item
// in the caller's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testing/AssertionCapture.h"
#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

using Bytes = std::vector<uint8_t>;
using ItemCall = std::function<int32_t(SessionContext*, void*)>;

// Checks each item query export, listed in Queries with a lambda that adapts its arguments and the
// key parameters it must send. For each interface version, a query must send only those keys and
// store the reply's packed item in the caller's layout: the 14000 layout for 14000 sessions, and
// the current layout otherwise. Failures must leave the caller's item alone, except that in
// current-layout sessions the type word of an unreadable item is still written. ItemLayouts reads
// single packed items through TGetFirstSelectedItem to check how particular kinds are converted or
// renumbered for the caller's layout.
struct ItemQuery {
    const char* name;
    ItemCall call;
    // The parameters the request must carry, in order; every Next call sends none of its own.
    std::vector<Key> keys;
};

const std::vector<ItemQuery>& Queries() {
    static const std::vector<ItemQuery> rows = {
        {"TGetFirstSelectedItem", [](SessionContext* c, void* i) { return TGetFirstSelectedItem(c, i); }, {}},
        {"TGetNextSelectedItem", [](SessionContext* c, void* i) { return TGetNextSelectedItem(c, i); }, {}},
        {"TGetFirstCompItem", [](SessionContext* c, void* i) { return TGetFirstCompItem(c, "", i); },
         {Text(ParamRefDes, "")}},
        {"TGetNextCompItem", [](SessionContext* c, void* i) { return TGetNextCompItem(c, i); }, {}},
        {"TGetFirstCompGraphicItem",
         [](SessionContext* c, void* i) { return TGetFirstCompGraphicItem(c, "U1", "TOP", i); },
         {Text(ParamRefDes, "U1"), Text(ParamCompGraphicName, "TOP")}},
        {"TGetNextCompGraphicItem", [](SessionContext* c, void* i) { return TGetNextCompGraphicItem(c, i); }, {}},
        {"TGetFirstLayerItem", [](SessionContext* c, void* i) { return TGetFirstLayerItem(c, -2, i); },
         {Int(ParamLayerId, -2)}},
        {"TGetNextLayerItem", [](SessionContext* c, void* i) { return TGetNextLayerItem(c, i); }, {}},
        {"TGetFirstNetItem", [](SessionContext* c, void* i) { return TGetFirstNetItem(c, 7, i); },
         {Int(ParamNetId, 7)}},
        {"TGetNextNetItem", [](SessionContext* c, void* i) { return TGetNextNetItem(c, i); }, {}},
        {"TGetFirstNetNode", [](SessionContext* c, void* i) { return TGetFirstNetNode(c, 0, i); },
         {Int(ParamNetId, 0)}},
        {"TGetNextNetNode", [](SessionContext* c, void* i) { return TGetNextNetNode(c, i); }, {}},
    };
    return rows;
}

size_t CallerItemSize(int32_t version) {
    // The caller's item is the 14000 layout only in a 14000 session, and the current layout in
    // every other version.
    return version == InterfaceV14 ? sizeof(ItemRecordV14) : sizeof(ItemRecord);
}

// `before` with the type word and the bytes at `offset` replaced.
Bytes WithMember(Bytes before, int32_t type, size_t offset, const Bytes& member) {
    // The type word is the item's first four bytes; the caller must keep offset + member.size()
    // within the item.
    std::memcpy(before.data(), &type, 4);
    std::copy(member.begin(), member.end(), before.begin() + static_cast<long>(offset));
    return before;
}

class ItemQueries : public SessionFixture, public ::testing::WithParamInterface<int32_t> {};

// A wire item: the last member of both layouts, so an overrun reaches the guard of a 14000 item.
TEST_P(ItemQueries, SendOnlyTheKeysAndStoreTheItemInTheCallersLayout) {
    const int32_t version = GetParam();
    Open(version);
    // The wire member's offset in the 14000 and current layouts.
    const size_t wireOffset = version == InterfaceV14 ? 9188 : 9544;
    for (const ItemQuery& q : Queries()) {
        SCOPED_TRACE(q.name);
        GuardedRecord item(CallerItemSize(version));
        const Bytes wire = Pattern(sizeof(WireRecord), 0x30);
        host_.script().Queue(ReplyWith(ParamItem, PackedItem(ItemTypeWire, wire)));

        ASSERT_EQ(q.call(&context_, item.data()), StatusOk);

        const RecordedRequest& request = LastRequest();
        ExpectRequest(request, {std::string("ZEL_") + q.name, {q.keys.begin(), q.keys.end()}},
                      {&item, WithMember(GuardedRecord(item.size()).contents(), ItemTypeWire, wireOffset, wire)});
        if (q.keys.empty()) {
            // The block of a Next call is the single int32 0.
            const Bytes& raw = request.raw;
            ASSERT_GE(raw.size(), 8u);
            // The last eight bytes are the int32 4 and then the int32 0.
            EXPECT_EQ(Bytes(raw.end() - 8, raw.end()), (Bytes{4, 0, 0, 0, 0, 0, 0, 0}));
        }
    }
}

TEST_P(ItemQueries, LibraryStatusesSendNothing) {
    Open(GetParam());
    for (const ItemQuery& q : Queries()) {
        SCOPED_TRACE(q.name);
        GuardedRecord item(CallerItemSize(GetParam()));
        const Bytes before = item.contents();
        SessionContext closed = context_;
        closed.sessionId = 0;
        EXPECT_EQ(q.call(nullptr, item.data()), StatusNoConnection);
        EXPECT_EQ(q.call(&closed, item.data()), StatusNoConnection);
        // A closed session with a null item must report StatusNoConnection, not a parameter error.
        EXPECT_EQ(q.call(&closed, nullptr), StatusNoConnection) << "the session test comes first";
        EXPECT_EQ(q.call(&context_, nullptr), StatusInternalParameterError);
        EXPECT_EQ(item.contents(), before);
    }
    ItemRecord item{};
    // A null reference-designator string or graphic name counts as a bad parameter once the
    // session is live.
    EXPECT_EQ(TGetFirstCompItem(&context_, nullptr, &item), StatusInternalParameterError);
    EXPECT_EQ(TGetFirstCompGraphicItem(&context_, "U1", nullptr, &item), StatusInternalParameterError);
    // With everything null, the session check still comes first.
    EXPECT_EQ(TGetFirstCompGraphicItem(nullptr, nullptr, nullptr, nullptr), StatusNoConnection);
    // No call in this test reaches the host.
    EXPECT_EQ(RequestCount(), 0u);
}

// What a reply makes of the status and the caller's item.
struct ReplyCase {
    const char* name;
    Reply reply;
    int32_t status;
    // In a 14000 session the item stays untouched even when this is nonzero.
    int32_t typeWord;  // written into a current-layout item; 0: the item stays untouched
};

std::vector<ReplyCase> ReplyCases() {
    // A whole pad record, so only the status or the packed code can make a case fail.
    const Bytes pad = Pattern(sizeof(PadRecord), 5);
    return {
        {"end of the items", ReplyWith(ParamItem, PackedItem(ItemTypePad, pad), StatusEndOfItems),
         StatusEndOfItems, 0},
        {"status 0 without an item", Reply::Status(StatusOk), StatusInternalParameterError, 0},
        {"empty reply", RawReply(0), StatusInternalParameterError, 0},
        {"host did not answer", Reply::Answer(0), StatusFatalError, 0},
        {"3-byte item", ReplyWith(ParamItem, {3, 0, 0}), StatusInternalParameterError, 0},
        {"short pad", ReplyWith(ParamItem, PackedItem(ItemTypePad, Bytes(296, 1))),
         StatusInternalParameterError, ItemTypePad},
        {"code without a member", ReplyWith(ParamItem, PackedItem(27, pad)),
         StatusInternalParameterError, 27},
        {"code naming no item", ReplyWith(ParamItem, PackedItem(12, pad)),
         StatusInternalParameterError, -1},
    };
}

TEST_P(ItemQueries, FailuresLeaveTheItemAlone) {
    const int32_t version = GetParam();
    Open(version);
    for (const ReplyCase& c : ReplyCases()) {
        SCOPED_TRACE(c.name);
        GuardedRecord item(CallerItemSize(version));
        const Bytes before = item.contents();
        host_.script().Queue(c.reply);
        // TGetFirstNetItem stands for every query here, since they read the reply's item the same
        // way.
        EXPECT_EQ(TGetFirstNetItem(&context_, 3, item.data()), c.status);
        // A 14000 item is written only from a whole item; a current one keeps the stored code.
        const bool typeWritten = c.typeWord != 0 && version != InterfaceV14;
        Bytes expected = before;
        if (typeWritten) std::memcpy(expected.data(), &c.typeWord, 4);
        EXPECT_EQ(item.contents(), expected);
        EXPECT_TRUE(item.guardsIntact());
    }
}

TEST_P(ItemQueries, ServerTerminatedEndsTheSession) {
    Open(GetParam());
    GuardedRecord item(CallerItemSize(GetParam()));
    host_.script().Queue(Reply::Status(StatusServerTerminated));
    // StatusServerTerminated from the host ends the session on the library's side.
    EXPECT_EQ(TGetNextSelectedItem(&context_, item.data()), StatusServerTerminated);
    const size_t sent = RequestCount();
    // The next call fails with StatusNoConnection without sending a request.
    EXPECT_EQ(TGetNextSelectedItem(&context_, item.data()), StatusNoConnection);
    EXPECT_EQ(RequestCount(), sent);
}

INSTANTIATE_TEST_SUITE_P(Versions, ItemQueries, ::testing::Values(14000, 15000, 16000, 17000));

class ItemLayouts : public SessionFixture {
protected:
    // Reads one packed item through TGetFirstSelectedItem into a guarded caller's item.
    Bytes Read(int32_t version, const Bytes& packed) {
        Open(version);
        GuardedRecord item(CallerItemSize(version));
        host_.script().Queue(ReplyWith(ParamItem, packed));
        EXPECT_EQ(TGetFirstSelectedItem(&context_, item.data()), StatusOk);
        EXPECT_TRUE(item.guardsIntact());
        return item.contents();
    }
    // The contents a fresh guarded item starts with, the same as the item in Read before the reply
    // is stored.
    static Bytes Untouched(int32_t version) { return GuardedRecord(CallerItemSize(version)).contents(); }
};

// A 15000 caller's item has the current layout: a line at 5704 with all its 60 bytes.
TEST_F(ItemLayouts, FifteenThousandSessionReadsTheCurrentLayout) {
    const Bytes line = Pattern(sizeof(LineRecord), 0x21);
    // Code 20 is a line code, so the whole 60-byte line is expected at offset 5704 of a 9700-byte
    // current-layout item.
    const Bytes item = Read(InterfaceV15, PackedItem(20, line));
    EXPECT_EQ(item.size(), 9700u);
    EXPECT_EQ(item, WithMember(Untouched(InterfaceV15), 20, 5704, line));
}

TEST_F(ItemLayouts, ReceivedDiagramCodeIsStoredAs66) {
    Bytes diagram = Pattern(sizeof(DiagramRecord), 0x41);
    std::fill(diagram.begin() + 36, diagram.begin() + 548, 'd');  // texts without NULs
    EXPECT_EQ(Read(InterfaceV16, PackedItem(74, diagram)),
              WithMember(Untouched(InterfaceV16), ItemTypeDiagram, 4440, diagram));
    // 14000: the 552-byte diagram, without the last int32.
    EXPECT_EQ(Read(InterfaceV14, PackedItem(74, diagram)),
              WithMember(Untouched(InterfaceV14), ItemTypeDiagram, 4332,
                         Bytes(diagram.begin(), diagram.begin() + 552)));
}

TEST_F(ItemLayouts, FourteenThousandLayerIsTheFirst144Bytes) {
    LayerRecord layer;
    // Every byte is set to 0x6B so that any byte left out or filled in by the conversion shows.
    std::memset(&layer, 0x6B, sizeof layer);
    // With the NUL, the name takes six bytes, so bytes 10 to 103 of the record follow the
    // terminator and the conversion must clear them.
    std::memcpy(layer.name, "MULTI", 6);
    Bytes expected(reinterpret_cast<const uint8_t*>(&layer), reinterpret_cast<const uint8_t*>(&layer) + 144);
    std::fill(expected.begin() + 10, expected.begin() + 104, 0);  // the name after its NUL
    const Bytes packed = PackedItem(34, Bytes(reinterpret_cast<const uint8_t*>(&layer),
                                              reinterpret_cast<const uint8_t*>(&layer) + sizeof layer));
    // The 14000 layer member at 5444 receives only the first 144 bytes of the record, with the
    // type word set to ItemTypeLayer.
    EXPECT_EQ(Read(InterfaceV14, packed), WithMember(Untouched(InterfaceV14), ItemTypeLayer, 5444, expected));
}

// 75 converts like every other point code: status 0 means the member was written.
TEST_F(ItemLayouts, FourteenThousandPointOfCode75IsConverted) {
    AssertionCapture reports;
    Bytes point(sizeof(PointRecord), 0x5C);
    const Bytes item = Read(InterfaceV14, PackedItem(75, point));
    // A 14000 point is the first 300 bytes of the current record, and its last eight bytes, from
    // 292, hold the two int32 that must read -1.
    Bytes expected(point.begin(), point.begin() + sizeof(PointRecordV14));
    std::fill(expected.begin() + 292, expected.end(), 0xFF);  // the two V14-only int32: -1
    EXPECT_EQ(item, WithMember(Untouched(InterfaceV14), 75, 6968, expected));
    // A point read under code 75 is converted with no assertion report.
    EXPECT_EQ(reports.count(), 0u);
}

}  // namespace
}  // namespace zel::testing
