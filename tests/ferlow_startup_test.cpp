// Ferlow's start-up, window rules and closing, against the stand-in host in design mode
// through the library as the program binds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Zel32/os/InProcessPlatform.h"
#include "ferlow/Ferlow.h"
#include "ferlow_fixture.h"
#include "ferlow_test_view.h"

namespace ferlow {
namespace {

namespace inproc = zel::os::inproc;
using testing::TestView;
using C = ControlId;
using Texts = std::vector<std::string>;

// Layers with the multi layer third; pad styles 0 to 3, via styles 1 and 3.
const char kBoard[] = R"(
layer id=10 name="TOP" kind=0
layer id=11 name="MULTI" kind=1
layer id=12 name=" multi " kind=2
layer id=13 name="MULTI" kind=2
padstyle id=0 name=" Round60 " hole=30
padstyle id=1 name="Square50" hole=25
padstyle id=2 name="oval40" hole=20
padstyle id=3 name="SMD" hole=0
viastyle id=1 name="V1" hole=10
viastyle id=3 name="V3" hole=12
net id=5 name="VCC"
net id=6 name="  gnd \x00junk"
net id=7 name="SIG"
)";

// A program of its own with its view and binding, for cases that start one per row.
struct Started {
    explicit Started(SettingsStore& settings) : program(view, settings, zel) {
        view.events = &program;
    }
    TestView view;
    ZelBinding zel{SystemLoader(), ZEL32_LIBRARY};
    testing::CountingProgram program;
};

class FerlowStartUp : public testing::FerlowFixture<testing::CountingProgram> {
protected:
    void Start(const std::string& text) {
        Load(text);
        program.Main();
    }

    const std::string settingKey = "Ferlow\\SETTINGS\\CheckExist";
};

TEST_F(FerlowStartUp, WithoutTheSettingEveryStyleIsListed) {
    Start(kBoard);
    EXPECT_FALSE(program.State().CheckExistFlag);
    EXPECT_EQ(view[C::chkExist].value, kUnchecked);
    EXPECT_EQ(settings.saves, 0);
    const Texts pads = {"oval40", "Round60", "SMD", "Square50"};  // sorted, trimmed
    EXPECT_EQ(view.Texts(C::cmbPads), pads);
    EXPECT_EQ(view.Texts(C::cmbPadConvert), pads);
    EXPECT_EQ(view.Texts(C::cmbViaConvert), (Texts{"V1", "V3"}));
    EXPECT_EQ(view.Selected(C::cmbPads), 2);  // the first in sorted order, carrying its id
    EXPECT_EQ(view.Selected(C::cmbPadConvert), 2);
    EXPECT_EQ(view.Selected(C::cmbViaConvert), 1);
    // Every id from 0 to 255 is asked of both kinds, and nothing is cached.
    EXPECT_EQ(Requests("ZEL_TGetViaStyle"), 256u);
    EXPECT_EQ(Requests("ZEL_TGetPadStyle"), 256u);
    EXPECT_EQ(Requests("ZEL_TGetFirstLayer"), 0u);
    const ModuleState& state = program.State();
    EXPECT_EQ(state.LastPadStyleIndex, 3);
    EXPECT_EQ(state.LastViaStyleIndex, 1);
    EXPECT_EQ(state.PadStyles[2].id, 2);
    EXPECT_EQ(state.ViaStyles[1].id, 3);
    EXPECT_EQ(state.ViaStyles[1].holeSize, 12);

    // The window as the start-up leaves it.
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view[C::slidePad].value, 10);
    EXPECT_EQ(view[C::slideHole].value, 0);
    EXPECT_EQ(view[C::lblPadPercent].text, " 10 %");
    EXPECT_EQ(view[C::lblHolePercent].text, " 0 %");
    EXPECT_EQ(view[C::chkPadsConnect].value, kChecked);
    for (C enabled : {C::chkPadsConnect, C::framePadConnection, C::chkAll, C::lblInfo0,
                      C::cmbPads, C::chkConvertVias, C::cmbNets, C::cmdGo})
        EXPECT_TRUE(view[enabled].enabled) << Index(enabled);
    for (C disabled : {C::frameConvert, C::opAuto0, C::opAuto1, C::cmbViaConvert,
                       C::cmbPadConvert})
        EXPECT_FALSE(view[disabled].enabled) << Index(disabled);
    EXPECT_EQ(view.progress.back(), 100);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(program.Unloaded());
}

TEST_F(FerlowStartUp, TheSettingCountsOnlyWhenExactlyTrue) {
    const struct {
        const char* stored;
        bool flag;
    } cases[] = {{"True", true}, {"true", false}, {"TRUE", false}, {"False", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MemorySettings stored;
        stored.values[settingKey] = c.stored;
        Started run(stored);
        Load(kBoard);
        run.program.Main();
        EXPECT_EQ(run.program.State().CheckExistFlag, c.flag);
        EXPECT_EQ(run.view[C::chkExist].value, c.flag ? kChecked : kUnchecked);
        // A stored "True" is stored again by the click rule; nothing else is written.
        EXPECT_EQ(stored.saves, c.flag ? 1 : 0);
        EXPECT_EQ(stored.values[settingKey], c.stored);
        run.view.Close();
    }
}

TEST_F(FerlowStartUp, FilterKeepsStylesOfFreeItemsOnTheMultiLayerOfEitherKind) {
    settings.values[settingKey] = "True";
    Start(std::string(kBoard) + R"(
pad id=1 style=1 net=0 at=0,0 layer=12
pad id=2 style=2 net=5 at=0,0 layer=12
via id=1 style=3 net=0 at=0,0 layer=12
pad id=3 style=0 net=0 at=0,0 layer=10
pad id=4 style=0 net=0 at=0,0 layer=11
pad id=5 style=0 net=0 at=0,0 layer=13
)");
    EXPECT_TRUE(program.State().CheckExistFlag);
    // Pad style 1 has a free pad, pad style 3 shares the id of the free via, and via style 1
    // shares the id of the free pad. Style 0 has free pads only off the first multi layer,
    // style 2 only a pad on a net.
    EXPECT_EQ(view.Texts(C::cmbPads), (Texts{"SMD", "Square50"}));
    EXPECT_EQ(view.Texts(C::cmbViaConvert), (Texts{"V1", "V3"}));
    EXPECT_EQ(view.Texts(C::cmbPadConvert), (Texts{"oval40", "Round60", "SMD", "Square50"}));
    EXPECT_EQ(program.State().LastPadStyleIndex, 3);  // every style read goes into its table
    // Each style answered costs a fresh walk: 6 styles, each from the first layer.
    EXPECT_EQ(Requests("ZEL_TGetFirstLayer"), 6u);
    EXPECT_EQ(Requests("ZEL_TGetFirstLayerItem"), 6u);
}

TEST_F(FerlowStartUp, WithoutAMultiLayerOrFreeItemsNothingIsOffered) {
    const struct {
        const char* what;
        const char* items;
    } cases[] = {
        {"no layer of that name and kind", "layer id=20 name=\"MULTI\" kind=3\n"},
        {"no free item", "layer id=20 name=\"MULTI\" kind=2\npad id=1 style=1 net=5 layer=20\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.ClearRecords();
        MemorySettings stored;
        stored.values[settingKey] = "True";
        Started run(stored);
        Load(std::string("padstyle id=1 name=\"P\"\nviastyle id=1 name=\"V\"\nnet id=1\n") +
             c.items);
        run.program.Main();
        ASSERT_EQ(run.view.messages.size(), 1u);
        EXPECT_EQ(run.view.messages[0].text, "No free pads of vias.");
        EXPECT_EQ(run.view.messages[0].icon, MessageIcon::None);
        EXPECT_TRUE(run.program.Unloaded());
        EXPECT_EQ(run.view.destroyed, 1);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(Requests("ZEL_TGetFirstNet"), 0u);
    }
}

TEST_F(FerlowStartUp, NothingToOfferEndsWithTheSessionClosed) {
    Start("layer id=1 name=\"MULTI\" kind=2\nnet id=1 name=\"GND\"\n");
    EXPECT_EQ(Messages(), (Texts{"No free pads of vias."}));
    EXPECT_FALSE(view[C::chkPadsConnect].enabled);
    EXPECT_FALSE(view[C::chkConvertVias].enabled);
    EXPECT_TRUE(program.Unloaded());
    EXPECT_TRUE(Closed());
}

TEST_F(FerlowStartUp, OnlyViaStylesInUse) {
    settings.values[settingKey] = "True";
    Start("layer id=1 name=\"MULTI\" kind=2\npadstyle id=0 name=\"P0\"\n"
          "viastyle id=1 name=\"V1\"\nnet id=1 name=\"N\"\nvia id=1 style=1 net=0 layer=1\n");
    EXPECT_TRUE(view.Texts(C::cmbPads).empty());
    EXPECT_EQ(view.Texts(C::cmbPadConvert), (Texts{"P0"}));
    EXPECT_EQ(view.Texts(C::cmbViaConvert), (Texts{"V1"}));
    EXPECT_FALSE(view[C::chkPadsConnect].enabled);
    EXPECT_EQ(view[C::chkPadsConnect].value, kChecked);
    EXPECT_TRUE(view[C::cmbPads].enabled);  // the pad controls are left as they were
    EXPECT_TRUE(view[C::chkConvertVias].enabled);
    EXPECT_EQ(view.Selected(C::cmbViaConvert), 1);
    EXPECT_FALSE(program.Unloaded());
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(FerlowStartUp, GroundNetIsTrimmedAndTheLastOnePreselected) {
    const struct {
        const char* nets;
        Texts listed;
        int32_t selected;
    } cases[] = {
        {"", {"VCC", "gnd", "SIG"}, 6},
        {"net id=8 name=\"Gnd\"\nnet id=9 name=\"GNDA\"\n",
         {"VCC", "gnd", "SIG", "Gnd", "GNDA"},
         8},
        {"net id=8 name=\"GND1\"\n", {"VCC", "gnd", "SIG", "GND1"}, 6},
    };
    for (const auto& c : cases) {
        Started run(settings);
        Load(std::string(kBoard) + c.nets);
        run.program.Main();
        EXPECT_EQ(run.view.Texts(C::cmbNets), c.listed);
        EXPECT_EQ(run.view.Selected(C::cmbNets), c.selected);
        run.view.Close();
    }
    Start("padstyle id=1 name=\"P\"\nnet id=4 name=\"A\"\nnet id=3 name=\"B\"\n");
    EXPECT_EQ(view.Selected(C::cmbNets), 4);  // no ground net: the first
}

TEST_F(FerlowStartUp, WithoutNetsTheWindowStaysAndClosingEndsTheSession) {
    Start("padstyle id=1 name=\"P\" hole=3\n");
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].text,
              "No nets to connect your pads to!\rLoad a netlist into your design.");
    EXPECT_EQ(view.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(view.progress.back(), 100);
    EXPECT_FALSE(program.Unloaded());
    EXPECT_EQ(view.destroyed, 0);
    EXPECT_TRUE(host.commands(2).empty());

    view.Close();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(view.destroyed, 1);
    EXPECT_EQ(program.State().LastStatus, StatusOk);
    const zel::testing::RecordedRequest& close = host.requests().back();
    ASSERT_EQ(close.parameters.size(), 1u);
    EXPECT_EQ(close.parameters[0].id, ParamName);
    EXPECT_EQ(close.parameters[0].value, std::vector<uint8_t>{0});  // the empty name
}

// A request of the start-up answered with a failure status.
struct StartUpFault {
    const char* request;
    int nth;  // from 1
    int32_t status;
    const char* message;  // null: nothing is shown
    bool ends;            // the window is unloaded and the program ends
    Texts nets;           // listed
};

void PrintTo(const StartUpFault& fault, std::ostream* out) {
    *out << fault.request << " #" << fault.nth << ": " << fault.status;
}

class FerlowStartUpFault : public FerlowStartUp,
                           public ::testing::WithParamInterface<StartUpFault> {};

TEST_P(FerlowStartUpFault, IsToldApartFromAnEmptyDesign) {
    const StartUpFault& fault = GetParam();
    responder.Refuse(fault.request, fault.nth, fault.status);
    Start(kBoard);
    EXPECT_EQ(Messages(), fault.message ? Texts{fault.message} : Texts{});
    EXPECT_EQ(program.Unloaded(), fault.ends);
    EXPECT_EQ(view.Texts(C::cmbNets), fault.nets);
    if (fault.ends) {
        // No query after the one that found the connection lost; no net is asked for.
        const bool viaFailed = std::string(fault.request) == "ZEL_TGetViaStyle";
        EXPECT_EQ(Requests("ZEL_TGetViaStyle"), size_t(fault.nth));
        EXPECT_EQ(Requests("ZEL_TGetPadStyle"), size_t(fault.nth - (viaFailed ? 1 : 0)));
        EXPECT_EQ(Requests("ZEL_TGetFirstNet"), 0u);
        EXPECT_EQ(view.destroyed, 1);
        // The session is closed, unless the host has ended it already.
        EXPECT_EQ(Requests("ZEL_TCloseDesign"), fault.status == StatusServerTerminated ? 0u : 1u);
    } else {
        EXPECT_EQ(Requests("ZEL_TGetPadStyle"), 256u);
        EXPECT_EQ(view.progress.back(), 100);
    }
    // The net list's failure stands where its critical message would.
    if (fault.message && !view.messages.empty()) {
        EXPECT_EQ(view.messages[0].icon, fault.ends ? MessageIcon::None : MessageIcon::Critical);
    }
}

const Texts kNets = {"VCC", "gnd", "SIG"};
INSTANTIATE_TEST_SUITE_P(
    Requests, FerlowStartUpFault,
    ::testing::Values(
        // A style query that finds the session gone or the transport failed ends the program.
        StartUpFault{"ZEL_TGetViaStyle", 1, StatusNoConnection,
                     "Lost the connection to the PCB editor!\rError No Connection", true, {}},
        StartUpFault{"ZEL_TGetPadStyle", 3, StatusServerTerminated,
                     "Lost the connection to the PCB editor!\rError Server Terminated", true,
                     {}},
        StartUpFault{"ZEL_TGetViaStyle", 4, StatusServerError,
                     "Lost the connection to the PCB editor!\rError Server Error", true, {}},
        StartUpFault{"ZEL_TGetPadStyle", 1, StatusFatalError,
                     "Lost the connection to the PCB editor!\rError Fatal ZEL Error", true, {}},
        // Any other failure of a style query means there is no such style.
        StartUpFault{"ZEL_TGetPadStyle", 1, StatusInternalParameterError, nullptr, false, kNets},
        // A net walk cut short is said so, whether or not nets were listed before.
        StartUpFault{"ZEL_TGetFirstNet", 1, StatusFatalError,
                     "Could not read the nets of the design!\rError Fatal ZEL Error", false, {}},
        StartUpFault{"ZEL_TGetNextNet", 2, StatusNoConnection,
                     "Could not read the nets of the design!\rError No Connection", false,
                     {"VCC", "gnd"}}),
    [](const ::testing::TestParamInfo<StartUpFault>& info) {
        return std::string(info.param.request).substr(8) + std::to_string(info.param.nth) + "_" +
               std::to_string(info.param.status);
    });

TEST_F(FerlowStartUp, WithoutAHostTheProgramEnds) {
    inproc::DestroyWindow(window.window());
    Start(kBoard);
    EXPECT_EQ(Messages(), (Texts{"There was an error connecting to an open PCB design!"}));
    EXPECT_EQ(view.messages[0].icon, MessageIcon::None);
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(program.Unloaded());
    EXPECT_EQ(program.State().LastStatus, StatusNoConnection);  // the close found no session
    EXPECT_TRUE(host.requests().empty());
}

TEST_F(FerlowStartUp, ProgressWrapsAfterEveryHundredStyles) {
    std::string board = "net id=1 name=\"N\"\n";
    for (int id = 0; id < 120; ++id) {
        board += "padstyle id=" + std::to_string(id) + "\n";
        if (id < 30) board += "viastyle id=" + std::to_string(id) + "\n";
    }
    Start(board);
    std::vector<int> expected;
    for (int read = 1; read <= 150; ++read) expected.push_back(read % 100);
    expected.push_back(100);
    EXPECT_EQ(view.progress, expected);
}

// The library dispatches one pending window message in each call; a Go click or a close that
// arrives that way while the start-up works must not reach the host.
TEST_F(FerlowStartUp, GoAndCloseArrivingInsideACallAreIgnoredAndDeferred) {
    constexpr uint32_t kUserInput = 0x8001;
    int delivered = 0;
    size_t requestsSeen = 0;
    const zel::os::Window ferlowWindow = inproc::CreateWindow(
        "FerlowMainWindow", inproc::kLibraryProcessId,
        [&](zel::os::Window, uint32_t message, zel::os::WParam, zel::os::LParam) {
            if (message != kUserInput) return zel::os::MessageResult{0};
            ++delivered;
            requestsSeen = host.requests().size();
            view.Click(C::cmdGo);
            view.Close();
            view.Close();
            return zel::os::MessageResult{0};
        });
    bool posted = false;
    view.onAddEntry = [&] {
        if (!posted) inproc::PostMessage(ferlowWindow, kUserInput, 0, 0);
        posted = true;
    };
    Start(kBoard);
    inproc::DestroyWindow(ferlowWindow);

    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(program.runs, 0);
    // The start-up ran to its end, then the window closed once.
    EXPECT_EQ(Requests("ZEL_TGetPadStyle"), 256u);
    EXPECT_EQ(Requests("ZEL_TGetNextNet"), 3u);
    EXPECT_GT(host.requests().size(), requestsSeen + 1);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(host.requests().back().name, "ZEL_TCloseDesign");
    EXPECT_EQ(view.destroyed, 1);

    view.Click(C::cmdGo);
    EXPECT_EQ(program.runs, 0);  // nothing after the window has gone
}

TEST_F(FerlowStartUp, GoRunsOnceTheStartUpHasReturned) {
    Start(kBoard);
    view.Click(C::cmdGo);
    EXPECT_EQ(program.runs, 1);
    view.Close();
    EXPECT_TRUE(Closed());
}

}  // namespace
}  // namespace ferlow
