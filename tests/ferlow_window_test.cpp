// Ferlow.exe with Zel32.dll against zelhost.exe serving the small sample board, each a process
// of its own: the window read back through Win32 messages, then closed.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "ferlow/Controls.h"
#include "ferlow/win32/MainWindow.h"
#include "testing/DesignModel.h"
#include "testing/host_process.h"

namespace ferlow {
namespace {

using C = ControlId;
using Texts = std::vector<std::string>;

const char kSettingsKey[] = "Software\\Ferlow\\SETTINGS";

void StoreSetting(const char* value) {
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
    if (!value) return;
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "CheckExist", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(strlen(value) + 1));
    RegCloseKey(key);
}

std::string StoredSetting() {
    char value[32] = {};
    DWORD size = sizeof value - 1;
    RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, "CheckExist", RRF_RT_REG_SZ, nullptr, value,
                 &size);
    return value;
}

// Ferlow.exe started from a folder of its own that holds zel32.dll beside it.
class FerlowProcess {
public:
    FerlowProcess() {
        folder_ = zel::Directory() + "ferlow-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        CopyFileA((zel::Directory() + "..\\ferlow\\Ferlow.exe").c_str(),
                  (folder_ + "\\Ferlow.exe").c_str(), FALSE);
        CopyFileA((zel::Directory() + "..\\Zel32\\Zel32.dll").c_str(),
                  (folder_ + "\\zel32.dll").c_str(), FALSE);
        std::string command = "\"" + folder_ + "\\Ferlow.exe\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder_.c_str(), &startup, &process_))
            return;
        CloseHandle(process_.hThread);
        // The start-up is done when the progress bar stands at 100.
        for (int i = 0; i < 1200 && !Started(); ++i) Sleep(50);
    }
    ~FerlowProcess() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 9);
            WaitForSingleObject(process_.hProcess, 20000);
            CloseHandle(process_.hProcess);
        }
        DeleteFileA((folder_ + "\\Ferlow.exe").c_str());
        DeleteFileA((folder_ + "\\zel32.dll").c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    HWND window() const {
        HWND found = FindWindowA(kMainWindowClass, "Ferlow");
        DWORD owner = 0;
        if (found) GetWindowThreadProcessId(found, &owner);
        return owner == process_.dwProcessId ? found : nullptr;
    }
    HWND Control(C id) const { return GetDlgItem(window(), ControlWindowId(id)); }
    LRESULT Send(C id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(Control(id), message, wParam, lParam);
    }
    bool Started() const {
        return window() && IsWindowVisible(window()) && Send(C::progBar, PBM_GETPOS) == 100;
    }
    std::string Text(C id) const {
        char text[256] = {};
        GetWindowTextA(Control(id), text, sizeof text);
        return text;
    }
    Texts Entries(C list) const {
        Texts texts;
        const int count = static_cast<int>(Send(list, CB_GETCOUNT));
        for (int i = 0; i < count; ++i) {  // across processes the wide form is the one kept
            wchar_t wide[256] = {};
            SendMessageW(Control(list), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
            char text[256] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
            texts.push_back(text);
        }
        return texts;
    }
    // The integer of the selected entry, -1 for none.
    LRESULT SelectedId(C list) const {
        const LRESULT index = Send(list, CB_GETCURSEL);
        return index == CB_ERR ? -1 : Send(list, CB_GETITEMDATA, index);
    }
    // Size and colours of the program's icon, from its resources.
    std::string IconFormat() const {
        HMODULE module = LoadLibraryExA((folder_ + "\\Ferlow.exe").c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE);
        HRSRC group = module ? FindResourceA(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON) : nullptr;
        const auto* bytes = group ? static_cast<const BYTE*>(LockResource(
                                        LoadResource(module, group)))
                                  : nullptr;
        std::string format = "none";
        if (bytes && SizeofResource(module, group) >= 20 && bytes[4] == 1)  // one image
            format = std::to_string(bytes[6]) + "x" + std::to_string(bytes[7]) + ", " +
                     std::to_string(bytes[8]) + " colours, " + std::to_string(bytes[12]) +
                     " bits";
        if (module) FreeLibrary(module);
        return format;
    }
    // Closes the window and waits for the program to end; its exit code.
    DWORD Close() {
        PostMessageA(window(), WM_CLOSE, 0, 0);
        WaitForSingleObject(process_.hProcess, 30000);
        DWORD code = 1;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    std::string folder_;
    PROCESS_INFORMATION process_{};
};

class FerlowWindow : public ::testing::Test {
protected:
    FerlowWindow()
        : written(zel::Directory() + "ferlow-board-" + std::to_string(GetCurrentProcessId())),
          host("", "ORVEL PCB",
               "--design \"" + zel::Directory() + "..\\..\\..\\samples\\small-board.txt\" " +
                   "--write-design \"" + written + "\"") {}
    ~FerlowWindow() override { DeleteFileA(written.c_str()); }

    // The host's log: did it see the close request and the end of the session?
    bool HostSawTheClose() const {
        const std::vector<std::string> log = host.Log();
        return std::find(log.begin(), log.end(), "request 1 ZEL_TCloseDesign") != log.end() &&
               std::find(log.begin(), log.end(), "command 2 1 0") != log.end();
    }

    const std::string written;  // the design as the host writes it back
    zel::HostProcess host;
};

TEST_F(FerlowWindow, StartsAgainstTheSampleBoardAndCloses) {
    ASSERT_TRUE(host.ready());
    StoreSetting(nullptr);
    FerlowProcess ferlow;
    ASSERT_TRUE(ferlow.Started());
    const HWND window = ferlow.window();

    // Lists: every style, sorted where the table says so; nets as delivered, GND selected.
    EXPECT_EQ(ferlow.Entries(C::cmbPads), (Texts{"MTG120H90", "P60H32", "P80H40", "SMD40X20"}));
    EXPECT_EQ(ferlow.Entries(C::cmbPadConvert), ferlow.Entries(C::cmbPads));
    EXPECT_EQ(ferlow.Entries(C::cmbViaConvert), (Texts{"V24H12", "V60H32"}));
    EXPECT_EQ(ferlow.Entries(C::cmbNets), (Texts{"VCC", "GND", "SIG1", "SIG2"}));
    EXPECT_EQ(ferlow.SelectedId(C::cmbPads), 5);
    EXPECT_EQ(ferlow.SelectedId(C::cmbPadConvert), 5);
    EXPECT_EQ(ferlow.SelectedId(C::cmbViaConvert), 3);
    EXPECT_EQ(ferlow.SelectedId(C::cmbNets), 2);

    // Check states and what the start-up leaves enabled (a control in a disabled frame is
    // disabled with it).
    EXPECT_EQ(ferlow.Send(C::chkPadsConnect, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(ferlow.Send(C::chkAll, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(ferlow.Send(C::chkConvertVias, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(ferlow.Send(C::chkExist, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(ferlow.Send(C::opAuto0, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(ferlow.Send(C::opAuto1, BM_GETCHECK), BST_UNCHECKED);
    for (C enabled : {C::chkPadsConnect, C::framePadConnection, C::chkAll, C::lblInfo0,
                      C::cmbPads, C::chkConvertVias, C::cmbNets, C::cmdGo, C::chkExist})
        EXPECT_TRUE(IsWindowEnabled(ferlow.Control(enabled))) << Spec(enabled).text;
    for (C disabled : {C::frameConvert, C::opAuto0, C::opAuto1, C::slidePad, C::slideHole,
                       C::cmbViaConvert, C::cmbPadConvert, C::lblInfo2})
        EXPECT_FALSE(IsWindowEnabled(ferlow.Control(disabled))) << Spec(disabled).text;

    // Sliders and progress bar.
    for (C slider : {C::slidePad, C::slideHole}) {
        EXPECT_EQ(ferlow.Send(slider, TBM_GETRANGEMIN), 0);
        EXPECT_EQ(ferlow.Send(slider, TBM_GETRANGEMAX), 50);
        EXPECT_EQ(ferlow.Send(slider, TBM_GETLINESIZE), 1);
        EXPECT_EQ(ferlow.Send(slider, TBM_GETPAGESIZE), 5);
        EXPECT_EQ(ferlow.Send(slider, TBM_GETNUMTICS), 6);  // 0, 10, ..., 50
    }
    EXPECT_EQ(ferlow.Send(C::slidePad, TBM_GETPOS), 10);
    EXPECT_EQ(ferlow.Send(C::slideHole, TBM_GETPOS), 0);
    EXPECT_EQ(ferlow.Text(C::lblPadPercent), " 10 %");
    EXPECT_EQ(ferlow.Text(C::lblHolePercent), " 0 %");
    EXPECT_EQ(ferlow.Send(C::progBar, PBM_GETRANGE, FALSE), 100);
    EXPECT_EQ(ferlow.Text(C::lblItems), "0");

    // The window: caption, fixed border without minimize or maximize box, its icon, and the
    // focus on the net list.
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Ferlow");
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(ferlow.IconFormat(), "32x32, 16 colours, 4 bits");
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui));
    EXPECT_TRUE(gui.hwndFocus == ferlow.Control(C::cmbNets) ||
                GetParent(gui.hwndFocus) == ferlow.Control(C::cmbNets));

    // Places and sizes in twips at the screen's resolution; the progress bar along the bottom.
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, MulDiv(kClientWidthTwips, dpiX, 1440));
    EXPECT_EQ(client.bottom, MulDiv(kClientHeightTwips, dpiY, 1440));
    for (size_t i = 0; i < kControlCount; ++i) {
        const ControlSpec& spec = ControlTable()[i];
        RECT rect;
        GetWindowRect(ferlow.Control(spec.id), &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        const int left = spec.left + (spec.container == kWindow ? 0 : Spec(spec.container).left);
        const int top = spec.top + (spec.container == kWindow ? 0 : Spec(spec.container).top);
        EXPECT_EQ(rect.left, MulDiv(left, dpiX, 1440)) << spec.text << " #" << i;
        EXPECT_EQ(rect.top, MulDiv(top, dpiY, 1440)) << spec.text << " #" << i;
        EXPECT_EQ(rect.right - rect.left, MulDiv(spec.width, dpiX, 1440)) << " #" << i;
        if (spec.kind != ControlKind::ComboBox) {  // a combo box's height is its font's
            EXPECT_EQ(rect.bottom - rect.top, MulDiv(spec.height, dpiY, 1440)) << " #" << i;
        }
    }

    // The z-order, which is the tab order, follows the tab column.
    std::vector<int> order(kControlCount);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [](int a, int b) {
        return ControlTable()[a].tabIndex < ControlTable()[b].tabIndex;
    });
    std::vector<int> zOrder;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) >= ControlWindowId(C::chkPadsConnect))
            zOrder.push_back(GetDlgCtrlID(child) - ControlWindowId(C::chkPadsConnect));
    EXPECT_EQ(zOrder, order);

    EXPECT_FALSE(HostSawTheClose());
    EXPECT_EQ(ferlow.Close(), 0u);
    EXPECT_TRUE(HostSawTheClose());
    EXPECT_EQ(host.Quit(), 0u);
    std::ifstream file(written);
    zel::testing::DesignModel design;
    std::string error;
    EXPECT_TRUE(design.Read(file, &error)) << error;
    EXPECT_EQ(design.items.size(), 11u);
}

// Splits the text into lines at blanks, as a control that wraps its words does, each line as
// long as fits the width; the number of lines.
int WrappedLines(HDC dc, const std::string& text, int width) {
    auto measure = [&](const std::string& line) {
        SIZE size{};
        GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
        return static_cast<int>(size.cx);
    };
    std::istringstream words(text);
    std::string word, line;
    int lines = 0;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (line.empty() || measure(longer) <= width) {
            line = longer;
        } else {
            ++lines;
            line = word;
        }
        if (measure(line) > width) return INT_MAX;  // a word that fits no line
    }
    return lines + (line.empty() ? 0 : 1);
}

// Every control's text, in the font the window gives its controls, fits the control: on one
// line within its width (less the box of a check box or option button), or within the lines
// its height holds. The layout's twips were made for MS Sans Serif at 8 points.
TEST(FerlowWindowText, FitsEveryControl) {
    MainWindow window(GetModuleHandleA(nullptr));
    const HWND handle = window.Handle();
    ASSERT_TRUE(handle);
    struct Shown {
        C id;
        std::string text;
    };
    std::vector<Shown> shown;
    for (size_t i = 0; i < kControlCount; ++i) {
        const ControlSpec& spec = ControlTable()[i];
        if (spec.text && *spec.text) shown.push_back({spec.id, spec.text});
    }
    // The widest texts the program writes into its labels.
    shown.push_back({C::lblPadPercent, " 50 %"});
    shown.push_back({C::lblHolePercent, " 50 %"});
    shown.push_back({C::lblItems, " 99999"});

    for (const Shown& item : shown) {
        SCOPED_TRACE(item.text);
        const HWND control = GetDlgItem(handle, ControlWindowId(item.id));
        const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        ASSERT_TRUE(font);
        HDC dc = GetDC(control);
        const HGDIOBJ previous = SelectObject(dc, font);
        char face[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof face, face);
        EXPECT_STREQ(face, "MS Sans Serif");  // the face itself, not a stand-in
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);

        std::string text = item.text;  // as drawn: without the access key's mark
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        RECT client;
        GetClientRect(control, &client);
        int width = client.right;
        const ControlKind kind = Spec(item.id).kind;
        if (kind == ControlKind::CheckBox || kind == ControlKind::OptionButton)
            width -= GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth;
        if (kind == ControlKind::Frame || kind == ControlKind::CommandButton)
            width -= 2 * metrics.tmAveCharWidth;
        const int lines = std::max(1, static_cast<int>(client.bottom / metrics.tmHeight));
        EXPECT_LE(WrappedLines(dc, text, width), lines)
            << "in " << width << " by " << client.bottom << " px";
        if (lines == 1) {
            SIZE size{};
            GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
            EXPECT_LE(size.cx, width);
        }
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
    }
}

TEST_F(FerlowWindow, StoredSettingFiltersTheListsAndEachClickStoresIt) {
    ASSERT_TRUE(host.ready());
    StoreSetting("True");
    FerlowProcess ferlow;
    ASSERT_TRUE(ferlow.Started());
    // Only styles whose id a free pad or via on the multi layer has; SMD40X20 has none.
    EXPECT_EQ(ferlow.Entries(C::cmbPads), (Texts{"MTG120H90", "P60H32", "P80H40"}));
    EXPECT_EQ(ferlow.Entries(C::cmbPadConvert).size(), 4u);
    EXPECT_EQ(ferlow.Send(C::chkExist, BM_GETCHECK), BST_CHECKED);

    ferlow.Send(C::chkExist, BM_CLICK);
    EXPECT_EQ(StoredSetting(), "False");
    ferlow.Send(C::chkExist, BM_CLICK);
    EXPECT_EQ(StoredSetting(), "True");
    EXPECT_EQ(ferlow.Entries(C::cmbPads).size(), 3u);  // the lists keep what they hold

    EXPECT_EQ(ferlow.Close(), 0u);
    EXPECT_TRUE(HostSawTheClose());
    StoreSetting(nullptr);
}

}  // namespace
}  // namespace ferlow
