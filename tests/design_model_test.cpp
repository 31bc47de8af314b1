// The stand-in host's design mode: the design file and the answers to Ferlow's requests.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "testing/DesignModel.h"
#include "testing/DesignResponder.h"
#include "zel32.h"

namespace zel::testing {
namespace {

// Parses the text into a fresh design. A failed read is only a non-fatal failure carrying the
// reader's error text, and whatever design results is still returned, so one bad input does not
// stop the calling test.
DesignModel Parse(const std::string& text) {
    DesignModel design;
    std::istringstream in(text);
    std::string error;
    EXPECT_TRUE(design.Read(in, &error)) << error;
    return design;
}

// Serializes through Write into a string, so tests can compare two writes or search the output for
// a line.
std::string Written(const DesignModel& design) {
    std::ostringstream out;
    design.Write(out);
    return out.str();
}

// Checks the counts the sample yields, then writes it, reads that text back and writes again. The
// two writes must match, which shows that Write's output reads back to the same design. The
// comparison is against the first write, not against the sample file's own text.
TEST(DesignFile, SampleBoardReadsAndWritesBackUnchanged) {
    std::ifstream file(ZEL_SAMPLES_DIR "/small-board.txt");
    ASSERT_TRUE(file);
    DesignModel design;
    std::string error;
    ASSERT_TRUE(design.Read(file, &error)) << error;
    EXPECT_EQ(design.layers.size(), 3u);
    ASSERT_NE(design.MultiLayer(), nullptr);
    EXPECT_EQ(design.MultiLayer()->id, 3);
    EXPECT_EQ(design.padStyles.size(), 4u);
    EXPECT_EQ(design.viaStyles.size(), 2u);
    const std::string once = Written(design);
    EXPECT_EQ(Written(Parse(once)), once);
}

// The first name keeps its leading and trailing blanks, and its escaped NUL becomes a real byte,
// giving 11 bytes with the text after it. The comment line, even with its lone quote, and the
// blank line are skipped, so exactly two nets result.
TEST(DesignFile, TextsKeepBlanksNulsAndQuotes) {
    const DesignModel design = Parse(
        "net id=7 name=\"  gnd \\x00junk\"\n"
        "  # a comment with a \" in it\n"
        "\n"
        "net id=8 name=\"a \\\"b\\\" \\\\c\"\n");
    ASSERT_EQ(design.nets.size(), 2u);
    EXPECT_EQ(design.nets[0].name, std::string("  gnd \0junk", 11));
    EXPECT_EQ(design.nets[1].name, "a \"b\" \\c");
    // Writing must escape the embedded NUL, or the re-read name would end early or differ.
    EXPECT_EQ(Parse(Written(design)).nets[0].name, design.nets[0].name);
}

TEST(DesignFile, ErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"layer id=1\nbogus id=2\n", "line 2: unknown kind bogus"},
        {"pad id=1 colour=3\n", "line 1: unknown field colour"},
        {"pad id=x\n", "line 1: bad value for id"},
        {"pad at=1,2,3\n", "line 1: bad value for at"},
        {"net name=\"open\n", "line 1: unterminated text"},
        {"net id=1 id=2\n", "line 1: field id given twice"},
        {"net id\n", "line 1: expected key=value"},
    };
    // Each case starts from a design already holding one net. The size check after the failed read
    // then shows that Read commits nothing on error, not even the lines it parsed before the bad
    // one.
    for (const auto& c : cases) {
        DesignModel design;
        design.nets.push_back({99, "kept"});
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(design.Read(in, &error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(design.nets.size(), 1u) << "a failed read leaves the design as it was";
    }
}

// Drives the responder with requests built as the library sends them.
class DesignResponderTest : public ::testing::Test {
protected:
    // Pads 1 and 3 and via 1 sit on layer 3, and pad 2 on layer 1. Pad and via styles share id 4.
    // The only shape is for pad style 4 on layer 1, and its words equal their index, so every word
    // read back names its own position.
    DesignResponderTest()
        : design_(Parse("layer id=1 name=\"TOP\" kind=0\n"
                        "layer id=3 name=\"MULTI\" kind=2\n"
                        "padstyle id=4 name=\"P4\" hole=30 properties=1,2,3 layers=1,2\n"
                        "padshape style=4 layer=1 words=0,1,2,3,4,5,6,7,8,9,10\n"
                        "viastyle id=4 name=\"V4\" hole=20 layers=1,2\n"
                        "net id=1 name=\"VCC\"\n"
                        "net id=2 name=\"GND\"\n"
                        "pad id=1 style=4 net=0 at=10,20 layer=3\n"
                        "pad id=2 style=4 net=0 at=11,21 layer=1\n"
                        "via id=1 style=4 net=0 at=30,40 layer=3\n"
                        "pad id=3 style=4 net=2 at=12,22 layer=3\n")),
          responder_(design_) {}

    // The block is shared, so copies of an Answer, such as the reassignments in Walk, refer to the
    // same parsed reply. The status starts at -1, a value no check here expects.
    struct Answer {
        int32_t status = -1;
        std::shared_ptr<ParameterBlock> block = std::make_shared<ParameterBlock>();
    };

    // Sends a request; `parameters` are (id, bytes) in order.
    Answer Send(const std::string& name, std::vector<RecordedParameter> parameters = {}) {
        RecordedRequest request;
        request.sessionId = 1;
        request.name = name;
        request.parameters = std::move(parameters);
        // Every reply, error statuses included, must come back as a block, and the status is
        // always read from ParamStatus as 4 bytes.
        const Reply reply = responder_.Respond(request);
        Answer answer;
        EXPECT_EQ(reply.kind, Reply::Kind::Block);
        EXPECT_TRUE(answer.block->Deserialize(reply.bytes.data(), int32_t(reply.bytes.size())));
        answer.block->Get(ParamStatus, &answer.status, 4);
        return answer;
    }
    int32_t Status(const std::string& name, std::vector<RecordedParameter> parameters = {}) {
        return Send(name, std::move(parameters)).status;
    }
    template <typename T>
    static RecordedParameter P(int32_t id, const T& value) {
        // Sends the value's raw in-memory bytes, padding included, so records go out exactly as
        // the caller's struct lays them out.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        return {id, std::vector<uint8_t>(bytes, bytes + sizeof value)};
    }
    template <typename T>
    static T Value(const Answer& answer, int32_t id) {
        // The length check catches a reply whose parameter has another size than T, before Get
        // copies it.
        T value{};
        EXPECT_EQ(answer.block->GetLength(id), int32_t(sizeof value));
        answer.block->Get(id, &value, sizeof value);
        return value;
    }
    using ItemHead = std::pair<int32_t, int32_t>;  // item type, first word of the member

    static ItemHead Head(const Answer& answer) {
        void* value = nullptr;
        // Yields {-1, -1} when the item is shorter than the two words or GetAlloc returns nonzero.
        // Otherwise it copies the first two words and releases GetAlloc's buffer with std::free.
        if (answer.block->GetLength(ParamItem) < 8 || answer.block->GetAlloc(ParamItem, &value))
            return {-1, -1};
        int32_t head[2];
        std::memcpy(head, value, 8);
        std::free(value);
        return {head[0], head[1]};
    }
    // The items a walk of the layer delivers.
    std::vector<ItemHead> Walk(int32_t layerId) {
        std::vector<ItemHead> items;
        // Only the first request names the layer; the Next requests carry nothing, so the
        // responder keeps the walk position between requests. The loop stops at the first status
        // other than OK, and that status must be end-of-items.
        Answer answer = Send("ZEL_TGetFirstLayerItem", {P(ParamLayerId, layerId)});
        while (answer.status == StatusOk) {
            items.push_back(Head(answer));
            answer = Send("ZEL_TGetNextLayerItem");
        }
        EXPECT_EQ(answer.status, StatusEndOfItems);
        return items;
    }

    DesignModel design_;
    DesignResponder responder_;
};

TEST_F(DesignResponderTest, EnumerationsEndAndRefuseNextBeforeFirst) {
    EXPECT_EQ(Status("ZEL_TGetNextNet", {P(ParamNet, NetRecord{})}), StatusGetFirstNotCalled);
    EXPECT_EQ(Status("ZEL_TGetNextLayer", {P(ParamLayer, LayerRecord{})}),
              StatusGetFirstNotCalled);
    EXPECT_EQ(Status("ZEL_TGetNextLayerItem"), StatusGetFirstNotCalled);

    Answer net = Send("ZEL_TGetFirstNet", {P(ParamNet, NetRecord{})});
    EXPECT_EQ(Value<NetRecord>(net, ParamNet).id, 1);
    Answer next = Send("ZEL_TGetNextNet", {P(ParamNet, NetRecord{})});
    EXPECT_STREQ(Value<NetRecord>(next, ParamNet).name, "GND");
    // Once the end is reached, further Next calls keep reporting the end rather than wrapping to
    // the first net.
    EXPECT_EQ(Status("ZEL_TGetNextNet", {P(ParamNet, NetRecord{})}), StatusEndOfNets);
    EXPECT_EQ(Status("ZEL_TGetNextNet", {P(ParamNet, NetRecord{})}), StatusEndOfNets);

    Answer layer = Send("ZEL_TGetFirstLayer", {P(ParamLayer, LayerRecord{})});
    // Layers come in file order, so the second one is id 3, the kind-2 layer.
    layer = Send("ZEL_TGetNextLayer", {P(ParamLayer, LayerRecord{})});
    EXPECT_EQ(Value<LayerRecord>(layer, ParamLayer).kind, 2);
    EXPECT_EQ(Status("ZEL_TGetNextLayer", {P(ParamLayer, LayerRecord{})}), StatusEndOfLayers);

    // Pad 2 is on layer 1 and is left out. Items come in file order, pads as type 3 and vias as
    // type 4, each headed by its id.
    EXPECT_EQ(Walk(3), (std::vector<ItemHead>{{3, 1}, {4, 1}, {3, 3}}));
    EXPECT_EQ(Status("ZEL_TGetFirstLayerItem", {P(ParamLayerId, 9)}), StatusLayerNotFound);
    EXPECT_EQ(Status("ZEL_TUnknown"), StatusIllegalOperation);
}

TEST_F(DesignResponderTest, StylesAndShapesByIdAndKind) {
    Answer pad =
        Send("ZEL_TGetPadStyle", {P(ParamStyleId, 4), P(ParamPadViaStyle, PadViaStyleRecord{})});
    const PadViaStyleRecord style = Value<PadViaStyleRecord>(pad, ParamPadViaStyle);
    EXPECT_EQ(style.holeSize, 30);
    EXPECT_EQ(style.properties[2], 3);
    EXPECT_EQ(style.secondLayerId, 2);
    EXPECT_STREQ(style.name, "P4");
    // A via style request with an unknown id still answers with the invalid-pad-style status.
    EXPECT_EQ(Status("ZEL_TGetViaStyle", {P(ParamStyleId, 5), P(ParamPadViaStyle, style)}),
              StatusInvalidPadStyle);
    EXPECT_FALSE(pad.block->Has(ParamPadViaShape));

    Answer shape = Send("ZEL_TGetPadShapeByLayer", {P(ParamStyleId, 4), P(ParamLayerId, 1),
                                                    P(ParamPadViaShape, PadViaShapeRecord{})});
    const PadViaShapeRecord words = Value<PadViaShapeRecord>(shape, ParamPadViaShape);
    // Words 0..10 map so that shapeProperty is word 3 and dimensions[0] is word 5, so
    // dimensions[3] holds 8.
    EXPECT_EQ(words.shapeProperty, 3);
    EXPECT_EQ(words.dimensions[3], 8);
    // The style exists but defines only a pad shape on layer 1, so the via lookup finds no shape.
    EXPECT_EQ(Status("ZEL_TGetViaShapeByLayer", {P(ParamStyleId, 4), P(ParamLayerId, 1),
                                                 P(ParamPadViaShape, PadViaShapeRecord{})}),
              StatusShapeNotDefined);
}

TEST_F(DesignResponderTest, PlacementDeletionAndConnectionChangeTheDesign) {
    // Leaves the layer-3 walk positioned on via 1, so the later deletion removes the item the walk
    // currently stands on.
    Answer first = Send("ZEL_TGetFirstLayerItem", {P(ParamLayerId, 3)});  // pad 1
    first = Send("ZEL_TGetNextLayerItem");                                // via 1

    PadRecord pad{};
    pad.styleId = 4;
    pad.location = Coordinate{{30, 40}};
    pad.padPinInfo.unknown2[0] = 77;  // a field the host does not keep comes back as sent
    Answer placed = Send("ZEL_TPlacePad", {P(ParamPad, pad)});
    ASSERT_EQ(placed.status, StatusOk);
    const PadRecord back = Value<PadRecord>(placed, ParamPad);
    // The placed pad gets id 4, one past the highest pad id, as the final walk confirms.
    EXPECT_EQ(back.unknown0, 4);
    EXPECT_EQ(back.padPinInfo.unknown2[0], 77);

    ViaRecord via{};
    via.unknown0 = 1;
    // A via is found by its id in unknown0; once deleted, the same request finds nothing.
    EXPECT_EQ(Status("ZEL_TDeleteVia", {P(ParamVia, via)}), StatusOk);
    EXPECT_EQ(Status("ZEL_TDeleteVia", {P(ParamVia, via)}), StatusItemNotFound);

    // The walk goes on after the deleted via: pad 3, then the placed pad 4.
    Answer next = Send("ZEL_TGetNextLayerItem");
    EXPECT_EQ(Head(next), ItemHead(3, 3));

    // An item is sent as its type word followed by the record. Net 9 does not exist, so nothing is
    // connected.
    struct {
        int32_t type;
        PadRecord pad;
    } item{3, back};
    EXPECT_EQ(Status("ZEL_TAddNetNode", {P(ParamNetId, 9), P(ParamItem, item)}),
              StatusNetNotFound);
    Answer connected = Send("ZEL_TAddNetNode", {P(ParamNetId, 2), P(ParamItem, item)});
    ASSERT_EQ(connected.status, StatusOk);
    decltype(item) echoed = Value<decltype(item)>(connected, ParamItem);
    EXPECT_EQ(echoed.pad.netId, 2);
    EXPECT_EQ(echoed.pad.padPinInfo.unknown2[0], 77);
    // Type 5 is not an item kind this request accepts, even with a valid net.
    item.type = 5;
    EXPECT_EQ(Status("ZEL_TAddNetNode", {P(ParamNetId, 2), P(ParamItem, item)}),
              StatusInvalidItemType);

    // The via is gone and the placed pad is appended after pad 3.
    EXPECT_EQ(Walk(3), (std::vector<ItemHead>{{3, 1}, {3, 3}, {3, 4}}));
    EXPECT_NE(Written(design_).find("pad id=4 style=4 net=2 at=30,40 layer=3"), std::string::npos);
    EXPECT_EQ(Written(design_).find("via id=1"), std::string::npos);
}

}  // namespace
}  // namespace zel::testing
