/*
 * Describes every control of one dialog as a compile-time table. Each row gives the control's
 * kind, caption, container, placement, tab index, starting enabled state and value, sorted flag
 * and tooltip. A static check pins the table to ControlId, so Spec can fetch a control's row by
 * position. Controls sit either on kWindow or inside one of the two frames, and each frame's row
 * comes before the rows it contains.
 */
#include "ferlow/Controls.h"

namespace ferlow {
namespace {

using C = ControlId;
using K = ControlKind;

// Row order must follow ControlId, and each tab index from 0 to 25 must appear once. To add a
// control, give it an id, a row at that id's position and an unused tab index, or the build stops.
// The Via Conversion frame, its two option buttons and its two convert combo boxes start disabled;
// Auto Convert starts with value 1 and Manual Convert at 0.
constexpr ControlSpec kControls[] = {
    // id, kind, text, container, left, top, width, height, tab, enabled, value, sorted, tooltip
    {C::chkPadsConnect, K::CheckBox, "Connect Specified Pads", kWindow, 120, 60, 2415, 255, 10,
     true, 0, false, nullptr},
    {C::framePadConnection, K::Frame, "Pad Connection", kWindow, 120, 360, 2655, 1995, 7, true,
     0, false, nullptr},
    {C::chkAll, K::CheckBox, "&ALL free pads", C::framePadConnection, 120, 300, 2055, 255, 11,
     true, 0, false, nullptr},
    {C::lblInfo0, K::Label, "Free &Pad style to connect.", C::framePadConnection, 180, 660, 2415,
     255, 9, true, 0, false, nullptr},
    {C::cmbPads, K::ComboBox, "", C::framePadConnection, 180, 900, 2295, 315, 8, true, 0, true,
     nullptr},
    {C::chkConvertVias, K::CheckBox, "Convert Free Vias to Pads and connect", kWindow, 2880, 60,
     3315, 255, 5, true, 0, false, nullptr},
    {C::frameConvert, K::Frame, "Via Conversion", kWindow, 2940, 360, 4635, 1995, 12, false, 0,
     false, nullptr},
    {C::opAuto0, K::OptionButton, "Auto Convert", C::frameConvert, 180, 240, 1335, 315, 16,
     false, 1, false, nullptr},
    {C::opAuto1, K::OptionButton, "Manual Convert", C::frameConvert, 2160, 240, 1635, 315, 15,
     false, 0, false, nullptr},
    {C::lblSlidePad, K::Label, "Pad Dimension Error", C::frameConvert, 240, 600, 1515, 255, 20,
     true, 0, false, nullptr},
    {C::slidePad, K::Slider, "", C::frameConvert, 180, 840, 1575, 315, 19, true, 0, false,
     nullptr},
    {C::lblPadPercent, K::Label, "50%", C::frameConvert, 1740, 840, 435, 315, 23, true, 0, false,
     nullptr},
    {C::lblHoleError, K::Label, "Hole Error", C::frameConvert, 240, 1260, 1275, 255, 22, true, 0,
     false, nullptr},
    {C::slideHole, K::Slider, "", C::frameConvert, 180, 1500, 1575, 315, 21, true, 0, false,
     nullptr},
    {C::lblHolePercent, K::Label, "50%", C::frameConvert, 1740, 1500, 435, 315, 24, true, 0,
     false, nullptr},
    {C::lblInfo2, K::Label, "Free Via to convert...", C::frameConvert, 2160, 600, 1635, 255, 18,
     true, 0, false, nullptr},
    {C::cmbViaConvert, K::ComboBox, "", C::frameConvert, 2160, 840, 2295, 315, 13, false, 0, true,
     nullptr},
    {C::lblInfo3, K::Label, "To this pad and connect.", C::frameConvert, 2160, 1200, 1875, 255,
     17, true, 0, false, nullptr},
    {C::cmbPadConvert, K::ComboBox, "", C::frameConvert, 2160, 1440, 2355, 315, 14, false, 0,
     true, nullptr},
    {C::lblInfo1, K::Label, "To this net:", kWindow, 180, 2400, 1575, 255, 1, true, 0, false,
     nullptr},
    {C::cmbNets, K::ComboBox, "", kWindow, 180, 2640, 2535, 315, 0, true, 0, false, nullptr},
    {C::lblItemsCap, K::Label, "Item Count:", kWindow, 3000, 2460, 1095, 255, 3, true, 0, false,
     nullptr},
    {C::lblItems, K::BorderedLabel, "0", kWindow, 3000, 2700, 975, 255, 4, true, 0, false,
     nullptr},
    {C::chkExist, K::CheckBox, "Remove Unused pads from lists", kWindow, 4200, 2520, 1515, 435, 25,
     true, 0, false,
     "\"Select this so the next time this util starts, it removes unused pads from the lists."},
    {C::cmdGo, K::CommandButton, "&Go", kWindow, 6060, 2460, 1455, 495, 2, true, 0, false,
     "Click to begine processing."},
    {C::progBar, K::ProgressBar, "", kWindow, 0, 3015, 7575, 315, 6, true, 0, false, nullptr},
};

// Returns false on a row count other than kControlCount, a row out of id order, a tab index
// outside 0 to kControlCount - 1, or a repeated tab index; with two rows at tab 5, the second
// finds tabSeen[5] already set.
constexpr bool RowsInIdOrderWithDistinctTabIndexes() {
    if (sizeof(kControls) / sizeof(kControls[0]) != kControlCount) return false;
    bool tabSeen[kControlCount] = {};
    for (size_t i = 0; i < kControlCount; ++i) {
        const int tab = kControls[i].tabIndex;
        // The range test comes before tabSeen[tab], so a bad index is rejected rather than read
        // past the array.
        if (Index(kControls[i].id) != i || tab < 0 || tab >= int(kControlCount) || tabSeen[tab])
            return false;
        tabSeen[tab] = true;
    }
    return true;
}
static_assert(RowsInIdOrderWithDistinctTabIndexes(), "one row per control, tab order 0 to 25");

}  // namespace

// Points at kControlCount rows in static storage.
const ControlSpec* ControlTable() { return kControls; }

// There is no search here: the static check proves that the row at Index(id) is id's own.
const ControlSpec& Spec(ControlId id) { return kControls[Index(id)]; }

}  // namespace ferlow
