// Protocol tests of the item record calls: TDeleteItem and TModifyItem, which send the member
// that the type code selects as the kind's own export does, and the net-node calls, which
// send the item packed after the net id and read the host's item back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/AssertionCapture.h"
#include "testing/ProtocolFixture.h"

namespace zel::testing {
namespace {

// Checks TDeleteItem and TModifyItem against every type code in every interface version, using the
// MemberCalls table. The table maps each accepted code to the export named after its kind, the
// parameter the member travels under, and the member's offset and size in the 14000 and current
// item layouts. Accepts applies each verb's Takes column: refused codes must return
// StatusInvalidItemType, send nothing and leave the item alone. Accepted codes must send one
// request that carries the member, and write back only the reply's member. The file also checks
// the order of argument checks and how the net-node calls pack the item after the net id and read
// the host's item back.
enum class Takes { No, Yes, NotV14 };

// The kinds that TDeleteItem or TModifyItem take, and what they send.
struct MemberCall {
    // Several codes can share one row; for example 5, 6 and 20 all select the line member and the
    // ZEL_TDeleteLine or ZEL_TModifyLine export.
    std::vector<int32_t> codes;
    const char* object;  // the request names are "ZEL_TDelete" and "ZEL_TModify" + object
    // The parameter key under which the member is sent and under which the reply must return it.
    int32_t param;
    size_t offsetV14, offset;  // in ItemRecordV14; in ItemRecord (every other version)
    size_t sizeV14, size;      // the member in the caller's item
    // Differs from sizeV14 when the 14000 member is converted to the current size before sending.
    // For example, a pad is 380 bytes in a 14000 caller's item but 484 on the wire, while a via
    // stays 48 both ways.
    size_t sentV14;            // on the wire in a 14000 session (converted: the current size)
    // NotV14 means the verb accepts the kind in every session except a 14000 one; for example,
    // TModifyItem with a pour (code 11) is refused only in 14000.
    Takes deletes, modifies;
};

// Built once on first use; RowFor searches it in order and returns the first row that lists the
// code.
const std::vector<MemberCall>& MemberCalls() {
    using T = Takes;
    static const std::vector<MemberCall> rows = {
        {{3}, "Pad", 34, 5900, 6020, 380, 484, 484, T::Yes, T::Yes},
        {{4}, "Via", 60, 9140, 9492, 48, 52, 48, T::Yes, T::Yes},
        {{5, 6, 20}, "Line", 23, 5588, 5704, 56, 60, 56, T::Yes, T::Yes},
        {{7}, "Arc", 1, 4, 4, 56, 60, 56, T::Yes, T::Yes},
        {{8, 21, 29}, "Poly", 42, 7268, 7616, 40, 40, 40, T::Yes, T::No},
        {{9}, "Component", 8, 1616, 1620, 932, 932, 932, T::Yes, T::Yes},
        {{11}, "Pour", 46, 7352, 7700, 56, 60, 56, T::Yes, T::NotV14},
        {{13}, "Text", 58, 8604, 8956, 312, 312, 312, T::Yes, T::Yes},
        {{14}, "Attribute", 2, 60, 64, 1212, 1212, 1212, T::Yes, T::Yes},
        {{15}, "Field", 16, 4884, 4996, 300, 300, 300, T::Yes, T::Yes},
        {{16, 17, 18, 40, 75, 901}, "Point", 41, 6968, 7296, 300, 320, 320, T::Yes, T::Yes},
        {{35}, "Symbol", 55, 7836, 8188, 456, 456, 456, T::Yes, T::Yes},
        {{36}, "Net", 27, 5676, 5796, 116, 116, 116, T::Yes, T::Yes},
        {{39}, "Pin", 40, 6572, 6800, 396, 496, 496, T::Yes, T::Yes},
        {{44}, "Wire", 61, 9188, 9544, 44, 44, 44, T::Yes, T::Yes},
        {{45}, "Bus", 3, 1272, 1276, 136, 136, 136, T::Yes, T::Yes},
        {{50}, "Port", 45, 7308, 7656, 44, 44, 44, T::Yes, T::Yes},
        {{54}, "NetClass", 28, 5792, 5912, 108, 108, 108, T::Yes, T::Yes},
        {{58}, "Table", 57, 8292, 8644, 312, 312, 312, T::Yes, T::No},
        {{59}, "MetaFile", 24, 5644, 5764, 32, 32, 32, T::Yes, T::No},
        {{66}, "Diagram", 12, 4332, 4440, 552, 556, 556, T::Yes, T::No},
        {{67}, "Detail", 11, 3528, 3636, 804, 804, 804, T::Yes, T::No},
        {{68}, "ClassToClass", 5, 1408, 1412, 208, 208, 208, T::Yes, T::No},
        {{69}, "Room", 50, 7672, 8024, 164, 164, 164, T::No, T::Yes},
        {{905}, "PrintJob", 47, 7408, 7760, 264, 264, 264, T::No, T::Yes},
    };
    return rows;
}

// Returns nullptr for a code that no row lists, such as 12 or 51, and Accepts treats that as
// refused by both verbs.
const MemberCall* RowFor(int32_t code) {
    for (const MemberCall& row : MemberCalls()) {
        for (int32_t c : row.codes) {
            if (c == code) return &row;
        }
    }
    return nullptr;
}

// Every code of the item type table and its neighbours.
std::vector<int32_t> CodesToTry() {
    std::vector<int32_t> codes;
    // Codes from -2 to 80 and from 900 to 906, plus 1 << 20 far outside both ranges: 91 codes in
    // all, so each verb is tried with 91 items per version.
    for (int32_t c = -2; c <= 80; ++c) codes.push_back(c);
    for (int32_t c = 900; c <= 906; ++c) codes.push_back(c);
    codes.push_back(1 << 20);
    return codes;
}

struct Verb {
    const char* prefix;
    int32_t(ZEL_CALL* call)(SessionContext*, void*);
    // A pointer to member that selects the deletes or modifies column of a row, so one loop can
    // serve both verbs.
    Takes MemberCall::*takes;
};

const Verb kVerbs[] = {
    {"TDelete", &TDeleteItem, &MemberCall::deletes},
    {"TModify", &TModifyItem, &MemberCall::modifies},
};

bool Accepts(const Verb& verb, const MemberCall* row, int32_t version) {
    if (row == nullptr) return false;
    // For example, a room (code 69) is Takes::No for deletes, so TDeleteItem refuses it, while
    // TModifyItem accepts it in every version.
    const Takes takes = row->*verb.takes;
    return takes == Takes::Yes || (takes == Takes::NotV14 && version != InterfaceV14);
}

size_t ItemSize(int32_t version) {
    return version == InterfaceV14 ? sizeof(ItemRecordV14) : sizeof(ItemRecord);
}

// A caller's item in the session's layout, guarded, with the type code set.
GuardedRecord Item(int32_t version, int32_t code) {
    GuardedRecord item(ItemSize(version));
    // Only the leading int32, the type code, is set; the other bytes keep whatever the
    // GuardedRecord was created with, which `before` captures.
    std::memcpy(item.data(), &code, sizeof code);
    return item;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    // The caller must keep offset + size within bytes; nothing here checks the range.
    return {bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + size)};
}

class ItemRecordCalls : public SessionFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ItemRecordCalls, EveryCodeIsRefusedOrSentAsItsKindsOwnExport) {
    const int32_t version = GetParam();
    const bool v14 = version == InterfaceV14;
    Open(version);
    for (const Verb& verb : kVerbs) {
        for (int32_t code : CodesToTry()) {
            SCOPED_TRACE(std::string(verb.prefix) + "Item with code " + std::to_string(code));
            const MemberCall* row = RowFor(code);
            GuardedRecord item = Item(version, code);
            const std::vector<uint8_t> before = item.contents();
            const size_t sent = RequestCount();
            // A refused code must fail before any request is sent and leave both the item and its
            // guards as they were.
            if (!Accepts(verb, row, version)) {
                EXPECT_EQ(verb.call(&context_, item.data()), StatusInvalidItemType);
                EXPECT_EQ(RequestCount(), sent) << "nothing sent";
                EXPECT_EQ(item.contents(), before);
                EXPECT_TRUE(item.guardsIntact());
                continue;
            }
            const size_t offset = v14 ? row->offsetV14 : row->offset;
            const size_t size = v14 ? row->sizeV14 : row->size;
            const size_t wire = v14 ? row->sentV14 : row->size;
            // True only in a 14000 session for rows whose sentV14 differs from sizeV14, such as
            // pad, point, pin and diagram; a via, line or arc is sent at its 14000 size and is not
            // converted.
            const bool converted = wire != size;
            // The reply's member has the size the host uses on the wire, so when the member was
            // converted it must be converted back to fit the caller's layout.
            const std::vector<uint8_t> replied = Pattern(wire, 0x30);
            host_.script().Queue(ReplyWith(row->param, replied));

            ASSERT_EQ(verb.call(&context_, item.data()), StatusOk);

            ASSERT_EQ(RequestCount(), sent + 1);
            const std::string name = std::string("ZEL_") + verb.prefix + row->object;
            std::vector<uint8_t> expected = before;
            if (!converted) {
                // The member as it stands; the reply's member, nothing else, comes back.
                std::memcpy(expected.data() + offset, replied.data(), size);
                // The request must carry exactly the caller's member bytes; after the reply, only
                // that member's span may change, to the reply's bytes.
                ExpectRequest(LastRequest(), {name, {{row->param, Slice(before, offset, size)}}}, {&item, expected});
            } else {
                // When the member is converted, its bytes on the wire are not the caller's, so
                // only the sent length is checked here.
                ExpectRequest(LastRequest(), {name, {{row->param, static_cast<int32_t>(wire)}}}, {&item});
                const std::vector<uint8_t> after = item.contents();
                // The converted-back member must differ from the caller's original bytes, and
                // every byte outside its span must stay as it was.
                EXPECT_NE(Slice(after, offset, size), Slice(before, offset, size)) << "converted back";
                std::memcpy(expected.data() + offset, after.data() + offset, size);
                EXPECT_EQ(after, expected) << "nothing outside the member";
            }
        }
    }
}

TEST_P(ItemRecordCalls, FailuresLeaveTheItemAndOnlyTheItemExportsTurn32121Into32172) {
    const int32_t version = GetParam();
    Open(version);
    struct Case {
        const char* name;
        Reply reply;
        int32_t status;
    };
    // The host's StatusIllegalOperation becomes StatusInvalidItemType, any other host status is
    // passed through, a reply without the member or with no bytes gives
    // StatusInternalParameterError, and no answer gives StatusFatalError.
    const Case cases[] = {
        {"illegal operation", Reply::Status(StatusIllegalOperation), StatusInvalidItemType},
        {"other host status", Reply::Status(32162), 32162},
        {"status 0 without the member", Reply::Status(StatusOk), StatusInternalParameterError},
        {"empty reply", RawReply(0), StatusInternalParameterError},
        {"host did not answer", Reply::Answer(0), StatusFatalError},
    };
    for (const Verb& verb : kVerbs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(verb.prefix) + "Item, " + c.name);
            // A via is accepted by both verbs in every version, so each case reaches the host
            // before it fails.
            GuardedRecord item = Item(version, ItemTypeVia);
            const auto before = item.contents();
            host_.script().Queue(c.reply);
            EXPECT_EQ(verb.call(&context_, item.data()), c.status);
            EXPECT_EQ(item.contents(), before);
            EXPECT_TRUE(item.guardsIntact());
        }
    }
    // The via's own export keeps the host's 32121.
    GuardedRecord via(version == InterfaceV14 ? sizeof(ViaRecordV14) : sizeof(ViaRecord));
    host_.script().Queue(Reply::Status(StatusIllegalOperation));
    // The mapping to StatusInvalidItemType belongs only to the generic item exports; the via
    // export returns the host's status as it is.
    EXPECT_EQ(TDeleteVia(&context_, via.data()), StatusIllegalOperation);
}

INSTANTIATE_TEST_SUITE_P(Versions, ItemRecordCalls, ::testing::Values(14000, 15000, 16000, 17000));

class ItemCallOrder : public SessionFixture {};

// The type code test comes first, then the session test, then the null item.
TEST_F(ItemCallOrder, TypeCodeThenSessionThenNullItem) {
    Open(InterfaceV16);
    // A copy of the live context with sessionId 0, which the calls must treat as having no
    // connection.
    SessionContext closed = context_;
    closed.sessionId = 0;
    for (const Verb& verb : kVerbs) {
        SCOPED_TRACE(verb.prefix);
        GuardedRecord refused = Item(InterfaceV16, 51);
        GuardedRecord pad = Item(InterfaceV16, ItemTypePad);
        const auto before = pad.contents();
        // A refused code gives StatusInvalidItemType even with a null context, so the type code is
        // checked before the session.
        EXPECT_EQ(verb.call(nullptr, refused.data()), StatusInvalidItemType);
        EXPECT_EQ(verb.call(&closed, refused.data()), StatusInvalidItemType);
        EXPECT_EQ(verb.call(nullptr, pad.data()), StatusNoConnection);
        EXPECT_EQ(verb.call(&closed, pad.data()), StatusNoConnection);
        // With both the context and the item null, the session check still comes first, giving
        // StatusNoConnection rather than a parameter error.
        EXPECT_EQ(verb.call(nullptr, nullptr), StatusNoConnection);
        // Only with a live session does a null item surface as StatusInternalParameterError.
        EXPECT_EQ(verb.call(&context_, nullptr), StatusInternalParameterError);
        EXPECT_EQ(pad.contents(), before);
        EXPECT_TRUE(pad.guardsIntact());
    }
    for (auto call : {&TAddNetNode, &TDeleteNetNode}) {
        GuardedRecord unpacked = Item(InterfaceV16, ItemTypeDesignInfo);
        GuardedRecord job = Item(InterfaceV16, ItemTypePrintJob);
        GuardedRecord pad = Item(InterfaceV16, ItemTypePad);
        // The net-node calls refuse a design-info item or a print-job item before checking the
        // session, but accept a pad.
        EXPECT_EQ(call(nullptr, 1, unpacked.data()), StatusInvalidItemType);
        EXPECT_EQ(call(&closed, 1, job.data()), StatusInvalidItemType);
        EXPECT_EQ(call(nullptr, 1, pad.data()), StatusNoConnection);
        EXPECT_EQ(call(&closed, 1, pad.data()), StatusNoConnection);
        EXPECT_EQ(call(nullptr, 1, nullptr), StatusNoConnection);
        EXPECT_EQ(call(&context_, 1, nullptr), StatusInternalParameterError);
    }
    // No check in this test reaches the host.
    EXPECT_EQ(RequestCount(), 0u);
}

int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t v;
    // memcpy reads the int32 without needing the offset to be aligned.
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

class NetNodes : public SessionFixture {};

TEST_F(NetNodes, SendTheNetIdThenThePackedItemAndReadTheHostsItemBack) {
    Open(InterfaceV16);
    const auto calls = {std::pair{"TAddNetNode", &TAddNetNode}, std::pair{"TDeleteNetNode", &TDeleteNetNode}};
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        GuardedRecord item = Item(InterfaceV16, ItemTypePad);
        const auto before = item.contents();
        // The host replies with a whole current-layout pad record that is packed behind its type
        // code.
        const std::vector<uint8_t> pad = Pattern(sizeof(PadRecord), 0x21);
        host_.script().Queue(ReplyWith(ParamItem, PackedItem(ItemTypePad, pad)));

        ASSERT_EQ(call(&context_, 42, item.data()), StatusOk);

        std::vector<uint8_t> expected = before;
        // 6020 is the pad member's offset in the current item layout, the same as in the
        // MemberCalls pad row.
        std::memcpy(expected.data() + 6020, pad.data(), pad.size());
        // The request must send the net id key first, then the item packed as the pad code
        // followed by the caller's 484 pad bytes. Afterwards the reply's pad must fill exactly the
        // member.
        ExpectRequest(LastRequest(),
                      {std::string("ZEL_") + name,
                       KeysThen({Int(ParamNetId, 42)}, ParamItem, PackedItem(ItemTypePad, Slice(before, 6020, 484)))},
                      {&item, expected});
    }
}

TEST_F(NetNodes, AVersion14000LayerTravelsInTheCurrentLayout) {
    Open(InterfaceV14);
    GuardedRecord item = Item(InterfaceV14, ItemTypeLayer);
    const auto before = item.contents();
    host_.script().Queue(Reply::Status(32162));
    EXPECT_EQ(TAddNetNode(&context_, 3, item.data()), 32162);
    // The packed item is the last parameter of the request.
    const auto& value = LastRequest().parameters.back().value;
    // 152 bytes: the type word and then the current layer record. Of that record, the first 144
    // bytes come from the 14000 layer, and the int32 at offset 148 of the value, with no 14000
    // source, is sent as -1.
    ASSERT_EQ(value.size(), 152u);
    EXPECT_EQ(IntAt(value, 0), ItemTypeLayer);
    EXPECT_EQ(IntAt(value, 148), -1);
    // The layer's id is taken from the 14000 caller's layer member at 5444.
    EXPECT_EQ(Slice(value, 4, 4), Slice(before, 5444, 4)) << "the layer's id";
    // A host status leaves the caller's 14000 item unchanged.
    EXPECT_EQ(item.contents(), before);
}

TEST_F(NetNodes, AReceivedDiagramOfCode74IsStoredAs66) {
    for (int32_t version : {InterfaceV16, InterfaceV14}) {
        SCOPED_TRACE(version);
        Open(version);
        const bool v14 = version == InterfaceV14;
        GuardedRecord item = Item(version, ItemTypePad);
        const auto before = item.contents();
        const std::vector<uint8_t> diagram = Pattern(sizeof(DiagramRecord), 0x44);
        // The reply packs a diagram under code 74, which the call must store under
        // ItemTypeDiagram.
        host_.script().Queue(ReplyWith(ParamItem, PackedItem(74, diagram)));

        ASSERT_EQ(TDeleteNetNode(&context_, 9, item.data()), StatusOk);

        const auto after = item.contents();
        EXPECT_EQ(IntAt(after, 0), ItemTypeDiagram);
        // The diagram member's offsets in the 14000 and current layouts, the same as in the
        // MemberCalls diagram row.
        const size_t offset = v14 ? 4332 : 4440;
        const size_t size = v14 ? sizeof(DiagramRecordV14) : sizeof(DiagramRecord);
        // In a 14000 session the diagram is converted to the 552-byte form, so only the current
        // layout can be compared byte for byte with the reply.
        if (!v14) {
            EXPECT_EQ(Slice(after, offset, size), diagram);
        }
        EXPECT_NE(Slice(after, offset, size), Slice(before, offset, size));
        const size_t pad = v14 ? 5900 : 6020;
        // The caller's item arrived with the pad code, but only the type word and the diagram
        // member may change.
        EXPECT_EQ(Slice(after, pad, 4), Slice(before, pad, 4)) << "the pad member is left alone";
        EXPECT_TRUE(item.guardsIntact());
    }
}

// A 14000 item whose kind has no 14000 conversion is refused before anything else.
TEST_F(NetNodes, A14000ItemThatConvertsToNothingIsRefused) {
    Open(InterfaceV14);
    AssertionCapture reports;
    for (int32_t code : {905, 12}) {
        GuardedRecord item = Item(InterfaceV14, code);
        const auto before = item.contents();
        // Each refusal sends nothing and leaves the item unchanged.
        EXPECT_EQ(TAddNetNode(&context_, 1, item.data()), StatusInvalidItemType);
        EXPECT_EQ(item.contents(), before);
    }
    // Each of the two refused items raises exactly one assertion report tagged "CmnZelUtils".
    EXPECT_EQ(reports.count("CmnZelUtils"), 2u);
    EXPECT_EQ(RequestCount(), 0u);
}

// The reply's item is read as the item queries read it; these cases show the net-node calls
// take that path.
TEST_F(NetNodes, FailuresLeaveTheItemButAnUnreadableItemsTypeWord) {
    struct Case {
        const char* name;
        Reply reply;
        int32_t status;
        int32_t typeWord;  // in a session other than 14000; 0: untouched
    };
    // The last case packs 296 bytes behind the type code, 300 in all, too short for a pad; the
    // read fails, but outside 14000 the pad code is still written into the type word.
    const Case cases[] = {
        {"host status", ReplyWith(ParamItem, PackedItem(ItemTypeVia, Pattern(52, 1)), 32162), 32162, 0},
        {"status 0 without the item", Reply::Status(StatusOk), StatusInternalParameterError, 0},
        {"host did not answer", Reply::Answer(0), StatusFatalError, 0},
        {"pad of 300 bytes", ReplyWith(ParamItem, PackedItem(ItemTypePad, Pattern(296, 1))),
         StatusInternalParameterError, ItemTypePad},
    };
    for (int32_t version : {InterfaceV14, InterfaceV15, InterfaceV16}) {
        Open(version);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(version) + ", " + c.name);
            GuardedRecord item = Item(version, ItemTypeVia);
            std::vector<uint8_t> expected = item.contents();
            // A 14000 item is never partly written, so its expected contents stay exactly as they
            // were before the call.
            if (c.typeWord != 0 && version != InterfaceV14) std::memcpy(expected.data(), &c.typeWord, 4);
            host_.script().Queue(c.reply);
            EXPECT_EQ(TAddNetNode(&context_, 5, item.data()), c.status);
            EXPECT_EQ(item.contents(), expected);
            EXPECT_TRUE(item.guardsIntact());
        }
    }
}

}  // namespace
}  // namespace zel::testing
