// The program's logic: its module state, the start-up, the style filter, the search for the
// multi layer, the click rules of the main window, its setting and its closing. It reaches
// the window only through MainView and the library only through ZelBinding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ferlow/MainView.h"
#include "ferlow/Settings.h"
#include "ferlow/ZelBinding.h"

namespace ferlow {

// Title of the program: caption of the window and of every message box, and the
// application name of its setting.
inline constexpr const char* kTitle = "Ferlow";
inline constexpr const char* kSettingsSection = "SETTINGS";
inline constexpr const char* kCheckExistKey = "CheckExist";

inline constexpr int kStyleIdCount = 256;

// The state the whole program shares; zero at start.
struct ModuleState {
    SessionContext Session{};
    int32_t LastStatus = 0;
    ItemRecord CurrentItem{};
    PadViaStyleRecord PadStyles[kStyleIdCount]{};
    PadViaStyleRecord ViaStyles[kStyleIdCount]{};
    int32_t LastPadStyleIndex = 0;
    int32_t LastViaStyleIndex = 0;
    bool CheckExistFlag = false;
};

// The text of a fixed-size field cut at its first NUL, with blanks removed from both ends.
std::string TrimFixed(const char* text, size_t size);
template <size_t N>
std::string TrimFixed(const char (&field)[N]) {
    return TrimFixed(field, N);
}
std::string TrimFixed(const std::string& text);

// A number in decimal with one blank in front when it is not negative.
std::string Str(int32_t value);

class Program : public MainEvents {
public:
    Program(MainView& view, SettingsStore& settings, ZelBinding& zel);
    ~Program() override = default;

    // The start-up; runs once when the program starts.
    void Main();

    // True when a free pad or free via with this style id lies on the multi layer, or when
    // unused styles are not filtered out.
    bool IsStyleInUse(int32_t styleId);
    // Searches the layers from the first for the multi layer; false when they ran out.
    bool FindMultiLayer(LayerRecord& layer);
    // The same search entered with `layer` as the answer of a layer query whose status is
    // in LastStatus.
    bool FindMultiLayerFrom(LayerRecord& layer);
    // The first pad style that can stand in for the via's style within the two slider
    // tolerances; copied into `matched` when there is one.
    bool FindMatchingPadStyle(const ViaRecord& via, PadViaStyleRecord& matched);

    void OnClick(ControlId control) override;
    void OnSliderMoved(ControlId control) override;
    void OnCloseRequest() override;

    ModuleState& State() { return state_; }
    // The window has been unloaded; the program ends once the start-up has returned.
    bool Unloaded() const { return unloaded_; }

protected:
    // The run that cmdGo starts.
    virtual void ProcessFreeItems();

    // Stores the status of an interface call in LastStatus and returns it.
    int32_t Store(int32_t status) {
        state_.LastStatus = status;
        return status;
    }

    MainView& view_;
    SettingsStore& settings_;
    ZelBinding& zel_;
    ModuleState state_;

private:
    // Marks the start-up or a run as working. The library dispatches one window message in
    // each interface call, so input may arrive while a call is in flight: Go is ignored then,
    // and closing the window waits until the work has returned.
    class Work {
    public:
        explicit Work(Program& program) : program_(program) { ++program_.working_; }
        ~Work();
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;

    private:
        Program& program_;
    };

    // False when a query found the connection to the host lost; the queries stop there.
    bool ReadStyles();
    void ReadNets();
    // Shows `what`, a line break, "Error " and the text of LastStatus.
    void ReportFailure(const std::string& what, MessageIcon icon = MessageIcon::None);

    // The steps of the run. Those returning a Boolean return false when the run ends at once.
    struct FreeItemRun;
    enum class ViaPlan { Leave, Convert, EndRun };
    bool NetChosen(int32_t* netId);
    bool WalkMultiLayer(FreeItemRun& run);
    bool HandleItem(FreeItemRun& run);
    bool IsPadCandidate(const ItemRecord& item) const;
    bool IsViaCandidate(const ItemRecord& item) const;
    bool PadToConnect(const PadRecord& pad) const;
    // The pad style that the via is to become, in `padStyleId`.
    ViaPlan PlanViaConversion(const ViaRecord& via, FreeItemRun& run, int32_t* padStyleId);
    // True when the via in CurrentItem has become a placed pad, which is then to be connected.
    bool ConvertVia(FreeItemRun& run, int32_t padStyleId);
    bool Connect(const FreeItemRun& run);
    void ApplyPadsConnectRule();
    void ApplyAllRule();
    void ApplyConvertViasRule();
    void StoreCheckExist();
    void SetSlider(ControlId slider, int value);
    void ShowSliderValue(ControlId slider);
    void Unload();
    [[noreturn]] void Fatal(const std::string& message);

    int working_ = 0;
    bool closeDeferred_ = false;
    bool unloaded_ = false;
    bool sessionOpen_ = false;
    bool ending_ = false;
};

}  // namespace ferlow
