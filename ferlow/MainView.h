// What the program's logic needs of its window, free of any window toolkit. The Win32 window
// implements it for the program, a recording view for the tests.
#pragma once

#include <cstdint>
#include <string>

#include "ferlow/Controls.h"

namespace ferlow {

enum class MessageIcon { None, Critical };

// Check state of a check box.
inline constexpr int kUnchecked = 0;
inline constexpr int kChecked = 1;

class MainView {
public:
    virtual ~MainView() = default;

    // The control's own enabled state. A control inside a disabled frame takes no input
    // whatever its own state.
    virtual void SetEnabled(ControlId control, bool enabled) = 0;
    virtual bool IsEnabled(ControlId control) const = 0;
    // Check box: check state; option button: 1 when selected; slider and progress bar: value.
    virtual int Value(ControlId control) const = 0;
    virtual void SetValue(ControlId control, int value) = 0;
    virtual void SetText(ControlId control, const std::string& text) = 0;

    // Combo boxes. Entries carry an integer; a sorted list inserts in alphabetical order.
    virtual void AddEntry(ControlId list, const std::string& text, int32_t id) = 0;
    virtual int EntryCount(ControlId list) const = 0;
    // Selects the entry at `index` in the order the list shows.
    virtual void SelectEntry(ControlId list, int index) = 0;
    // The integer of the selected entry; false when no entry is selected.
    virtual bool SelectedEntryId(ControlId list, int32_t* id) const = 0;

    virtual void Show() = 0;
    // The window goes away; no event reaches the program after it.
    virtual void Destroy() = 0;
    // Modal, one OK button, the program's title as caption; lines broken by "\r".
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
    // Ends the program at once. Does not return.
    [[noreturn]] virtual void EndProgram() = 0;
};

// What the window reports to the program's logic.
class MainEvents {
public:
    virtual ~MainEvents() = default;
    // A click on a check box, option button or the command button; a check box has its new
    // state already.
    virtual void OnClick(ControlId control) = 0;
    // The user moved a slider; it holds its new value.
    virtual void OnSliderMoved(ControlId control) = 0;
    // The user asks to close the window.
    virtual void OnCloseRequest() = 0;
};

}  // namespace ferlow
