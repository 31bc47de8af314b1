/*
 * Checks ParameterBlock and ParameterItem, the container that holds (id, value) parameters, looks
 * them up by id or by index, and writes or reads a wire stream of a count followed by id, length
 * and value for each parameter. Stream builds expected streams independently, and Filled makes
 * values that are easy to tell apart. Contents and Serialized read blocks back only through the
 * public operations. AssertionCapture counts reports tagged "ParameterBlock", which separates
 * failures that are reported from those that only return false.
 */
#include "gen/ParameterBlock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "testing/AssertionCapture.h"
#include "zel32/params.h"

namespace zel {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a wire stream from int32 words and raw byte runs.
struct Stream {
    Bytes bytes;
    // Copies the integer's in-memory bytes, so expected streams follow the host's byte order.
    Stream& i32(int32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    Stream& raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    // Appends one parameter as id, length and value; param(53, {1,2,3,4}) appends twelve bytes.
    Stream& param(int32_t id, const Bytes& value) {
        return i32(id).i32(static_cast<int32_t>(value.size())).raw(value);
    }
};

// Bytes count up from seed and wrap at 256, so Filled(3, 7) is 7, 8, 9.
Bytes Filled(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i);
    return b;
}

// (id, value) pairs of a block in index order, read through the index operations.
std::vector<std::pair<int32_t, Bytes>> Contents(const ParameterBlock& block) {
    std::vector<std::pair<int32_t, Bytes>> out;
    for (int32_t i = 0; i < block.Count(); ++i) {
        // Each buffer is sized from GetLengthAt, so GetAt sees a matching length and returns 0.
        Bytes value(static_cast<size_t>(block.GetLengthAt(i)));
        int32_t id = -1;
        EXPECT_EQ(block.GetAt(i, &id, value.data(), static_cast<int32_t>(value.size())), 0);
        out.emplace_back(id, value);
    }
    return out;
}

Bytes Serialized(const ParameterBlock& block) {
    // Sizing from SerializedSize also checks that Serialize accepts exactly that size.
    Bytes out(static_cast<size_t>(block.SerializedSize()));
    EXPECT_TRUE(block.Serialize(out.data(), static_cast<int32_t>(out.size())));
    return out;
}

// 1024 bytes is the largest inline value and 1025 the smallest stored elsewhere. After Destroy, id
// and length read -1 and data reads null, whichever storage held the value.
TEST(ParameterItem, ValuesUpTo1024BytesStayInline) {
    struct Case {
        int32_t length;
        bool isInline;
    };
    for (Case c : {Case{1, true}, Case{1024, true}, Case{1025, false}, Case{9700, false}}) {
        const Bytes value = Filled(static_cast<size_t>(c.length), 7);
        ParameterItem item(34, value.data(), c.length);
        EXPECT_EQ(item.isInline(), c.isInline) << c.length;
        EXPECT_EQ(item.length(), c.length);
        EXPECT_EQ(item.id(), 34);
        EXPECT_EQ(Bytes(item.data(), item.data() + c.length), value);
        item.Destroy();
        EXPECT_EQ(item.length(), -1);
        EXPECT_EQ(item.id(), -1);
        EXPECT_EQ(item.data(), nullptr);
    }
}

// The negative length is reported once, and the item is left with length zero and no storage
// instead of a copy.
TEST(ParameterItem, NegativeLengthIsReportedAndHoldsNothing) {
    testing::AssertionCapture reports;
    ParameterItem item(5, "abc", -3);
    EXPECT_EQ(reports.count("ParameterBlock"), 1u);
    EXPECT_EQ(item.length(), 0);
    EXPECT_EQ(item.data(), nullptr);
}

// Ids 100 to 107 get a length of id minus 96, so index 5 holds id 105 with nine bytes counting up
// from 105, and id 107 has eleven.
TEST(ParameterBlock, SixthAndLaterParametersAreReachedInOrder) {
    ParameterBlock block;
    for (int32_t id = 100; id < 108; ++id) {
        const Bytes value = Filled(static_cast<size_t>(id - 96), static_cast<uint8_t>(id));
        block.Add(id, value.data(), static_cast<int32_t>(value.size()));
    }
    ASSERT_EQ(block.Count(), 8);
    EXPECT_EQ(block.FindIndex(105), 5);
    EXPECT_EQ(block.FindIndex(107), 7);
    EXPECT_EQ(block.GetIdAt(5), 105);
    EXPECT_EQ(block.GetLengthAt(5), 9);
    EXPECT_EQ(block.GetLength(107), 11);
    Bytes value(9);
    EXPECT_EQ(block.Get(105, value.data(), 9), 0);
    EXPECT_EQ(value, Filled(9, 105));
    const auto contents = Contents(block);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(contents[static_cast<size_t>(i)].first, 100 + i);
}

// With a duplicate id, the lowest index wins. A length mismatch makes Get return 0 without
// copying, while GetAt returns 2 and leaves id untouched. A missing id returns 1. GetAlloc and
// GetAtAlloc return copies that are released with std::free.
TEST(ParameterBlock, LookupResults) {
    ParameterBlock block;
    const int32_t first = 7, second = 9;
    const int64_t wide = 0x1122334455667788;
    block.Add(ParamStatus, &first, 4);
    block.Add(ParamStatus, &second, 4);
    block.Add(20, &wide, 8);

    int32_t status = 32258;
    EXPECT_EQ(block.Get(ParamStatus, &status, 4), 0);
    EXPECT_EQ(status, 7) << "the lowest index wins";

    int32_t preset = 32258;
    EXPECT_EQ(block.Get(20, &preset, 4), 0) << "found, though of another length";
    EXPECT_EQ(preset, 32258) << "nothing copied";
    int32_t id = -5;
    EXPECT_EQ(block.GetAt(2, &id, &preset, 4), 2);
    EXPECT_EQ(id, -5);
    EXPECT_EQ(preset, 32258);

    EXPECT_EQ(block.Get(99, &preset, 4), 1);
    EXPECT_FALSE(block.Has(99));
    EXPECT_TRUE(block.Has(20));
    EXPECT_EQ(block.FindIndex(99), -1);

    void* copy = nullptr;
    EXPECT_EQ(block.GetAlloc(99, &copy), 1);
    EXPECT_EQ(block.GetAlloc(20, &copy), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, &wide, 8), 0);
    std::free(copy);

    copy = nullptr;
    EXPECT_EQ(block.GetAtAlloc(1, &id, &copy), 0);
    EXPECT_EQ(id, ParamStatus);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, &second, 4), 0);
    std::free(copy);
}

// Index 1 goes from inline to a 2000-byte value and index 6, the seventh, to two bytes, so SetAt
// works across both storages.
TEST(ParameterBlock, SetAtReplacesInlineAndOverflowItems) {
    ParameterBlock block;
    for (int32_t id = 0; id < 7; ++id) block.Add(id, &id, 4);
    const Bytes big = Filled(2000, 3);
    block.SetAt(1, 41, big.data(), 2000);
    block.SetAt(6, 42, "xy", 2);
    EXPECT_EQ(block.GetIdAt(1), 41);
    EXPECT_EQ(block.GetLengthAt(1), 2000);
    EXPECT_EQ(block.GetIdAt(6), 42);
    Bytes xy(2);
    EXPECT_EQ(block.Get(42, xy.data(), 2), 0);
    EXPECT_EQ(xy, (Bytes{'x', 'y'}));
}

TEST(ParameterBlock, WireForm) {
    ParameterBlock empty;
    EXPECT_EQ(Serialized(empty), Stream().i32(0).bytes);

    ParameterBlock one;
    const int32_t status = 32102;
    one.Add(53, &status, 4);
    // Four bytes each for the count, the id, the length and the value make 16.
    EXPECT_EQ(one.SerializedSize(), 16);
    EXPECT_EQ(Serialized(one), Stream().i32(1).i32(53).i32(4).i32(32102).bytes);

    // Seven parameters, heap-sized values among them, survive a round trip.
    ParameterBlock many;
    Stream expected;
    expected.i32(7);
    for (int32_t i = 0; i < 7; ++i) {
        // Index 2 carries 1212 bytes, over the inline limit, so heap values are serialized and
        // parsed like inline ones.
        const Bytes value = Filled(i == 2 ? 1212 : static_cast<size_t>(i + 1), static_cast<uint8_t>(i));
        many.Add(i * 3, value.data(), static_cast<int32_t>(value.size()));
        expected.param(i * 3, value);
    }
    const Bytes wire = Serialized(many);
    EXPECT_EQ(wire, expected.bytes);
    ParameterBlock back;
    ASSERT_TRUE(back.Deserialize(wire.data(), static_cast<int32_t>(wire.size())));
    EXPECT_EQ(Contents(back), Contents(many));
}

TEST(ParameterBlock, SerializeRefusesNullOrShortBuffers) {
    ParameterBlock block;
    const int32_t v = 1;
    block.Add(1, &v, 4);
    testing::AssertionCapture reports;
    EXPECT_FALSE(block.Serialize(nullptr, 100));
    // The one parameter needs 16 bytes, and the four bytes past 15 must stay 0xAB.
    Bytes buffer(15 + 4, 0xAB);  // one byte short, then guard bytes
    EXPECT_FALSE(block.Serialize(buffer.data(), 15));
    EXPECT_EQ(buffer, Bytes(19, 0xAB));
    // Both refusals are reported.
    EXPECT_EQ(reports.count("ParameterBlock"), 2u);
}

// ok is Deserialize's result, contents is what the block holds afterwards, and reported says
// whether any "ParameterBlock" report was made.
struct DeserializeCase {
    const char* name;
    Bytes stream;
    bool ok;
    std::vector<std::pair<int32_t, Bytes>> contents;
    bool reported;
};

// Zero-length parameters are dropped silently, and a negative length or count is reported yet
// still succeeds. Truncated streams fail unreported, while streams under four bytes fail with a
// report. The stale parameter must be gone in every case.
TEST(ParameterBlock, Deserialize) {
    const Bytes four{1, 2, 3, 4};
    const DeserializeCase cases[] = {
        {"empty block", Stream().i32(0).bytes, true, {}, false},
        {"one parameter", Stream().i32(1).param(53, four).bytes, true, {{53, four}}, false},
        {"trailing bytes ignored", Stream().i32(1).param(53, four).raw({9, 9, 9}).bytes, true,
         {{53, four}}, false},
        {"zero-length parameter dropped", Stream().i32(2).param(7, {}).param(53, four).bytes, true,
         {{53, four}}, false},
        {"negative length reported and skipped", Stream().i32(2).i32(7).i32(-4).param(53, four).bytes,
         true, {{53, four}}, true},
        {"negative count", Stream().i32(-1).param(53, four).bytes, true, {}, true},
        {"shorter than the count", Stream().i32(2).param(53, four).bytes, false, {}, false},
        {"count beyond the bytes", Stream().i32(1000000).param(53, four).bytes, false, {}, false},
        {"truncated id", Stream().i32(1).raw({1, 2}).bytes, false, {}, false},
        {"truncated length", Stream().i32(1).i32(53).raw({4}).bytes, false, {}, false},
        {"value past the end", Stream().i32(1).i32(53).i32(5).raw(four).bytes, false, {}, false},
        {"under four bytes", Bytes{0, 0, 0}, false, {}, true},
        {"no bytes", Bytes{}, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::AssertionCapture reports;
        ParameterBlock block;
        const int32_t stale = 5;
        block.Add(99, &stale, 4);  // a reply block is always rebuilt from scratch
        // Gives an empty stream a non-null pointer, so only the zero length is under test.
        const uint8_t dummy = 0;
        const bool ok = block.Deserialize(c.stream.empty() ? &dummy : c.stream.data(),
                                          static_cast<int32_t>(c.stream.size()));
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Contents(block), c.contents);
        EXPECT_EQ(reports.count("ParameterBlock") > 0, c.reported);
    }
}

TEST(ParameterBlock, DeserializeNullBufferFails) {
    testing::AssertionCapture reports;
    ParameterBlock block;
    EXPECT_FALSE(block.Deserialize(nullptr, 4));
    EXPECT_EQ(block.Count(), 0);
    EXPECT_GT(reports.count("ParameterBlock"), 0u);
}

// After Clear only the four-byte count remains, and new parameters start again at index 0.
TEST(ParameterBlock, ClearEmptiesInlineAndOverflowItems) {
    ParameterBlock block;
    for (int32_t id = 0; id < 9; ++id) block.Add(id, &id, 4);
    block.Clear();
    EXPECT_EQ(block.Count(), 0);
    EXPECT_EQ(block.SerializedSize(), 4);
    EXPECT_EQ(block.FindIndex(0), -1);
    block.Add(3, "a", 2);
    EXPECT_EQ(block.FindIndex(3), 0);
}

// Each of the five index operations reports once per bad index and changes neither its outputs nor
// the block.
TEST(ParameterBlock, IndexOutOfRangeIsReportedAndTouchesNothing) {
    ParameterBlock block;
    for (int32_t id = 0; id < 6; ++id) block.Add(id, &id, 4);
    for (int32_t index : {-1, 6, 1000}) {
        SCOPED_TRACE(index);
        testing::AssertionCapture reports;
        int32_t id = 77;
        int32_t value = 88;
        void* copy = &value;
        EXPECT_EQ(block.GetAt(index, &id, &value, 4), 2);
        EXPECT_EQ(block.GetAtAlloc(index, &id, &copy), 2);
        EXPECT_EQ(block.GetLengthAt(index), -1);
        EXPECT_EQ(block.GetIdAt(index), -1);
        block.SetAt(index, 1, &value, 4);
        EXPECT_EQ(id, 77);
        EXPECT_EQ(value, 88);
        EXPECT_EQ(copy, &value);
        EXPECT_EQ(reports.count("ParameterBlock"), 5u);
    }
    EXPECT_EQ(block.Count(), 6);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(block.GetIdAt(i), i);
}

}  // namespace
}  // namespace zel
