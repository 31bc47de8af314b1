/*
 * Builds the program's one window and its controls from ControlTable, converting twips to pixels
 * by the screen's DPI, and implements MainView over Win32 messages. The constructor creates the
 * window, which WM_NCCREATE ties to this object, and then CreateControls and AddTooltips fill it.
 * Show makes the window visible, and RunMessageLoop runs it until WM_DESTROY. Procedure hands
 * messages to Handle, which turns clicks, slider moves and close requests into MainEvents calls.
 * The arrays controls_, enabled_ and typed_ share one index per control.
 */
#include "ferlow/win32/MainWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <numeric>

#include "ferlow/Ferlow.h"

namespace ferlow {
namespace {

constexpr int kIconResource = 1;
constexpr int kSliderMax = 50;
constexpr int kDropDownRows = 12;  // height of an open combo box's list, in entries

struct Scale {
    int dpiX, dpiY;
    // Pixels are twips times DPI over 1440, rounded by MulDiv: 300 twips at 120 DPI is 25 pixels.
    int X(int twips) const { return MulDiv(twips, dpiX, 1440); }
    int Y(int twips) const { return MulDiv(twips, dpiY, 1440); }
};

// The classic dialog font, MS Sans Serif at 8 points: the layout's twips were made for it.
HFONT CreateControlFont(const Scale& scale) {
    LOGFONTA font{};
    // A negative height selects character height rather than cell height; 8 points at 96 DPI gives
    // MulDiv(8, 96, 72) = 11, so -11.
    font.lfHeight = -MulDiv(8, scale.dpiY, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

Scale ScreenScale() {
    HDC screen = GetDC(nullptr);
    const Scale scale{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return scale;
}

struct WindowKind {
    const char* className;
    DWORD style;
};

// A kind outside the switch falls through to a plain static control; the system sorts a combo
// box's list only when the spec asks for it.
WindowKind KindOf(const ControlSpec& spec) {
    switch (spec.kind) {
        case ControlKind::CheckBox: return {"BUTTON", BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP};
        case ControlKind::Frame: return {"BUTTON", BS_GROUPBOX};
        case ControlKind::Label: return {"STATIC", SS_LEFT};
        case ControlKind::BorderedLabel: return {"STATIC", SS_LEFT | WS_BORDER};
        case ControlKind::ComboBox:
            return {"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP |
                                    (spec.sorted ? DWORD(CBS_SORT) : 0)};
        case ControlKind::OptionButton: return {"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP};
        case ControlKind::Slider: return {TRACKBAR_CLASSA, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP};
        case ControlKind::CommandButton: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
        case ControlKind::ProgressBar: return {PROGRESS_CLASSA, 0};
    }
    return {"STATIC", 0};
}

// The first option button in tab order opens the group of the two; every other control
// starts a group of its own, which ends the option group.
bool StartsGroup(ControlId id) { return id != ControlId::opAuto0; }

ATOM RegisterMainClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the arrow
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainWindowClass;
    return RegisterClassExA(&windowClass);
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    RegisterMainClass(instance_, &MainWindow::Procedure);

    const Scale scale = ScreenScale();
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_BORDER;
    RECT frame{0, 0, scale.X(kClientWidthTwips), scale.Y(kClientHeightTwips)};
    // Turns the wanted client size into the outer window size for this style, so the client area
    // comes out at exactly the scaled twips.
    AdjustWindowRect(&frame, style, FALSE);
    // Passing this as the creation parameter lets Procedure set window_ and reach Handle while
    // CreateWindowExA is still running.
    window_ = CreateWindowExA(0, kMainWindowClass, kTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr,
                              nullptr, instance_, this);
    CreateControls();
    AddTooltips();
}

MainWindow::~MainWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

void MainWindow::CreateControls() {
    const Scale scale = ScreenScale();
    font_ = CreateControlFont(scale);
    RECT client;
    GetClientRect(window_, &client);

    // Creation order is the z-order, and the z-order is the tab order.
    std::array<size_t, kControlCount> order;
    // Sorts control indices by tabIndex; std::sort is not stable, so controls sharing a tabIndex
    // come out in no set order.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [](size_t a, size_t b) {
        return ControlTable()[a].tabIndex < ControlTable()[b].tabIndex;
    });
    for (size_t index : order) {
        const ControlSpec& spec = ControlTable()[index];
        int left = spec.left, top = spec.top;
        // Controls in a frame are placed relative to that frame, so its offset is added; only the
        // direct container's offset is added.
        if (spec.container != kWindow) {
            left += Spec(spec.container).left;
            top += Spec(spec.container).top;
        }
        int x = scale.X(left), y = scale.Y(top), width = scale.X(spec.width);
        int height = scale.Y(spec.height);
        if (spec.kind == ControlKind::ProgressBar) {  // docked along the bottom edge
            x = 0;
            width = client.right;
            y = client.bottom - height;
        }
        // The height includes the drop-down list: a 300-twip box at 96 DPI is 20 pixels, plus 12 ×
        // 20 for the list, 260 in all.
        if (spec.kind == ControlKind::ComboBox) height += kDropDownRows * height;
        const WindowKind kind = KindOf(spec);
        const DWORD style =
            WS_CHILD | WS_VISIBLE | kind.style | (StartsGroup(spec.id) ? WS_GROUP : 0);
        HWND control = CreateWindowExA(
            0, kind.className, spec.text, style, x, y, width, height, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlWindowId(spec.id))), instance_,
            nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        controls_[index] = control;
        enabled_[index] = spec.enabled;
        if (spec.kind == ControlKind::Slider) {
            // Positions run 0 to 50, arrow keys move 1, page keys move 5, and a tick marks every
            // 10.
            SendMessageA(control, TBM_SETRANGE, FALSE, MAKELPARAM(0, kSliderMax));
            SendMessageA(control, TBM_SETLINESIZE, 0, 1);
            SendMessageA(control, TBM_SETPAGESIZE, 0, 5);
            SendMessageA(control, TBM_SETTICFREQ, 10, 0);
        } else if (spec.kind == ControlKind::ProgressBar) {
            SendMessageA(control, PBM_SETRANGE32, 0, 100);
        }
        // Applies the table's start value; kinds without a value ignore it.
        SetValue(spec.id, spec.value);
    }
    // Enabling waits until every control exists, because a control's state also depends on its
    // frame, which may come later in tab order.
    for (size_t index = 0; index < kControlCount; ++index)
        ApplyEnabled(static_cast<ControlId>(index));
}

void MainWindow::AddTooltips() {
    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               window_, nullptr, instance_, nullptr);
    SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    for (size_t index = 0; index < kControlCount; ++index) {
        const ControlSpec& spec = ControlTable()[index];
        if (!spec.tooltip) continue;
        TTTOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        // TTF_IDISHWND makes uId the control's handle, so the tip covers the whole control;
        // TTF_SUBCLASS lets the tooltip watch the control's mouse messages without relaying.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(controls_[index]);
        tool.lpszText = const_cast<char*>(spec.tooltip);
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void MainWindow::RunMessageLoop() {
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on error, and both end the loop.
    while (window_ && GetMessageA(&message, nullptr, 0, 0) > 0) {
        // window_ is tested again because the last dispatch may have destroyed the window;
        // IsDialogMessageA consumes Tab and arrow navigation keys.
        if (window_ && IsDialogMessageA(window_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
    // WM_NCCREATE is the first message carrying the create parameters; earlier messages find no
    // stored pointer and go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<MainWindow*>(create->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    return self->Handle(window, message, wParam, lParam);
}

LRESULT MainWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Subtracting chkPadsConnect's window id maps a window id back to a control index; ids
            // outside the table are ignored.
            const int id = LOWORD(wParam) - ControlWindowId(ControlId::chkPadsConnect);
            if (id < 0 || id >= static_cast<int>(kControlCount)) break;
            const ControlId control = static_cast<ControlId>(id);
            const int code = HIWORD(wParam);
            // Typing in the field marks the box as typed and a list choice clears the mark, which
            // SelectedEntryId reads.
            if (Spec(control).kind == ControlKind::ComboBox) {
                if (code == CBN_EDITCHANGE) typed_[Index(control)] = true;
                if (code == CBN_SELCHANGE) typed_[Index(control)] = false;
            } else if (code == BN_CLICKED && events_) {
                events_->OnClick(control);
            }
            return 0;
        }
        case WM_HSCROLL:
            for (ControlId slider : {ControlId::slidePad, ControlId::slideHole})
                if (reinterpret_cast<HWND>(lParam) == Control(slider) && events_)
                    events_->OnSliderMoved(slider);
            return 0;
        case WM_CLOSE:
            // With events attached, closing is left to OnCloseRequest; without them, the window is
            // destroyed at once.
            if (events_)
                events_->OnCloseRequest();
            else
                Destroy();
            return 0;
        case WM_DESTROY:
            // Nulling the handles makes later view calls and the message loop see the window as
            // gone; PostQuitMessage then ends RunMessageLoop.
            window_ = nullptr;
            controls_.fill(nullptr);
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void MainWindow::ApplyEnabled(ControlId control) {
    const ControlSpec& spec = Spec(control);
    // With its own flag true and its frame's flag false, a control shows disabled, but enabled_
    // keeps true, so enabling the frame again restores it.
    bool effective = enabled_[Index(control)];
    if (spec.container != kWindow) effective = effective && enabled_[Index(spec.container)];
    if (Control(control)) EnableWindow(Control(control), effective);
}

void MainWindow::SetEnabled(ControlId control, bool enabled) {
    enabled_[Index(control)] = enabled;
    ApplyEnabled(control);
    // Only the frame's direct children are re-applied; their own flags stay as they were.
    if (Spec(control).kind == ControlKind::Frame)
        for (size_t index = 0; index < kControlCount; ++index)
            if (ControlTable()[index].container == control)
                ApplyEnabled(static_cast<ControlId>(index));
}

bool MainWindow::IsEnabled(ControlId control) const { return enabled_[Index(control)]; }

int MainWindow::Value(ControlId control) const {
    HWND handle = Control(control);
    switch (Spec(control).kind) {
        case ControlKind::CheckBox:
            // Returned as is: 0 unchecked, 1 checked, 2 indeterminate.
            return static_cast<int>(SendMessageA(handle, BM_GETCHECK, 0, 0));
        case ControlKind::OptionButton:
            return SendMessageA(handle, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        case ControlKind::Slider: return static_cast<int>(SendMessageA(handle, TBM_GETPOS, 0, 0));
        case ControlKind::ProgressBar:
            return static_cast<int>(SendMessageA(handle, PBM_GETPOS, 0, 0));
        default: return 0;
    }
}

void MainWindow::SetValue(ControlId control, int value) {
    HWND handle = Control(control);
    switch (Spec(control).kind) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: SendMessageA(handle, BM_SETCHECK, value, 0); break;
        case ControlKind::Slider: SendMessageA(handle, TBM_SETPOS, TRUE, value); break;
        case ControlKind::ProgressBar: SendMessageA(handle, PBM_SETPOS, value, 0); break;
        default: break;
    }
}

void MainWindow::SetText(ControlId control, const std::string& text) {
    SetWindowTextA(Control(control), text.c_str());
}

void MainWindow::AddEntry(ControlId list, const std::string& text, int32_t id) {
    const LRESULT index =
        SendMessageA(Control(list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // CB_ADDSTRING returns the entry's position, which in a sorted box depends on the text, or a
    // negative error; the id rides on the entry, so it survives sorting.
    if (index >= 0) SendMessageA(Control(list), CB_SETITEMDATA, index, static_cast<LPARAM>(id));
}

int MainWindow::EntryCount(ControlId list) const {
    return static_cast<int>(SendMessageA(Control(list), CB_GETCOUNT, 0, 0));
}

void MainWindow::SelectEntry(ControlId list, int index) {
    // An index of -1 clears the selection.
    SendMessageA(Control(list), CB_SETCURSEL, index, 0);
    typed_[Index(list)] = false;
}

bool MainWindow::SelectedEntryId(ControlId list, int32_t* id) const {
    // Typed text counts as no selection even if the list still has a current entry; on false, *id
    // is unchanged.
    if (typed_[Index(list)]) return false;
    const LRESULT index = SendMessageA(Control(list), CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return false;
    *id = static_cast<int32_t>(SendMessageA(Control(list), CB_GETITEMDATA, index, 0));
    return true;
}

void MainWindow::Show() {
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetFocus(Control(ControlId::cmbNets));
}

void MainWindow::Destroy() {
    if (window_) DestroyWindow(window_);
}

void MainWindow::ShowMessage(const std::string& text, MessageIcon icon) {
    // The box is owned by the window only while the window is visible, so a message before Show or
    // after destruction still appears.
    HWND owner = window_ && IsWindowVisible(window_) ? window_ : nullptr;
    MessageBoxA(owner, text.c_str(), kTitle,
                MB_OK | (icon == MessageIcon::Critical ? MB_ICONSTOP : 0));
}

// Ends the process at once with exit code 1, without unwinding the stack.
void MainWindow::EndProgram() { ExitProcess(1); }

}  // namespace ferlow
