// frmMain: the program's one window, built from the control table with Win32 and common
// controls.
#pragma once

#include <windows.h>

#include <array>

#include "ferlow/MainView.h"

namespace ferlow {

inline constexpr const char* kMainWindowClass = "FerlowMainWindow";

// Window identifier of a control, as GetDlgItem finds it.
constexpr int ControlWindowId(ControlId id) { return 100 + static_cast<int>(id); }

class MainWindow : public MainView {
public:
    // Creates the window with its controls in their start states, not yet shown.
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void SetEvents(MainEvents* events) { events_ = events; }
    HWND Handle() const { return window_; }
    // Runs the window's messages until it is destroyed.
    void RunMessageLoop();

    void SetEnabled(ControlId control, bool enabled) override;
    bool IsEnabled(ControlId control) const override;
    int Value(ControlId control) const override;
    void SetValue(ControlId control, int value) override;
    void SetText(ControlId control, const std::string& text) override;
    void AddEntry(ControlId list, const std::string& text, int32_t id) override;
    int EntryCount(ControlId list) const override;
    void SelectEntry(ControlId list, int index) override;
    bool SelectedEntryId(ControlId list, int32_t* id) const override;
    void Show() override;
    void Destroy() override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    [[noreturn]] void EndProgram() override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void AddTooltips();
    // Applies a control's own state together with that of the frame holding it.
    void ApplyEnabled(ControlId control);
    HWND Control(ControlId id) const { return controls_[Index(id)]; }

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    HFONT font_ = nullptr;  // the controls' font, owned by the window
    std::array<HWND, kControlCount> controls_{};
    std::array<bool, kControlCount> enabled_{};
    // A text typed into a combo box's field leaves no entry selected.
    std::array<bool, kControlCount> typed_{};
    MainEvents* events_ = nullptr;
};

}  // namespace ferlow
