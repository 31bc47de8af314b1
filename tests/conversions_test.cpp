#include "cmn/RecordConversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "testing/AssertionCapture.h"

namespace zel {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs a typed conversion on raw bytes. The source lies in the caller's memory followed by
// foreign bytes, and the target starts with filler, so a conversion that reads beyond its
// source or leaves a target byte unwritten shows in the result.
template <class Src, class Dst, void (*Convert)(const Src&, Dst&)>
Bytes Run(const Bytes& source) {
    struct {
        Src record;
        uint8_t beyond[128];
    } caller;
    EXPECT_EQ(source.size(), sizeof(Src));
    std::memcpy(&caller.record, source.data(), sizeof(Src));
    std::memset(caller.beyond, 0xEE, sizeof caller.beyond);
    Dst target;
    std::memset(&target, 0xAA, sizeof target);
    Convert(caller.record, target);
    Bytes out(sizeof(Dst));
    std::memcpy(out.data(), &target, sizeof target);
    return out;
}

struct Move {
    size_t from, to, length;  // older offset, current offset, bytes
};
struct Word {
    size_t offset;
    int32_t value;
};

struct Pair {
    const char* name;
    size_t oldSize, newSize;
    Bytes (*fromV14)(const Bytes&);
    Bytes (*toV14)(const Bytes&);
    std::vector<Move> moves;       // what both layouts hold; everything else of the target is 0
    std::vector<Word> fromV14Set;  // nonzero values that FromV14 gives the current layout
    std::vector<Word> toV14Set;    // values that ToV14 gives fields only the older layout has
    std::vector<Move> texts;       // text fields among the moves
};

std::vector<Move> DesignInfoTexts() {
    std::vector<Move> texts;
    for (size_t i = 0; i < 7; ++i) texts.push_back({100 * i, 100 * i, 100});
    return texts;
}

const std::vector<Pair>& Pairs() {
    static const std::vector<Pair> pairs = {
        {"point", 300, 320, Run<PointRecordV14, PointRecord, PointFromV14>,
         Run<PointRecord, PointRecordV14, PointToV14>, {{0, 0, 292}}, {{312, -1}},
         {{292, -1}, {296, -1}}, {{20, 20, 256}}},
        {"diagram", 552, 556, Run<DiagramRecordV14, DiagramRecord, DiagramFromV14>,
         Run<DiagramRecord, DiagramRecordV14, DiagramToV14>, {{0, 0, 552}}, {{552, 25400}}, {},
         {{36, 36, 256}, {292, 292, 256}}},
        {"shape", 40, 44, Run<PadViaShapeRecordV14, PadViaShapeRecord, PadViaShapeFromV14>,
         Run<PadViaShapeRecord, PadViaShapeRecordV14, PadViaShapeToV14>, {{0, 0, 40}}, {}, {},
         {}},
        {"design info", 752, 856,
         Run<DesignInfoRecordV14, DesignInfoRecord, DesignInfoFromV14>,
         Run<DesignInfoRecord, DesignInfoRecordV14, DesignInfoToV14>,
         {{0, 0, 700}, {700, 800, 52}}, {}, {}, DesignInfoTexts()},
        {"pad", 380, 484, Run<PadRecordV14, PadRecord, PadFromV14>,
         Run<PadRecord, PadRecordV14, PadToV14>, {{0, 0, 380}}, {}, {},
         {{4, 4, 100}, {156, 156, 100}, {268, 268, 100}}},
        {"pin", 396, 496, Run<PinRecordV14, PinRecord, PinFromV14>,
         Run<PinRecord, PinRecordV14, PinToV14>, {{0, 0, 396}}, {}, {},
         {{4, 4, 100}, {172, 172, 100}, {284, 284, 100}}},
    };
    return pairs;
}

// No zero byte anywhere: every text field is full, without a terminator.
Bytes Pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(1 + (seed + i) % 251);
    return b;
}

void SetWord(Bytes& b, const Word& w) { std::memcpy(&b[w.offset], &w.value, 4); }

// The current record that FromV14 must make of `old`.
Bytes ExpectedFromV14(const Pair& p, const Bytes& old) {
    Bytes out(p.newSize, 0);
    for (const Move& m : p.moves) std::memcpy(&out[m.to], &old[m.from], m.length);
    for (const Word& w : p.fromV14Set) SetWord(out, w);
    return out;
}

// Marks the bytes of the current layout that the older one has no place for.
std::vector<bool> NewOnly(const Pair& p) {
    std::vector<bool> mask(p.newSize, true);
    for (const Move& m : p.moves)
        for (size_t i = 0; i < m.length; ++i) mask[m.to + i] = false;
    return mask;
}

TEST(RecordConversions, FromV14MovesSharedFieldsAndFillsTheRest) {
    for (const Pair& p : Pairs()) {
        SCOPED_TRACE(p.name);
        testing::AssertionCapture reports;
        const Bytes old = Pattern(p.oldSize, 7);
        EXPECT_EQ(p.fromV14(old), ExpectedFromV14(p, old));
        EXPECT_EQ(reports.count(), 0u);
    }
}

// Full texts survive the way out and back; what the host put into the fields that only the
// current layout has never reaches the older record.
TEST(RecordConversions, RoundTripKeepsTheOlderRecord) {
    for (const Pair& p : Pairs()) {
        SCOPED_TRACE(p.name);
        const Bytes old = Pattern(p.oldSize, 91);
        Bytes current = p.fromV14(old);
        const std::vector<bool> newOnly = NewOnly(p);
        for (size_t i = 0; i < current.size(); ++i)
            if (newOnly[i]) current[i] = 0x5A;
        Bytes expected = old;
        for (const Word& w : p.toV14Set) SetWord(expected, w);
        EXPECT_EQ(p.toV14(current), expected);
    }
}

// Bytes after a text's NUL are dropped in either direction, the rest of the field NUL-filled.
TEST(RecordConversions, StrayBytesAfterATerminatorBecomeNuls) {
    for (const Pair& p : Pairs()) {
        for (const Move& t : p.texts) {
            SCOPED_TRACE(std::string(p.name) + " text at " + std::to_string(t.to));
            Bytes old = Pattern(p.oldSize, 3);
            std::memcpy(&old[t.from], "AB", 3);
            const Bytes current = p.fromV14(old);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&current[t.to]), t.length),
                      std::string("AB") + std::string(t.length - 2, '\0'));

            Bytes host = Pattern(p.newSize, 5);
            std::memcpy(&host[t.to], "", 1);
            const Bytes back = p.toV14(host);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&back[t.from]), t.length),
                      std::string(t.length, '\0'));
        }
    }
}

// A source that overlaps its target is reported; the target is still converted from the
// source as it stood before the call.
TEST(RecordConversions, OverlappingRecordsAreReportedAndStillConverted) {
    union {
        PadViaShapeRecordV14 old;
        PadViaShapeRecord current;
    } shared;
    const int32_t words[11] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, -5};
    std::memcpy(&shared, words, sizeof words);

    testing::AssertionCapture reports;
    PadViaShapeFromV14(shared.old, shared.current);
    EXPECT_EQ(reports.count(kSourceCmnZelUtils), 1u);
    EXPECT_EQ(shared.current.shapeProperty, 103);
    EXPECT_EQ(shared.current.dimensions[3], 108);
    EXPECT_EQ(shared.current.unknown2, 109);
    EXPECT_EQ(shared.current.unknown3, 0);
}

}  // namespace
}  // namespace zel
