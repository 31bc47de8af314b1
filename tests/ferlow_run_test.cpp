// Ferlow's free item run and its pad style matching, against the stand-in host in design mode
// through the library as the program binds it. Each case checks the design the host holds
// afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ferlow/Ferlow.h"
#include "ferlow/PadStyleMatching.h"
#include "ferlow_fixture.h"
#include "ferlow_test_view.h"

namespace ferlow {
namespace {

using testing::RefusingResponder;
using testing::TestView;
using zel::testing::DesignItem;
using zel::testing::RecordedRequest;
using C = ControlId;
using Texts = std::vector<std::string>;

TEST(WithinTolerance, RoundsHalfToEvenAndNeverOverflows) {
    struct Case {
        int16_t tolerance;
        int32_t a, b;
        bool within;
    };
    const Case cases[] = {
        {12, 3, 5, true},  {11, 3, 5, false},  // 12.5 rounds to 12
        {38, 1, 7, true},  {37, 1, 7, false},  // 37.5 rounds to 38
        {0, 99, 101, true}, {0, 98, 102, false},  // 0.5 rounds to 0, 1.0 does not
        {0, 0, 0, true},   {49, 0, 5, false}, {50, 0, 5, true},
        {0, 60, 60, true},
        // Sums and differences beyond 32 bits.
        {0, INT32_MAX, INT32_MAX, true},
        {0, INT32_MAX, INT32_MAX - 2, true},
        {50, INT32_MAX, 0, true},
        {32767, INT32_MIN, INT32_MAX, false},  // measure far beyond 16 bits
        {0, INT32_MIN, INT32_MIN, true},
        {16, -10, -20, false},  // a negative sum counts by its magnitude
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithinTolerance(c.tolerance, c.a, c.b), c.within)
            << c.tolerance << ": " << c.a << " against " << c.b;
        EXPECT_EQ(WithinTolerance(c.tolerance, c.b, c.a), c.within) << "symmetric";
    }
}

class FerlowRunFixture : public testing::FerlowFixture<Program> {
protected:
    void Start(const std::string& text) {
        Load(text);
        program.Main();
        ASSERT_FALSE(program.Unloaded());
        host.ClearRecords();
        view.progress.clear();
        view.messages.clear();
    }
    void Go() { view.Click(C::cmdGo); }
    // Selects the entry of the list that carries the id.
    void Select(ControlId list, int32_t id) {
        const auto& entries = view[list].entries;
        const auto at = std::find_if(entries.begin(), entries.end(),
                                     [&](const TestView::Entry& entry) { return entry.id == id; });
        ASSERT_NE(at, entries.end()) << "no entry carries " << id;
        view.SelectEntry(list, static_cast<int>(at - entries.begin()));
    }
    // The pads and vias of the design: kind and id, style, net, location.
    Texts Items() const {
        Texts texts;
        for (const DesignItem& item : design.items) {
            std::ostringstream text;
            text << (item.kind == DesignItem::Kind::Pad ? "P" : "V") << item.id << " s"
                 << item.styleId << " n" << item.netId << " " << item.x;
            texts.push_back(text.str());
        }
        return texts;
    }
    // The run ended with the bar full, the count untouched and nothing said.
    void ExpectEndedAtOnce() const {
        EXPECT_EQ(view.progress, (std::vector<int>{0, 100}));
        EXPECT_EQ(view.controls[Index(C::lblItems)].text, "0");
        EXPECT_TRUE(view.messages.empty());
    }
};

// The multi layer comes third, after a layer of that name but of another kind. Pads: P1 and
// P5 free with a hole, P2 on a net, P3 free without a hole, P4 free of an unknown style, P6
// free on the top layer. Vias: V1 matches pad style 0; V2 on a net; V3 and V5 of a style with
// a small hole, which matches no pad style at the start tolerances; V4 without a hole.
const char kBoard[] = R"(
layer id=1 name="TOP" kind=0
layer id=2 name="MULTI" kind=1
layer id=3 name="MULTI" kind=2
padstyle id=0 name="P60H32" hole=32 layers=1,2
padshape style=0 layer=1 words=0,0,0,1,0,60,60,60,60,0,0
padshape style=0 layer=2 words=0,0,0,1,0,60,60,60,60,0,0
padstyle id=1 name="SMD" hole=0 layers=1,1
padshape style=1 layer=1 words=0,0,0,2,0,40,20,40,20,0,0
padstyle id=2 name="P80H40" hole=40 layers=1,2
padshape style=2 layer=1 words=0,0,0,1,0,80,80,80,80,0,0
padshape style=2 layer=2 words=0,0,0,1,0,80,80,80,80,0,0
viastyle id=0 name="V60H32" hole=32 layers=1,2
viashape style=0 layer=1 words=0,0,0,1,0,60,60,60,60,0,0
viashape style=0 layer=2 words=0,0,0,1,0,60,60,60,60,0,0
viastyle id=3 name="V24H12" hole=12 layers=1,2
viashape style=3 layer=1 words=0,0,0,1,0,24,24,24,24,0,0
viashape style=3 layer=2 words=0,0,0,1,0,24,24,24,24,0,0
viastyle id=4 name="V0" hole=0 layers=1,2
net id=1 name="VCC"
net id=2 name="GND"
net id=3 name="SIG"
pad id=1 style=0 net=0 at=1000,0 layer=3
pad id=2 style=0 net=1 at=1100,0 layer=3
pad id=3 style=1 net=0 at=1200,0 layer=3
pad id=4 style=9 net=0 at=1300,0 layer=3
pad id=5 style=2 net=0 at=1400,0 layer=3
pad id=6 style=0 net=0 at=1500,0 layer=1
via id=1 style=0 net=0 at=2000,0 layer=3
via id=2 style=0 net=2 at=2100,0 layer=3
via id=3 style=3 net=0 at=2200,0 layer=3
via id=4 style=4 net=0 at=2300,0 layer=3
via id=5 style=3 net=0 at=2400,0 layer=3
)";

const Texts kBefore = {"P1 s0 n0 1000", "P2 s0 n1 1100", "P3 s1 n0 1200", "P4 s9 n0 1300",
                       "P5 s2 n0 1400", "P6 s0 n0 1500", "V1 s0 n0 2000", "V2 s0 n2 2100",
                       "V3 s3 n0 2200", "V4 s4 n0 2300", "V5 s3 n0 2400"};

// kBefore with some entries replaced (by index) and entries appended.
Texts Changed(std::map<size_t, std::string> replaced, Texts appended = {}) {
    Texts texts = kBefore;
    for (const auto& [index, text] : replaced) texts[index] = text;
    texts.insert(texts.end(), appended.begin(), appended.end());
    return texts;
}

using FerlowRun = FerlowRunFixture;

TEST_F(FerlowRun, AllFreePadsWithAHoleJoinTheNet) {
    Start(kBoard);
    ASSERT_EQ(view.Selected(C::cmbNets), 2);  // GND
    view.Click(C::chkAll);
    Go();
    // P3 has no hole, P4 an unknown style, P2 a net already, P6 lies on another layer.
    EXPECT_EQ(Items(), Changed({{0, "P1 s0 n2 1000"}, {4, "P5 s2 n2 1400"}}));
    EXPECT_EQ(view[C::lblItems].text, " 10");  // every item of the multi layer
    // Connected candidates 1 and 4 move the bar to 3 and 12.
    EXPECT_EQ(view.progress, (std::vector<int>{0, 3, 12, 100}));
    EXPECT_EQ(Requests("ZEL_TAddNetNode"), 2u);
    EXPECT_EQ(Requests("ZEL_TPlacePad"), 0u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FerlowRun, OnlyFreePadsOfTheChosenStyle) {
    Start(kBoard);
    Select(C::cmbPads, 2);
    Select(C::cmbNets, 3);
    Go();
    EXPECT_EQ(Items(), Changed({{4, "P5 s2 n3 1400"}}));

    // A text typed into the list leaves no style chosen: no pad is connected.
    view.Type(C::cmbPads);
    Select(C::cmbNets, 1);
    host.ClearRecords();
    Go();
    EXPECT_EQ(Requests("ZEL_TAddNetNode"), 0u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FerlowRun, AutomaticConversionPlacesAMatchingPadAndConnectsIt) {
    Start(kBoard);
    view.Click(C::chkPadsConnect);  // pads are counted only
    view.Click(C::chkConvertVias);
    Go();
    // V1 becomes pad 7 of style 0 at its place, on GND. V3 and V5 find no pad style within a
    // hole tolerance of 0; V4 has no hole and costs no request.
    Texts after = Changed({}, {"P7 s0 n2 2000"});
    after.erase(after.begin() + 6);
    EXPECT_EQ(Items(), after);
    EXPECT_EQ(Requests("ZEL_TGetPadShapeByLayer"), 2u);
    EXPECT_EQ(Requests("ZEL_TGetViaShapeByLayer"), 2u);
    EXPECT_EQ(Requests("ZEL_TPlacePad"), 1u);
    EXPECT_EQ(Requests("ZEL_TDeleteVia"), 1u);
    EXPECT_TRUE(Messages().empty());
}

// The second placement sends what the host returned for the first, but for the style, the
// location and the word at byte 264.
TEST_F(FerlowRun, ManualConversionOfTwoViasInOneRun) {
    Start(kBoard);
    view.Click(C::chkPadsConnect);
    view.Click(C::chkConvertVias);
    view.Click(C::opAuto1);
    view[C::opAuto0].value = 0;
    view[C::opAuto1].value = 1;
    Select(C::cmbViaConvert, 3);
    Select(C::cmbPadConvert, 2);
    Go();
    Texts after = Changed({}, {"P7 s2 n2 2200", "P8 s2 n2 2400"});
    after.erase(after.begin() + 10);  // V5
    after.erase(after.begin() + 8);   // V3
    EXPECT_EQ(Items(), after);
    std::vector<PadRecord> placed;
    for (const RecordedRequest& request : host.requests())
        if (request.name == "ZEL_TPlacePad") {
            ASSERT_EQ(request.parameters.size(), 1u);
            ASSERT_EQ(request.parameters[0].value.size(), sizeof(PadRecord));
            placed.emplace_back();
            std::memcpy(&placed.back(), request.parameters[0].value.data(), sizeof(PadRecord));
        }
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].unknown0, 0);  // NewPad starts zero
    EXPECT_EQ(placed[1].unknown0, 7);  // the host's handle of the first placed pad
    EXPECT_EQ(placed[1].styleId, 2);
    EXPECT_EQ(placed[1].location.words[0], 2400);
    EXPECT_EQ(placed[1].padPinInfo.unknown1[2], 0);
    EXPECT_EQ(Requests("ZEL_TGetPadShapeByLayer"), 0u);

    // A via without a hole is converted by hand all the same.
    Select(C::cmbViaConvert, 4);
    Select(C::cmbPadConvert, 1);
    Go();
    EXPECT_EQ(Items().back(), "P9 s1 n2 2300");
}

TEST_F(FerlowRun, ManualConversionWithoutAChoiceEndsAtTheFirstVia) {
    Start(kBoard);
    view.Click(C::chkAll);
    view.Click(C::chkConvertVias);
    view[C::opAuto0].value = 0;
    view[C::opAuto1].value = 1;
    view.Type(C::cmbPadConvert);
    Go();
    // The pads before the first free via are connected; the bar keeps its last value.
    EXPECT_EQ(Items(), Changed({{0, "P1 s0 n2 1000"}, {4, "P5 s2 n2 1400"}}));
    EXPECT_EQ(Messages(),
              Texts{"No via or pad selected to convert from or to. Please select some!"});
    EXPECT_EQ(view.progress.back(), 12);
    EXPECT_EQ(view[C::lblItems].text, " 6");
}

// kBoard with every occurrence of `from` replaced.
std::string Board(const std::string& from, const std::string& to) {
    std::string board = kBoard;
    for (size_t at = 0; (at = board.find(from, at)) != std::string::npos; at += to.size())
        board.replace(at, from.size(), to);
    return board;
}

// The host places the new pads on the multi layer that Ferlow walks, whose name the host
// cleans as Ferlow does.
TEST_F(FerlowRun, AMultiLayerNamedWithBlanksSmallLettersAndANulTakesTheNewPads) {
    Start(Board("name=\"MULTI\" kind=2", "name=\" multi \\x00junk\" kind=2"));
    view.Click(C::chkPadsConnect);
    view.Click(C::chkConvertVias);
    Go();
    Texts after = Changed({}, {"P7 s0 n2 2000"});
    after.erase(after.begin() + 6);
    EXPECT_EQ(Items(), after);
    EXPECT_EQ(design.items.back().layerId, 3);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FerlowRun, WithoutAMultiLayerNothingIsWalked) {
    Start(Board("id=3 name=\"MULTI\" kind=2", "id=3 name=\"MULTIPLE\" kind=2"));
    view.Click(C::chkAll);
    Go();
    EXPECT_EQ(Requests("ZEL_TGetFirstLayer"), 1u);
    EXPECT_EQ(Requests("ZEL_TGetNextLayer"), 3u);
    EXPECT_EQ(Requests("ZEL_TGetFirstLayerItem"), 0u);
    ExpectEndedAtOnce();
}

// A layer enumeration that fails, before or after layers have come, is said so and ends the
// run before any item is asked; only its end of layers means there is no multi layer.
struct LayerFault {
    const char* request;
    int nth;  // from 1
    int32_t status;
    const char* message;
};

void PrintTo(const LayerFault& fault, std::ostream* out) { *out << fault.message; }

class FerlowRunLayerFault : public FerlowRunFixture,
                            public ::testing::WithParamInterface<LayerFault> {};

TEST_P(FerlowRunLayerFault, IsReportedAndEndsTheRun) {
    const LayerFault& fault = GetParam();
    Start(kBoard);
    view.Click(C::chkAll);
    responder.Refuse(fault.request, fault.nth, fault.status);
    Go();
    EXPECT_EQ(Messages(), Texts{fault.message});
    EXPECT_EQ(view.progress, std::vector<int>{0});  // not shown as a finished run
    EXPECT_EQ(Requests("ZEL_TGetFirstLayerItem"), 0u);
    EXPECT_EQ(Items(), kBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FerlowRunLayerFault,
    ::testing::Values(
        LayerFault{"ZEL_TGetFirstLayer", 1, StatusNoConnection,
                   "Could not read the layers of the design!\rError No Connection"},
        LayerFault{"ZEL_TGetNextLayer", 1, StatusServerTerminated,
                   "Could not read the layers of the design!\rError Server Terminated"},
        LayerFault{"ZEL_TGetNextLayer", 2, StatusFatalError,
                   "Could not read the layers of the design!\rError Fatal ZEL Error"}),
    [](const ::testing::TestParamInfo<LayerFault>& info) {
        return std::string(info.param.request).substr(8) + std::to_string(info.param.nth);
    });

TEST_F(FerlowRun, AnEmptyMultiLayerEndsTheWalkQuietly) {
    Start(Board(" layer=3\n", " layer=1\n"));
    view.Click(C::chkAll);
    Go();
    EXPECT_EQ(Requests("ZEL_TGetFirstLayerItem"), 1u);
    EXPECT_EQ(Requests("ZEL_TGetNextLayerItem"), 0u);
    ExpectEndedAtOnce();
}

TEST_F(FerlowRun, WithoutANetTheRunRefusesToStart) {
    Start(kBoard);
    view.Type(C::cmbNets);
    Go();
    EXPECT_EQ(Messages(), Texts{"Must select a net!"});
    EXPECT_EQ(view.progress, std::vector<int>{0});
    ASSERT_EQ(host.requests().size(), 1u);
    EXPECT_EQ(host.requests()[0].name, "ZEL_TGetFirstLayer");
}

// A net selection that goes during the run (text typed into the list while a request is in
// flight) ends the run as if it had started without one; no id that no entry carries is sent.
TEST_F(FerlowRun, ANetSelectionLostDuringTheRunEndsIt) {
    Start(kBoard);
    view.Click(C::chkAll);
    responder.onRequest = [this](const RecordedRequest& request) {
        if (request.name == "ZEL_TAddNetNode") view.Type(C::cmbNets);
    };
    Go();
    EXPECT_EQ(Items(), Changed({{0, "P1 s0 n2 1000"}}));
    EXPECT_EQ(Messages(), Texts{"Must select a net!"});
    EXPECT_EQ(Requests("ZEL_TAddNetNode"), 1u);
    EXPECT_EQ(host.requests().back().name, "ZEL_TGetNextLayerItem");  // none after the check
    EXPECT_EQ(view.progress.back(), 12);
}

// Refused requests in a manual conversion of V3 and V5: each is reported with its status
// text and the run goes on.
struct Refusal {
    const char* request;
    int32_t status;
    const char* message;
    std::vector<size_t> removed;  // indices into kBefore, from the back
    Texts appended;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.request; }

class FerlowRunRefused : public FerlowRunFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FerlowRunRefused, IsReportedAndTheRunGoesOn) {
    const Refusal& refusal = GetParam();
    Start(kBoard);
    view.Click(C::chkPadsConnect);
    view.Click(C::chkConvertVias);
    view[C::opAuto0].value = 0;
    view[C::opAuto1].value = 1;
    Select(C::cmbViaConvert, 3);
    Select(C::cmbPadConvert, 2);
    responder.Refuse(refusal.request, 1, refusal.status);
    Go();
    Texts after = Changed({}, refusal.appended);
    for (size_t index : refusal.removed) after.erase(after.begin() + index);
    EXPECT_EQ(Messages(), Texts{refusal.message});
    EXPECT_EQ(Items(), after);
    EXPECT_EQ(view.progress.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FerlowRunRefused,
    ::testing::Values(
        // V3 stays; V5 is converted.
        Refusal{"ZEL_TPlacePad", 32178, "Could not place the pad!\rError Invalid Padstyle",
                {10}, {"P7 s2 n2 2400"}},
        // V3 stays under its pad, which is connected all the same.
        Refusal{"ZEL_TDeleteVia", 32141, "Could not delete the via!\rError Item Not Found",
                {10}, {"P7 s2 n2 2200", "P8 s2 n2 2400"}},
        Refusal{"ZEL_TAddNetNode", 32217, "Unable to modify pad: \rError is : Net Not Found",
                {10, 8}, {"P7 s2 n0 2200", "P8 s2 n2 2400"}},
        // The walk ends early and says why: the session is gone.
        Refusal{"ZEL_TGetNextLayerItem", 32105,
                "Could not read the items of the multi layer!\rError No Connection", {}, {}}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        return std::string(info.param.request).substr(5);
    });

// A style with its shapes on layers 1 and 2: word 3, then words 5 to 8; null: no shape.
std::string Style(const char* kind, int id, int hole, const char* first, const char* second,
                  const char* fields = "properties=1,2,3 layers=1,2") {
    std::ostringstream text;
    text << kind << "style id=" << id << " name=\"" << kind << id << "\" hole=" << hole << " "
         << fields << "\n";
    int layer = 1;
    for (const char* shape : {first, second}) {
        if (shape) {
            std::string words = shape;
            words.insert(words.find(','), ",0");
            text << kind << "shape style=" << id << " layer=" << layer << " words=0,0,0," << words
                 << ",0,0\n";
        }
        ++layer;
    }
    return text.str();
}

constexpr const char* kVia = "1,60,60,60,60";

struct Trial {
    const char* name;
    std::string padStyles;
    std::string viaStyle = Style("via", 0, 32, kVia, kVia);
    int32_t viaStyleId = 0;
    int slidePad = 10, slideHole = 0;
    int32_t matched = -1;  // -1: none
    size_t padShapes = 0, viaShapes = 0;  // requests
};

void PrintTo(const Trial& trial, std::ostream* out) { *out << trial.name; }

class FerlowMatching : public FerlowRunFixture, public ::testing::WithParamInterface<Trial> {};

TEST_P(FerlowMatching, FindsTheFirstPadStyleThatAgrees) {
    const Trial& trial = GetParam();
    Start("layer id=1 name=\"TOP\" kind=0\nlayer id=2 name=\"BOTTOM\" kind=0\n"
          "layer id=3 name=\"MULTI\" kind=2\nnet id=1 name=\"GND\"\n" +
          trial.padStyles + trial.viaStyle);
    view[C::slidePad].value = trial.slidePad;
    view[C::slideHole].value = trial.slideHole;
    ViaRecord via{};
    via.styleId = trial.viaStyleId;
    PadViaStyleRecord matched;
    std::memset(&matched, 0xA5, sizeof matched);
    const PadViaStyleRecord untouched = matched;
    const bool found = program.FindMatchingPadStyle(via, matched);
    EXPECT_EQ(found, trial.matched >= 0);
    if (found) {
        EXPECT_EQ(matched.id, trial.matched);
        EXPECT_EQ(TrimFixed(matched.name), "pad" + std::to_string(trial.matched));
    } else {
        EXPECT_EQ(std::memcmp(&matched, &untouched, sizeof matched), 0) << "written on false";
    }
    EXPECT_EQ(Requests("ZEL_TGetPadShapeByLayer"), trial.padShapes);
    EXPECT_EQ(Requests("ZEL_TGetViaShapeByLayer"), trial.viaShapes);
}

const char* const kSame = "1,60,60,60,60";
INSTANTIATE_TEST_SUITE_P(
    Trials, FerlowMatching,
    ::testing::Values(
        // Style 0 fails on word 6 (60 against 120 is 17); of styles 1 and 2 the first wins.
        // Nothing is cached: the via's shapes are asked again for every trial.
        Trial{"FirstByIndexWins",
              Style("pad", 0, 32, "1,60,120,60,60", "1,60,120,60,60") +
                  Style("pad", 1, 32, kSame, kSame) + Style("pad", 2, 32, kSame, kSame),
              Style("via", 0, 32, kVia, kVia), 0, 10, 0, 1, 4, 4},
        Trial{"UnknownViaStyleAsksNothing", Style("pad", 0, 32, kSame, kSame),
              Style("via", 0, 32, kVia, kVia), 7, 10, 0, -1, 0, 0},
        // The hole, the layers and the three values fail before any shape is asked.
        Trial{"StyleValuesFailWithoutRequests",
              Style("pad", 0, 40, kSame, kSame) +
                  Style("pad", 1, 32, kSame, kSame, "properties=1,2,3 layers=1,3") +
                  Style("pad", 2, 32, kSame, kSame, "properties=1,2,4 layers=1,2"),
              Style("via", 0, 32, kVia, kVia), 0, 50, 5, -1, 0, 0},
        Trial{"HoleWithinTolerance", Style("pad", 0, 40, kSame, kSame),
              Style("via", 0, 32, kVia, kVia), 0, 10, 6, 0, 2, 2},  // 5.6 rounds to 6
        Trial{"ZeroHolesAgree", Style("pad", 0, 0, kSame, kSame),
              Style("via", 0, 0, kVia, kVia), 0, 10, 0, 0, 2, 2},
        // Shapes that differ between a style's two layers in word 3, 5 or 6 never match.
        Trial{"PadLayersDiffer",
              Style("pad", 0, 32, kSame, "2,60,60,60,60") +
                  Style("pad", 1, 32, kSame, "1,61,60,60,60") +
                  Style("pad", 2, 32, kSame, "1,60,61,60,60"),
              Style("via", 0, 32, kVia, kVia), 0, 50, 50, -1, 6, 0},
        Trial{"ViaLayersDiffer", Style("pad", 0, 32, kSame, kSame),
              Style("via", 0, 32, kVia, "1,60,61,60,60"), 0, 50, 50, -1, 2, 2},
        // Word 3 of the pad against the via's counts only below a tolerance of 5.
        Trial{"ShapeKindAtFour", Style("pad", 0, 32, "2,60,60,60,60", "2,60,60,60,60"),
              Style("via", 0, 32, kVia, kVia), 0, 4, 0, -1, 2, 2},
        Trial{"ShapeKindAtFive", Style("pad", 0, 32, "2,60,60,60,60", "2,60,60,60,60"),
              Style("via", 0, 32, kVia, kVia), 0, 5, 0, 0, 2, 2},
        // Word 8: 60 against 100 is 12.5, which rounds to 12.
        Trial{"DimensionAtEleven", Style("pad", 0, 32, "1,60,60,60,100", "1,60,60,60,100"),
              Style("via", 0, 32, kVia, kVia), 0, 11, 0, -1, 2, 2},
        Trial{"DimensionAtTwelve", Style("pad", 0, 32, "1,60,60,60,100", "1,60,60,60,100"),
              Style("via", 0, 32, kVia, kVia), 0, 12, 0, 0, 2, 2},
        // A shape the host does not deliver fails that style: nothing is compared with what an
        // earlier trial left, or with zeros.
        Trial{"FailedPadShapeFailsTheStyle",
              Style("pad", 0, 32, nullptr, kSame) + Style("pad", 1, 32, kSame, kSame),
              Style("via", 0, 32, kVia, kVia), 0, 10, 0, 1, 3, 2},
        Trial{"FailedViaShapeFailsEveryStyle", Style("pad", 0, 32, "0,0,0,0,0", "0,0,0,0,0"),
              Style("via", 0, 32, nullptr, nullptr), 0, 50, 50, -1, 2, 1}),
    [](const ::testing::TestParamInfo<Trial>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ferlow
