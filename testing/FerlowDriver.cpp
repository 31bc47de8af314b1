/*
 * Starts the program as a child process and drives its main window through Win32 messages sent to
 * its controls. Window finds the main window afresh on every call by class and title, and accepts
 * it only when it belongs to the started process. Every other helper works through Window, so
 * after a failed start they all act on no window. Go pairs a posted click with polling of the
 * progress bar and of open message boxes until the run is over.
 */
#include "testing/FerlowDriver.h"

#include <commctrl.h>

#include "ferlow/win32/MainWindow.h"

namespace zel::testing {
namespace {

using ferlow::ControlId;

constexpr int kMessageTextId = 0xFFFF;  // the static text of a message box

struct BoxSearch {
    HWND found = nullptr;
};

// Stops the enumeration at the first visible window of the standard dialog class, the class
// message boxes use.
BOOL CALLBACK FindBox(HWND window, LPARAM parameter) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && IsWindowVisible(window)) {
        reinterpret_cast<BoxSearch*>(parameter)->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

FerlowDriver::FerlowDriver(const std::string& exe, const std::string& folder) {
    std::string command = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // On failure process_ stays zeroed, so Window returns null and the destructor does nothing.
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process_))
        return;
    // Polls at most 1200 times 50 ms, one minute, and returns whether or not start-up has ended.
    for (int i = 0; i < 1200 && !Started(); ++i) Sleep(50);
}

FerlowDriver::~FerlowDriver() {
    if (!process_.hProcess) return;
    // A program still running is ended with exit code 9, with up to 20 seconds allowed before the
    // handles are closed.
    TerminateProcess(process_.hProcess, 9);
    WaitForSingleObject(process_.hProcess, 20000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
}

HWND FerlowDriver::Window() const {
    HWND found = FindWindowA(ferlow::kMainWindowClass, "Ferlow");
    DWORD owner = 0;
    if (found) GetWindowThreadProcessId(found, &owner);
    return process_.hProcess && owner == process_.dwProcessId ? found : nullptr;
}

bool FerlowDriver::Started() const {
    return Window() && IsWindowVisible(Window()) && Send(ControlId::progBar, PBM_GETPOS) == 100;
}

HWND FerlowDriver::Control(ControlId id) const {
    return GetDlgItem(Window(), ferlow::ControlWindowId(id));
}

LRESULT FerlowDriver::Send(ControlId id, UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageA(Control(id), message, wParam, lParam);
}

std::string FerlowDriver::Text(ControlId id) const {
    char text[256] = {};
    GetWindowTextA(Control(id), text, sizeof text);
    return text;
}

void FerlowDriver::Check(ControlId box, bool checked) {
    // One click is sent, and only when the state differs.
    if ((Send(box, BM_GETCHECK) == BST_CHECKED) != checked) Click(box);
}

void FerlowDriver::Click(ControlId control) { Send(control, BM_CLICK); }

bool FerlowDriver::Select(ControlId list, int32_t id) {
    // Any negative id clears the selection and counts as success.
    if (id < 0) return Send(list, CB_SETCURSEL, static_cast<WPARAM>(-1)), true;
    const LRESULT count = Send(list, CB_GETCOUNT);
    for (LRESULT index = 0; index < count; ++index)
        if (Send(list, CB_GETITEMDATA, index) == id) {
            Send(list, CB_SETCURSEL, index);
            // As a pick from the list: the window forgets any text typed before.
            SendMessageA(Window(), WM_COMMAND,
                         MAKEWPARAM(ferlow::ControlWindowId(list), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(Control(list)));
            return true;
        }
    return false;
}

void FerlowDriver::MoveSlider(ControlId slider, int value) {
    // TBM_SETPOS does not notify the parent, so the WM_HSCROLL a drag would send follows it.
    Send(slider, TBM_SETPOS, TRUE, value);
    SendMessageA(Window(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, value),
                 reinterpret_cast<LPARAM>(Control(slider)));
}

HWND FerlowDriver::OpenMessageBox() const {
    BoxSearch search;
    // Only windows of the program's first thread are searched.
    EnumThreadWindows(process_.dwThreadId, FindBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool FerlowDriver::Go(std::vector<std::string>* messages, DWORD timeoutMs) {
    // The run sets the bar to 0 first and to 100 at its end, and never to 50 + 50 between;
    // with 50 set here, a bar at 100 and no box open marks the end of the run.
    Send(ControlId::progBar, PBM_SETPOS, 50);
    // Posted: the run blocks the window's thread until it ends.
    PostMessageA(Control(ControlId::cmdGo), BM_CLICK, 0, 0);
    const DWORD start = GetTickCount();
    bool boxSeen = false;
    std::string last;
    DWORD lastChange = start;
    while (GetTickCount() - start < timeoutMs) {
        if (HWND box = OpenMessageBox()) {
            char text[512] = {};
            GetDlgItemTextA(box, kMessageTextId, text, sizeof text);
            if (messages) messages->push_back(text);
            // Confirmed with IDOK and given up to two seconds to close, so the same box is not
            // read twice.
            SendMessageA(box, WM_COMMAND, IDOK, 0);
            for (int i = 0; i < 200 && IsWindow(box); ++i) Sleep(10);
            boxSeen = true;
            lastChange = GetTickCount();
            continue;
        }
        // Before any box is seen, only a bar at 100 or the timeout ends the wait.
        const LRESULT position = Send(ControlId::progBar, PBM_GETPOS);
        if (position == 100) return true;
        // A run that ends early (no net, no conversion choice) leaves the bar below 100
        // after its box: it has ended when nothing moves for a while.
        const std::string now = std::to_string(position) + "/" + Text(ControlId::lblItems);
        // Bar position and items label together show progress; once a box has been seen, 1.5
        // seconds with neither changing counts as the end.
        if (now != last) {
            last = now;
            lastChange = GetTickCount();
        } else if (boxSeen && GetTickCount() - lastChange > 1500) {
            return true;
        }
        Sleep(20);
    }
    return false;
}

DWORD FerlowDriver::Close() {
    PostMessageA(Window(), WM_CLOSE, 0, 0);
    WaitForSingleObject(process_.hProcess, 30000);
    // Stays 1 when the exit code cannot be read; a program still running after 30 seconds reports
    // STILL_ACTIVE.
    DWORD code = 1;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace zel::testing
