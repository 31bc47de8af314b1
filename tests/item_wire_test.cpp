/*
 * Tests the mapping between an item record and its wire form. CanonicalItemType turns a received
 * type code into the stored one, or into -1. PackItem writes a type word followed by the one
 * member that the code selects. UnpackItem and ReadItem do the reverse into an ItemRecord, and
 * ItemFromV14 and ItemToV14 move that member between the current layout and the 14000 layout. The
 * helpers fill records with non-zero bytes and compare whole byte images, so each test can show
 * that only the type word and the selected member changed. AssertionCapture counts the reports
 * raised while it exists, which separates codes that fail silently from codes that fail with a
 * report.
 */
#include "cmn/ItemWire.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "cmn/ItemKinds.h"
#include "testing/AssertionCapture.h"
#include "zel32/params.h"
#include "zel32/status.h"

namespace zel {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::AssertionCapture;

// Fills a record with bytes that are never NUL, so that every text in it is full.
template <class T>
void Fill(T& record, uint8_t seed) {
    // Each byte gets (seed + i) % 251 + 1, which lies in 1..251. With seed 3, byte 0 gets 4 and
    // byte 248 wraps to 1. Records filled with different seeds therefore differ byte for byte.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
    for (size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<uint8_t>((seed + i) % 251 + 1);
}

template <class T>
Bytes BytesOf(const T& record) {
    // Copies the whole object representation, padding included, so comparisons cover every byte of
    // the record.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(bytes, bytes + sizeof record);
}

// Builds a received buffer: the code as four bytes in host order, then memberSize pattern bytes.
// Byte i is (seed + i) truncated to eight bits, so with seed 7 the first member byte (i = 4) is
// 11. Unlike Fill, this pattern can contain zero bytes once seed + i reaches 256.
Bytes Packed(int32_t code, size_t memberSize, uint8_t seed = 7) {
    Bytes packed(4 + memberSize);
    std::memcpy(packed.data(), &code, 4);
    for (size_t i = 4; i < packed.size(); ++i) packed[i] = static_cast<uint8_t>(seed + i);
    return packed;
}

// Bytes of `after` that differ from `before` lie within [offset, offset + size) or the type word.
template <class T>
void ExpectOnlyChanged(const T& before, const T& after, ItemMemberSpan span) {
    // Starts at byte 4 because the first four bytes are the type word. A span of {0, 0} therefore
    // means that nothing but the type word may differ. ASSERT_EQ leaves only this helper, at the
    // first differing byte.
    const Bytes a = BytesOf(before), b = BytesOf(after);
    for (size_t i = 4; i < a.size(); ++i) {
        if (i >= span.offset && i < span.offset + span.size) continue;
        ASSERT_EQ(a[i], b[i]) << "byte " << i << " outside the member";
    }
}

// Reads through memcpy, so the offset need not be aligned for int32_t.
int32_t Int32At(const void* base, size_t offset) {
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(base) + offset, 4);
    return v;
}

// Some received codes collapse onto one stored code: 34 and 37 both become 33, and 61 to 65 all
// become 58. Others map to themselves. No code in the table may raise a report.
TEST(CanonicalItemType, MapsReceivedCodesToStoredOnes) {
    struct Case {
        int32_t received, stored;
    };
    const Case cases[] = {
        {2, 39},  {34, 33}, {37, 33}, {48, 16}, {52, 8},  {73, 8},  {53, 51}, {61, 58},
        {62, 58}, {63, 58}, {64, 58}, {65, 58}, {3, 3},   {20, 20}, {19, 19}, {27, 27},
        {28, 28}, {70, 70}, {74, 74}, {75, 75}, {66, 66}, {51, 51}, {58, 58}, {9, 9},
    };
    AssertionCapture reports;
    for (const Case& c : cases) EXPECT_EQ(CanonicalItemType(c.received), c.stored) << c.received;
    EXPECT_EQ(reports.count(), 0u);
}

// The silent codes give -1 with no report. Each reported code gives -1 with exactly one report
// from kSourceCmnZelUtils. The count is cleared before each reported code so it can be checked one
// code at a time.
TEST(CanonicalItemType, CodesThatNameNoItemGiveMinusOne) {
    const int32_t silent[] = {0,  1,  12, 22, 23, 30, 31, 32, 38, 41, 42,
                              43, 46, 47, 49, 55, 56, 57, 60, 71, 72};
    const int32_t reported[] = {-5, -1, 10, 76, 901, 902, 903, 905};
    AssertionCapture reports;
    for (int32_t code : silent) EXPECT_EQ(CanonicalItemType(code), -1) << code;
    EXPECT_EQ(reports.count(), 0u);
    for (int32_t code : reported) {
        reports.clear();
        EXPECT_EQ(CanonicalItemType(code), -1) << code;
        EXPECT_EQ(reports.count(kSourceCmnZelUtils), 1u) << code;
    }
}

// A code listed twice, within one kind or across kinds, makes insert return false and fails the
// test.
TEST(ItemKinds, EveryCodeSelectsOneKind) {
    std::set<int32_t> seen;
    for (const ItemKind& kind : ItemKinds()) {
        for (int32_t i = 0; i < kind.codes.count; ++i) {
            EXPECT_TRUE(seen.insert(kind.codes.values[i]).second) << kind.codes.values[i];
        }
    }
}

// The buffer's first word is the item's own code, not its stored code. For example, 16, 75 and 901
// all pack the member at 7296, yet each keeps its own code in front. The length covers the type
// word plus the member: type 3 gives 488, which is 484 bytes copied from offset 6020.
TEST(PackItem, PacksTheSelectedMemberBehindTheItemsOwnCode) {
    struct Case {
        int32_t type;
        int32_t length;
        size_t offset;
    };
    const Case cases[] = {
        {3, 488, 6020},   {4, 56, 9492},    {5, 64, 5704},    {20, 64, 5704},  {7, 64, 4},
        {8, 44, 7616},    {51, 44, 7616},   {9, 936, 1620},   {11, 64, 7700},  {13, 316, 8956},
        {14, 1216, 64},   {15, 304, 4996},  {16, 324, 7296},  {75, 324, 7296}, {901, 324, 7296},
        {24, 140, 6548},  {26, 228, 9268},  {33, 152, 5556},  {35, 460, 8188}, {36, 120, 5796},
        {39, 500, 6800},  {44, 48, 9544},   {45, 140, 1276},  {50, 48, 7656},  {54, 112, 5912},
        {58, 316, 8644},  {59, 36, 5764},   {66, 560, 4440},  {74, 560, 4440}, {67, 808, 3636},
        {68, 212, 1412},  {69, 168, 8024},  {902, 48, 6504},
    };
    // One record is filled once and only its type word changes between cases, so every case copies
    // from the same bytes.
    ItemRecord item;
    Fill(item, 3);
    for (const Case& c : cases) {
        item.type = c.type;
        PackedItem buffer;
        int32_t length = -1;
        ASSERT_TRUE(PackItem(item, buffer, length)) << c.type;
        EXPECT_EQ(length, c.length) << c.type;
        EXPECT_EQ(Int32At(buffer.get(), 0), c.type);
        const uint8_t* member = reinterpret_cast<const uint8_t*>(&item) + c.offset;
        EXPECT_EQ(std::memcmp(buffer.get() + 4, member, static_cast<size_t>(length - 4)), 0)
            << c.type;
    }
}

// On failure PackItem returns false, leaves the buffer null and does not write length, so the
// sentinel 12345 survives.
TEST(PackItem, CodesWithoutPackedFormAllocateNothing) {
    ItemRecord item;
    Fill(item, 1);
    for (int32_t type : {19, 903, 905, -1, 0, 27, 70, 76}) {
        item.type = type;
        PackedItem buffer;
        int32_t length = 12345;
        EXPECT_FALSE(PackItem(item, buffer, length)) << type;
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(length, 12345);
    }
}

// The routine copies the record starting four bytes into the buffer. The test checks the length
// and those copied bytes, not the type word.
TEST(PackRoutines, CopyTheRecordBehindAnUnwrittenTypeWord) {
    DiagramRecord diagram;
    Fill(diagram, 9);
    PackedItem buffer;
    int32_t length = 0;
    PackDiagramRecord(buffer, length, diagram);
    ASSERT_EQ(length, 560);
    EXPECT_EQ(std::memcmp(buffer.get() + 4, &diagram, sizeof diagram), 0);
    // Called on a buffer that already holds a diagram; the reported length follows the wire record
    // alone.
    PackWireRecord(buffer, length, WireRecord{});
    EXPECT_EQ(length, 48);
}

// item_ is filled with seed 200 and before_ keeps its image. Tests that loop call SetUp again so
// that each case starts from that image.
class UnpackItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fill(item_, 200);
        before_ = item_;
    }
    // Passes the vector's byte count as the int32_t length that UnpackItem checks.
    bool Unpack(const Bytes& packed) {
        return UnpackItem(packed.data(), static_cast<int32_t>(packed.size()), item_);
    }
    ItemRecord item_;
    ItemRecord before_;
};

// The member's bytes come from just after the type word, and the type word is set to the stored
// code. For example, a received 74 is stored as 66, with 556 bytes written at offset 4440.
TEST_F(UnpackItemTest, StoresTheMemberUnderItsStoredCode) {
    struct Case {
        int32_t received, stored;
        ItemMemberSpan member;
    };
    const Case cases[] = {
        {3, 3, {6020, 484}},  {2, 39, {6800, 496}},  {34, 33, {5556, 148}}, {37, 33, {5556, 148}},
        {48, 16, {7296, 320}}, {52, 8, {7616, 40}},   {73, 8, {7616, 40}},   {53, 51, {7616, 40}},
        {61, 58, {8644, 312}}, {65, 58, {8644, 312}}, {74, 66, {4440, 556}}, {75, 75, {7296, 320}},
        {20, 20, {5704, 60}},  {69, 69, {8024, 164}}, {14, 14, {64, 1212}},
    };
    for (const Case& c : cases) {
        // Restores item_, which the previous case changed.
        SetUp();
        // More bytes than the member: the rest is ignored.
        const Bytes packed = Packed(c.received, c.member.size + 16);
        ASSERT_TRUE(Unpack(packed)) << c.received;
        EXPECT_EQ(item_.type, c.stored);
        EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t*>(&item_) + c.member.offset,
                              packed.data() + 4, c.member.size), 0)
            << c.received;
        ExpectOnlyChanged(before_, item_, c.member);
    }
}

// Three bytes cannot hold the type word, so the call fails before writing anything, the type
// included.
TEST_F(UnpackItemTest, UnderFourBytesLeavesTheItemUntouched) {
    EXPECT_FALSE(Unpack(Bytes{3, 0, 0}));
    EXPECT_EQ(BytesOf(item_), BytesOf(before_));
}

// Code 3 needs a 484-byte member but only 296 bytes follow. The call still returns false after the
// type word is written as 3, and no member byte changes.
TEST_F(UnpackItemTest, ShortMemberIsRefusedAfterTheTypeWord) {
    EXPECT_FALSE(Unpack(Packed(3, 296)));  // a 300-byte pad
    EXPECT_EQ(item_.type, 3);
    ExpectOnlyChanged(before_, item_, {0, 0});
}

// The type word takes the stored code, or -1 when there is none. The report counts match
// CanonicalItemType: 0, 12 and 72 are silent, while 10 and the 900 codes report. This holds even
// for 901 and 902, which PackItem does pack.
TEST_F(UnpackItemTest, CodesWithoutMemberStoreOnlyTheTypeWord) {
    struct Case {
        int32_t received, stored;
        size_t reports;
    };
    const Case cases[] = {{19, 19, 0}, {27, 27, 0}, {28, 28, 0}, {70, 70, 0}, {0, -1, 0},
                          {12, -1, 0}, {72, -1, 0}, {10, -1, 1}, {901, -1, 1}, {902, -1, 1},
                          {903, -1, 1}, {-5, -1, 1}};
    for (const Case& c : cases) {
        SetUp();
        AssertionCapture reports;
        // 2000 bytes is more than any member here needs, so the failure comes from the code and
        // not from the length.
        EXPECT_FALSE(Unpack(Packed(c.received, 2000))) << c.received;
        EXPECT_EQ(item_.type, c.stored);
        EXPECT_EQ(reports.count(kSourceCmnZelUtils), c.reports) << c.received;
        ExpectOnlyChanged(before_, item_, {0, 0});
    }
}

// ReadItem looks up the value by identifier and unpacks it. It returns 0 on success and
// StatusInternalParameterError both when the identifier is absent and when UnpackItem refuses the
// value; in both failure cases the record is left as it was.
TEST(ReadItem, UnpacksTheValueUnderTheIdentifier) {
    ItemRecord item;
    Fill(item, 50);
    const ItemRecord before = item;
    ParameterBlock reply;
    EXPECT_EQ(ReadItem(reply, ParamItem, item), StatusInternalParameterError);
    EXPECT_EQ(BytesOf(item), BytesOf(before));

    // A three-byte value is refused the same way as a missing one, because it cannot hold the type
    // word.
    reply.Add(ParamItem, Bytes{3, 0, 0}.data(), 3);
    EXPECT_EQ(ReadItem(reply, ParamItem, item), StatusInternalParameterError);
    EXPECT_EQ(BytesOf(item), BytesOf(before));

    // Removes the short value so that the later lookup finds only the well-formed one.
    reply.Clear();
    // 74 is a received code, so the stored type is checked against ItemTypeDiagram rather than 74.
    const Bytes diagram = Packed(74, 556);
    // An earlier entry under another identifier does not disturb the lookup of ParamItem.
    reply.Add(ParamStatus, Bytes(4).data(), 4);
    reply.Add(ParamItem, diagram.data(), static_cast<int32_t>(diagram.size()));
    EXPECT_EQ(ReadItem(reply, ParamItem, item), 0);
    EXPECT_EQ(item.type, ItemTypeDiagram);
    EXPECT_EQ(std::memcmp(&item.diagram, diagram.data() + 4, sizeof item.diagram), 0);
    // ParamPad is not in the block, so the lookup fails even though ParamItem would succeed.
    EXPECT_EQ(ReadItem(reply, ParamPad, item), StatusInternalParameterError);
}

// Converts into a record preset with 0xEE; only the type word and the member may be written.
template <class From, class To>
To ConvertedInto(bool (*convert)(const From*, To*), const From& from, ItemMemberSpan member) {
    // Presetting with 0xEE shows any byte the conversion writes, even when it writes zero. The
    // converted record is returned so the caller can convert it back.
    To to;
    std::memset(&to, 0xEE, sizeof to);
    const To unwritten = to;
    EXPECT_TRUE(convert(&from, &to)) << from.type;
    EXPECT_EQ(to.type, from.type);
    ExpectOnlyChanged(unwritten, to, member);
    return to;
}

// Every kind with a 14000 conversion moves exactly its member, and back.
TEST(ItemV14, ConvertsOnlyTheSelectedMemberBothWays) {
    // No conversion of any listed code may raise a report.
    AssertionCapture reports;
    for (const ItemKind& kind : ItemKinds()) {
        // Kinds without a 14000 conversion are skipped; the test for codes without conversion
        // covers them.
        if (!kind.fromV14) continue;
        for (int32_t i = 0; i < kind.codes.count; ++i) {
            const int32_t code = kind.codes.values[i];
            ItemRecordV14 old;
            Fill(old, 11);
            old.type = code;
            // The forward leg may write only kind.current and the backward leg only kind.v14, so a
            // member that spills into a neighbour fails ExpectOnlyChanged.
            const ItemRecord current = ConvertedInto(&ItemFromV14, old, kind.current);
            ItemRecordV14 back = ConvertedInto(&ItemToV14, current, kind.v14);
            // For the point member, the backward conversion writes -1 into both v14Only words
            // instead of what old held. They are checked and then copied back from old, so the
            // memcmp below covers the rest of the member.
            if (kind.current.offset == offsetof(ItemRecord, point)) {
                EXPECT_EQ(back.point.v14Only[0], -1);
                EXPECT_EQ(back.point.v14Only[1], -1);
                back.point.v14Only[0] = old.point.v14Only[0];
                back.point.v14Only[1] = old.point.v14Only[1];
            }
            EXPECT_EQ(std::memcmp(MemberAt(back, kind.v14), MemberAt(old, kind.v14),
                                  kind.v14.size), 0)
                << code;
        }
    }
    EXPECT_EQ(reports.count(), 0u);
}

// Fields that exist only in the current layout get the same value whatever the old record held.
// For example, type 66 gets 25400 at member offset 4440 plus field offset 552, and type 33 gets -1
// at 144 within its member.
TEST(ItemV14, NewFieldsOfTheCurrentLayoutGetFixedValues) {
    struct Case {
        int32_t type;
        size_t memberOffset;
        size_t fieldOffset;  // within the current member
        int32_t value;
    };
    const Case cases[] = {
        {7, 4, 56, 0},         {5, 5704, 56, 0},   {20, 5704, 56, 0},  {11, 7700, 56, 0},
        {4, 9492, 48, 0},      {33, 5556, 144, -1}, {66, 4440, 552, 25400},
        {74, 4440, 552, 25400}, {902, 6504, 40, 0}, {75, 7296, 312, -1},
    };
    for (const Case& c : cases) {
        ItemRecordV14 old;
        Fill(old, 1);
        old.type = c.type;
        ItemRecord current;
        // The 0xEE preset shows that the value is written and not left from the record's earlier
        // contents.
        std::memset(&current, 0xEE, sizeof current);
        ASSERT_TRUE(ItemFromV14(&old, &current)) << c.type;
        EXPECT_EQ(Int32At(&current, c.memberOffset + c.fieldOffset), c.value) << c.type;
    }
}

// Forward, all 100 name bytes are copied even with no NUL among them. Backward, only the text up
// to the NUL is kept: "junk" is not carried over, and the 95 bytes after "MULTI" become zero even
// though Fill left them non-zero.
TEST(ItemV14, LayerNameIsCopiedAsABoundedText) {
    ItemRecordV14 old;
    Fill(old, 1);
    old.type = ItemTypeLayer;
    ItemRecord current;
    ASSERT_TRUE(ItemFromV14(&old, &current));
    EXPECT_EQ(std::memcmp(current.layer.name, old.layer.name, 100), 0);  // full, no NUL

    std::memcpy(current.layer.name, "MULTI\0junk", 10);
    ItemRecordV14 back;
    Fill(back, 9);
    ASSERT_TRUE(ItemToV14(&current, &back));
    EXPECT_STREQ(back.layer.name, "MULTI");
    EXPECT_EQ(Bytes(back.layer.name + 5, back.layer.name + 100), Bytes(95, 0));
    EXPECT_EQ(back.layer.id, current.layer.id);
}

// For these codes ItemToV14 writes only the type word, returns false and reports once. ItemFromV14
// also returns false with one report and leaves current byte-equal to its earlier image; its type
// already equals the code.
TEST(ItemV14, CodesWithoutConversionCopyOnlyTheTypeWord) {
    for (int32_t type : {905, 27, -1, 1000}) {
        AssertionCapture reports;
        ItemRecord current;
        Fill(current, 4);
        current.type = type;
        ItemRecordV14 old;
        Fill(old, 8);
        const ItemRecordV14 before = old;
        EXPECT_FALSE(ItemToV14(&current, &old)) << type;
        EXPECT_EQ(old.type, type);
        ExpectOnlyChanged(before, old, {0, 0});
        EXPECT_EQ(reports.count(kSourceCmnZelUtils), 1u);

        reports.clear();
        const ItemRecord unconverted = current;
        old.type = type;
        EXPECT_FALSE(ItemFromV14(&old, &current)) << type;
        EXPECT_EQ(BytesOf(current), BytesOf(unconverted));
        EXPECT_EQ(reports.count(kSourceCmnZelUtils), 1u);
    }
}

// A null record on either side returns false, leaves the other record unchanged and raises one
// report, so two reports in total.
TEST(ItemV14, MissingRecordIsReportedAndTouchesNothing) {
    AssertionCapture reports;
    ItemRecord current;
    Fill(current, 4);
    const ItemRecord before = current;
    EXPECT_FALSE(ItemFromV14(nullptr, &current));
    EXPECT_FALSE(ItemToV14(&current, nullptr));
    EXPECT_EQ(BytesOf(current), BytesOf(before));
    EXPECT_EQ(reports.count(kSourceCmnZelUtils), 2u);
}

}  // namespace
}  // namespace zel
