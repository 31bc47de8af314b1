// The controls of the main window: their identities and the one table that lays them out.
#pragma once

#include <cstddef>

namespace ferlow {

enum class ControlId {
    chkPadsConnect,
    framePadConnection,
    chkAll,
    lblInfo0,
    cmbPads,
    chkConvertVias,
    frameConvert,
    opAuto0,
    opAuto1,
    lblSlidePad,
    slidePad,
    lblPadPercent,
    lblHoleError,
    slideHole,
    lblHolePercent,
    lblInfo2,
    cmbViaConvert,
    lblInfo3,
    cmbPadConvert,
    lblInfo1,
    cmbNets,
    lblItemsCap,
    lblItems,
    chkExist,
    cmdGo,
    progBar,
    kCount,
};

inline constexpr size_t kControlCount = static_cast<size_t>(ControlId::kCount);
// Container of the controls that lie directly on the window.
inline constexpr ControlId kWindow = ControlId::kCount;

enum class ControlKind {
    CheckBox,
    Frame,
    Label,
    BorderedLabel,  // a label with a single-line border
    ComboBox,       // drop-down with an editable field and an integer per entry
    OptionButton,
    Slider,         // 0 to 50, small change 1, large change 5, a tick every 10
    CommandButton,
    ProgressBar,    // 0 to 100, docked along the window's bottom edge
};

struct ControlSpec {
    ControlId id;
    ControlKind kind;
    const char* text;     // caption; '&' marks the access key
    ControlId container;  // kWindow or a frame
    // Place within the container and size, in twips.
    int left, top, width, height;
    int tabIndex;
    bool enabled;         // at start
    int value;            // at start: check state, option selected, slider or progress value
    bool sorted;          // combo boxes: entries kept in alphabetical order
    const char* tooltip;  // null: none
};

// Client area of the window, in twips.
inline constexpr int kClientWidthTwips = 7575;
inline constexpr int kClientHeightTwips = 3330;

// Every control, in the order of ControlId.
const ControlSpec& Spec(ControlId id);
const ControlSpec* ControlTable();

constexpr size_t Index(ControlId id) { return static_cast<size_t>(id); }

}  // namespace ferlow
