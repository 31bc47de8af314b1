// Drives Ferlow's window from another process through Win32 messages, as a user would: check
// boxes, option buttons, list selections, sliders and Go, with the message boxes of a run
// read and dismissed. For the end-to-end test and the demo.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ferlow/Controls.h"

namespace zel::testing {

class FerlowDriver {
public:
    // Starts `exe` in `folder` (which holds zel32.dll beside it) and waits for its start-up
    // to end, the window shown with the progress bar at 100.
    FerlowDriver(const std::string& exe, const std::string& folder);
    ~FerlowDriver();  // ends the program if it still runs
    FerlowDriver(const FerlowDriver&) = delete;
    FerlowDriver& operator=(const FerlowDriver&) = delete;

    bool Started() const;
    HWND Window() const;
    HWND Control(ferlow::ControlId id) const;
    LRESULT Send(ferlow::ControlId id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    std::string Text(ferlow::ControlId id) const;

    // Clicks a check box until it holds the state.
    void Check(ferlow::ControlId box, bool checked);
    void Click(ferlow::ControlId control);
    // Selects the entry that carries the id; -1 clears the selection. False when none does.
    bool Select(ferlow::ControlId list, int32_t id);
    // Moves a slider as the user would, so that its label follows.
    void MoveSlider(ferlow::ControlId slider, int value);

    // Clicks Go and waits for the run to end, dismissing each message box it shows; the texts
    // of those boxes, in order. False on a timeout.
    bool Go(std::vector<std::string>* messages, DWORD timeoutMs = 60000);

    // Closes the window and waits for the program to end; its exit code.
    DWORD Close();

private:
    // A message box of the program that is open, null when none is.
    HWND OpenMessageBox() const;

    PROCESS_INFORMATION process_{};
};

}  // namespace zel::testing
