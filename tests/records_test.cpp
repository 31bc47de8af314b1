/*
 * Checks the C header's record layouts and the bounded text copy from cmn/TextCopy.h. C helpers
 * write named fields into zeroed records, and the test reads 32-bit words back at fixed byte
 * offsets. The copy test surrounds an 8-byte field with guard bytes to catch writes past its end.
 */
#include "zel32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/TextCopy.h"
#include "tests/c_header_check.h"

namespace zel {
namespace {

using Bytes = std::vector<uint8_t>;

// The record is zeroed before the C function marks it. Every byte the function does not set is
// therefore known to be 0, and a word holding a single character compares equal to that
// character's code.
template <class Record>
Bytes MarkedInC(void (*mark)(Record*)) {
    Record record;
    std::memset(&record, 0, sizeof record);
    mark(&record);
    Bytes out(sizeof record);
    std::memcpy(out.data(), &record, sizeof record);
    return out;
}

// memcpy avoids an unaligned 32-bit load at arbitrary offsets. The word is read in host byte
// order.
int32_t WordAt(const Bytes& b, size_t offset) {
    int32_t v;
    std::memcpy(&v, &b[offset], 4);
    return v;
}

// Fields written by name from C land on the wire offsets that the host and Ferlow expect.
TEST(Records, NamedFieldsWrittenFromCSitAtTheirWireOffsets) {
    const Bytes pad = MarkedInC(CHeaderMarkPad);
    const Bytes via = MarkedInC(CHeaderMarkVia);
    const Bytes style = MarkedInC(CHeaderMarkStyle);
    const struct {
        const char* field;
        const Bytes& record;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"pad styleId", pad, 104, 11},
        {"pad location", pad, 108, 12},
        {"pad location, second word", pad, 112, 13},
        {"pad netId", pad, 132, 14},
        {"pad word 112 of padPinInfo", pad, 264, 15},
        {"pad last text", pad, 380, 'x'},
        {"pad last word", pad, 480, 16},
        {"via netId", via, 4, 21},
        {"via location", via, 8, 22},
        {"via styleId", via, 20, 23},
        {"style id", style, 0, 31},
        {"style name", style, 8, 'y'},
        {"style holeSize", style, 108, 32},
        {"style properties", style, 112, 33},
        {"style firstLayerId", style, 124, 34},
        {"style secondLayerId", style, 128, 35},
    };
    // The field label is streamed into each failure, so a shifted offset names the field that
    // moved.
    for (const auto& c : cases) EXPECT_EQ(WordAt(c.record, c.offset), c.value) << c.field;
}

// The bounded text copy: at most n bytes, nothing after the first NUL, NUL-filled, no
// terminator forced, and nothing written beyond the n bytes.
TEST(Records, TextCopyIsBoundedByTheField) {
    // n must be a constant expression because it sizes the stack array target below.
    const size_t n = 8;
    const struct {
        const char* name;
        std::string source;  // exactly n bytes
        std::string expected;
    } cases[] = {
        {"short text", std::string("ab\0\0\0\0\0\0", n), std::string("ab\0\0\0\0\0\0", n)},
        {"stray bytes after the NUL", std::string("ab\0xyzuv", n), std::string("ab\0\0\0\0\0\0", n)},
        {"empty text with stray bytes", std::string("\0bcdefgh", n), std::string(n, '\0')},
        {"full field without terminator", "abcdefgh", "abcdefgh"},
        {"NUL in the last byte", std::string("abcdefg\0", n), std::string("abcdefg\0", n)},
    };
    // Each case starts from a target filled with '#'. The first n bytes must equal the expected
    // text, and the 4 bytes after them must still be '#'.
    for (const auto& c : cases) {
        ASSERT_EQ(c.source.size(), n) << c.name;
        // The 4 extra bytes after the field act as guards; any of them changed means the copy
        // wrote beyond n.
        char target[n + 4];
        std::memset(target, '#', sizeof target);
        CopyText(target, c.source.data(), n);
        EXPECT_EQ(std::string(target, n), c.expected) << c.name;
        EXPECT_EQ(std::string(target + n, 4), "####") << c.name;
    }
}

}  // namespace
}  // namespace zel
