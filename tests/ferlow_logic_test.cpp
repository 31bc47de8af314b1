// Ferlow's logic without a host: status texts, names, the click rules, the setting, the
// slider labels and the binding of the library.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "ferlow/Ferlow.h"
#include "ferlow/StatusText.h"
#include "ferlow_test_view.h"

namespace ferlow {
namespace {

using testing::ProgramEnded;
using testing::TestView;
using C = ControlId;

// Each code in the table maps to its own text; every other code, including ones between table
// entries, negatives and values past 16 bits, falls back to "Status: " followed by the decimal
// code.
TEST(StatusText, TableEntriesAndFallback) {
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {0, "Status: OK"},
        {32001, "Connection Error"},
        {32016, "Database Error"},
        {32102, "Server Terminated"},
        {32105, "No Connection"},
        {32163, "No More Items"},
        {32178, "Invalid Padstyle"},
        {32179, "Status: 32179"},
        {32180, "Invalid Radius"},
        {32217, "Net Not Found"},
        {32239, "Unable to open file"},
        {32255, "Library is READ Only"},
        {32258, "Internal Parameter Error"},
        {32279, "Invalid Pin Number"},
        {32000, "Status: 32000"},
        {32280, "Status: 32280"},
        {1, "Status: 1"},
        {-1, "Status: -1"},
        // Beyond 16 bits: the fallback, not the text of the code's low 16 bits.
        {32001 + 65536, "Status: 97537"},
        {-65536, "Status: -65536"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusText(c.code), c.text) << c.code;
}

// The loops start at 1, so the first entry is exempt from both checks; strictly rising codes also
// mean no code appears twice.
TEST(StatusText, TableHoldsEachCodeOnceInOrder) {
    size_t count = 0;
    const StatusTextEntry* table = StatusTextTable(&count);
    EXPECT_EQ(count, 110u);
    for (size_t i = 1; i < count; ++i) EXPECT_LT(table[i - 1].code, table[i].code);
    // rfind with position 0 tests only for a prefix; a table text starting with "Status: " could
    // not be told apart from the fallback.
    for (size_t i = 1; i < count; ++i)  // only "Status: OK" looks like the fallback
        EXPECT_NE(std::string(table[i].text).rfind("Status: ", 0), 0u) << table[i].code;
}

// The first case is built with an explicit length so the embedded NUL and the junk after it stay
// in the string; a plain literal would end at the NUL. The tab case shows that only spaces are
// trimmed.
TEST(TrimFixed, CutsAtTheFirstNulAndTrimsBlanksOnly) {
    const struct {
        std::string field;
        std::string expected;
    } cases[] = {
        {std::string("  gnd  \0junk", 12), "gnd"},
        {"MULTI", "MULTI"},
        {"\tTop ", "\tTop"},
        {"    ", ""},
        {std::string("\0 x", 3), ""},
        {" a b ", "a b"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimFixed(c.field), c.expected);

    // The array fills all 8 bytes with no NUL, so the call must stop at the array's size rather
    // than read past it.
    char full[8];
    std::memcpy(full, " FULLXX ", 8);  // fills its field, no NUL
    EXPECT_EQ(TrimFixed(full), "FULLXX");
}

// A blank takes the sign's place for zero and positives, so " 12" and "-3" line up.
TEST(Str, LeadingBlankForNonNegativeNumbers) {
    EXPECT_EQ(Str(12), " 12");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-3), "-3");
}

// A library stand-in bound through the loader seam: a few exports with counters.
struct FakeZel {
    // When false, FakeLoader::Open returns null, as if the library file were absent.
    bool loadable = true;
    // Names listed here make Find return null even when the export map holds them.
    std::set<std::string> missing;
    // A nonzero status leaves the session id unset, so no session counts as open.
    int32_t openStatus = 0;
    int opens = 0, closes = 0, styleQueries = 0;
    std::string closeName;
};
// The exports are plain functions with no context, so they reach the current test's fake through
// this pointer.
FakeZel* g_fake = nullptr;

int32_t ZEL_CALL FakeOpen(int32_t, int32_t, const char*, SessionContext* session) {
    ++g_fake->opens;
    // Only a successful open gives the session a nonzero id, which FakeClose later reads.
    if (g_fake->openStatus == 0) session->sessionId = 7;
    return g_fake->openStatus;
}
// Clearing the id makes a second close return StatusNoConnection instead of StatusOk.
int32_t ZEL_CALL FakeClose(SessionContext* session, const char* name) {
    ++g_fake->closes;
    g_fake->closeName = name;
    const bool open = session->sessionId != 0;
    session->sessionId = 0;
    return open ? StatusOk : StatusNoConnection;
}
// Serves both pad and via styles: ids 0 and 1 exist and are named "S0" and "S1"; any higher id is
// refused.
int32_t ZEL_CALL FakeStyle(SessionContext*, int32_t id, PadViaStyleRecord* style) {
    ++g_fake->styleQueries;
    if (id > 1) return StatusInvalidPadStyle;
    style->id = id;
    std::snprintf(style->name, sizeof style->name, "S%d", id);
    return StatusOk;
}
// Both net exports report the end at once, so the design has no nets.
int32_t ZEL_CALL FakeNet(SessionContext*, NetRecord*) { return StatusEndOfNets; }

class FakeLoader : public LibraryLoader {
public:
    // Any non-null pointer will do as the handle; Find ignores it.
    void* Open(const char*) override { return g_fake->loadable ? this : nullptr; }
    void* Find(void*, const char* name) override {
        if (g_fake->missing.count(name)) return nullptr;
        static const std::map<std::string, void*> exports = {
            {"TOpenDesign", reinterpret_cast<void*>(&FakeOpen)},
            {"TCloseDesign", reinterpret_cast<void*>(&FakeClose)},
            {"TGetPadStyle", reinterpret_cast<void*>(&FakeStyle)},
            {"TGetViaStyle", reinterpret_cast<void*>(&FakeStyle)},
            {"TGetFirstNet", reinterpret_cast<void*>(&FakeNet)},
            {"TGetNextNet", reinterpret_cast<void*>(&FakeNet)},
        };
        const auto found = exports.find(name);
        return found == exports.end() ? nullptr : found->second;
    }
};

class FerlowLogic : public ::testing::Test {
protected:
    // Members are built in declaration order, so zel exists before program takes it. g_fake is set
    // only after every member is built.
    FerlowLogic() : zel(loader, "zel32.dll"), program(view, settings, zel) {
        g_fake = &fake;
        // Routes the view's clicks and slider moves to the program.
        view.events = &program;
    }
    ~FerlowLogic() override { g_fake = nullptr; }

    FakeZel fake;
    FakeLoader loader;
    TestView view;
    MemorySettings settings;
    ZelBinding zel;
    Program program;
};

TEST_F(FerlowLogic, ClickRulesTouchOnlyTheirControls) {
    struct Row {
        const char* what;
        C clicked;
        int padsConnect, all, convertVias;  // check states when the click arrives
        bool before;                        // every control's enabled state before
        std::map<C, bool> expected;         // what the rule sets; the rest stays `before`
    };
    const Row rows[] = {
        {"pads on, all off", C::chkPadsConnect, 1, 0, 0, false,
         {{C::chkAll, true}, {C::framePadConnection, true}, {C::lblInfo0, true},
          {C::cmbPads, true}}},
        {"pads on, all on", C::chkPadsConnect, 1, 1, 0, false,
         {{C::chkAll, true}, {C::framePadConnection, true}, {C::lblInfo0, false},
          {C::cmbPads, false}}},
        {"pads grayed counts as on", C::chkPadsConnect, 2, 0, 0, false,
         {{C::chkAll, true}, {C::framePadConnection, true}, {C::lblInfo0, true},
          {C::cmbPads, true}}},
        {"pads off, whatever all holds", C::chkPadsConnect, 0, 0, 0, true,
         {{C::chkAll, false}, {C::framePadConnection, false}, {C::lblInfo0, false},
          {C::cmbPads, false}}},
        {"all on", C::chkAll, 1, 1, 0, true, {{C::lblInfo0, false}, {C::cmbPads, false}}},
        {"all off", C::chkAll, 1, 0, 0, false, {{C::lblInfo0, true}, {C::cmbPads, true}}},
        {"all grayed counts as off", C::chkAll, 1, 2, 0, false,
         {{C::lblInfo0, true}, {C::cmbPads, true}}},
        {"vias on", C::chkConvertVias, 1, 0, 1, false,
         {{C::frameConvert, true}, {C::opAuto0, true}, {C::opAuto1, true},
          {C::cmbPadConvert, true}, {C::cmbViaConvert, true}, {C::slidePad, true},
          {C::slideHole, true}}},
        {"vias off", C::chkConvertVias, 1, 0, 0, true,
         {{C::frameConvert, false}, {C::opAuto0, false}, {C::opAuto1, false},
          {C::cmbPadConvert, false}, {C::cmbViaConvert, false}, {C::slidePad, false},
          {C::slideHole, false}}},
    };
    // Each row starts from the same enabled state on every control and calls OnClick directly, so
    // the check values stay as the row sets them. Any control the rule leaves out of `expected`
    // must keep its `before` state; for example, "all grayed counts as off" enables lblInfo0 and
    // cmbPads.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (auto& state : view.controls) state.enabled = row.before;
        view[C::chkPadsConnect].value = row.padsConnect;
        view[C::chkAll].value = row.all;
        view[C::chkConvertVias].value = row.convertVias;
        program.OnClick(row.clicked);
        for (size_t i = 0; i < kControlCount; ++i) {
            const C id = static_cast<C>(i);
            const auto found = row.expected.find(id);
            EXPECT_EQ(view[id].enabled, found == row.expected.end() ? row.before : found->second)
                << Spec(id).text << " #" << i;
        }
        // The rules read the check values and must not change them.
        EXPECT_EQ(view[C::chkPadsConnect].value, row.padsConnect);
        EXPECT_EQ(view[C::chkAll].value, row.all);
        EXPECT_EQ(view[C::chkConvertVias].value, row.convertVias);
    }
    // Click rules never call the library.
    EXPECT_EQ(fake.opens + fake.closes + fake.styleQueries, 0);
}

// Each click flips the check and saves the text "True" or "False" at once, so three clicks give
// three saves.
TEST_F(FerlowLogic, EachExistClickStoresTheSetting) {
    const std::string key = "Ferlow\\SETTINGS\\CheckExist";
    view.Click(C::chkExist);
    EXPECT_EQ(settings.values[key], "True");
    view.Click(C::chkExist);
    EXPECT_EQ(settings.values[key], "False");
    view.Click(C::chkExist);
    EXPECT_EQ(settings.values[key], "True");
    EXPECT_EQ(settings.saves, 3);
}

TEST_F(FerlowLogic, SliderLabelsFollowTheUser) {
    const struct {
        C slider, label;
        int value;
        const char* text;
    } cases[] = {
        {C::slidePad, C::lblPadPercent, 0, " 0 %"},
        {C::slidePad, C::lblPadPercent, 50, " 50 %"},
        {C::slideHole, C::lblHolePercent, 10, " 10 %"},
    };
    for (const auto& c : cases) {
        // The label shows Str of the value plus " %": 50 gives " 50 %".
        view.MoveSlider(c.slider, c.value);
        EXPECT_EQ(view[c.label].text, c.text);
    }
}

// Main ends with ProgramEnded and one critical message naming the file passed to ZelBinding; no
// session was opened, so none is closed.
TEST_F(FerlowLogic, MissingLibraryIsFatalAndNamesTheFile) {
    fake.loadable = false;
    EXPECT_THROW(program.Main(), ProgramEnded);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].text.find("zel32.dll"), std::string::npos);
    EXPECT_EQ(view.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(fake.closes, 0);
}

// The session is already open when the missing export is found, so it is closed once before the
// program ends.
TEST_F(FerlowLogic, MissingExportIsFatalNamesItAndClosesTheSession) {
    fake.missing = {"TGetPadStyle"};
    EXPECT_THROW(program.Main(), ProgramEnded);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].text.find("TGetPadStyle"), std::string::npos);
    EXPECT_EQ(fake.styleQueries, 1);  // the via style of id 0, then the pad style is missing
    EXPECT_EQ(fake.closes, 1);
}

// With TCloseDesign missing as well, the program ends without trying to close the session.
TEST_F(FerlowLogic, MissingCloseExportEndsWithoutAnotherCall) {
    fake.missing = {"TGetViaStyle", "TCloseDesign"};
    EXPECT_THROW(program.Main(), ProgramEnded);
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].text.find("TGetViaStyle"), std::string::npos);
    EXPECT_EQ(fake.closes, 0);
}

}  // namespace
}  // namespace ferlow
