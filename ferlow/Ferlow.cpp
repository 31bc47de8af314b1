/*
 * Implements Program's start-up, its window event handlers and its closing. Every interface call
 * passes through Store, so loops and checks read the outcome from state_.LastStatus and continue
 * only while it is StatusOk. Main opens the design session, reads the style and net lists into the
 * combo boxes and the style arrays, then leaves the window to OnClick, OnSliderMoved and
 * OnCloseRequest. Work guards count work in flight, so a close request arriving meanwhile is held
 * until the last guard ends, and Fatal, the library's missing-entry handler, ends the program at
 * once.
 */
#include "ferlow/Ferlow.h"

#include <cstdlib>
#include <cstring>

#include "ferlow/StatusText.h"

namespace ferlow {
namespace {

// Besides the trimmed name MULTI, FindMultiLayerFrom requires this layer kind.
constexpr int32_t kMultiLayerKind = 2;

// Converts only ASCII letters and ignores the locale; other bytes pass unchanged.
std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool Checked(const MainView& view, ControlId box) { return view.Value(box) == kChecked; }

// A status after which no further request can reach the host: the session is gone or the
// transport failed.
bool ConnectionLost(int32_t status) {
    return status == StatusServerTerminated || status == StatusNoConnection ||
           status == StatusServerError || status == StatusFatalError;
}

}  // namespace

// The length stays within `size` even without a NUL; for example "  AB  " followed by NUL and
// "xx", size 9, gives "AB". Only blanks are trimmed, not tabs.
std::string TrimFixed(const char* text, size_t size) {
    const void* nul = std::memchr(text, '\0', size);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
    size_t begin = 0, end = length;
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    return std::string(text + begin, end - begin);
}

std::string TrimFixed(const std::string& text) { return TrimFixed(text.data(), text.size()); }

// Str(10) gives " 10" and Str(-3) gives "-3", so a slider at 10 shows " 10 %".
std::string Str(int32_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

Program::Program(MainView& view, SettingsStore& settings, ZelBinding& zel)
    : view_(view), settings_(settings), zel_(zel) {
    // Registered at construction, so a library entry found missing in any later call ends in
    // Fatal.
    zel_.SetMissingHandler([this](const std::string& message) { Fatal(message); });
}

// Only the last guard to end runs the close that OnCloseRequest deferred.
Program::Work::~Work() {
    if (--program_.working_ == 0 && program_.closeDeferred_) program_.Unload();
}

void Program::Main() {
    // Held for the whole start-up, so closing the window during the queries waits until Main
    // returns.
    Work work(*this);
    SetSlider(ControlId::slideHole, 0);
    SetSlider(ControlId::slidePad, 10);
    view_.SetValue(ControlId::chkPadsConnect, kChecked);
    // Run after checking the box, so chkAll and the pad-style list are enabled to match.
    ApplyPadsConnectRule();

    // Only the exact text "True" turns the filter on; StoreCheckExist writes back the same
    // spelling.
    if (settings_.Get(kTitle, kSettingsSection, kCheckExistKey, "False") == "True") {
        view_.SetValue(ControlId::chkExist, kChecked);
        StoreCheckExist();
        state_.CheckExistFlag = true;
    } else {
        state_.CheckExistFlag = false;
    }

    // The session is opened before the window is shown; on failure the window never appears.
    if (Store(zel_.TOpenDesign(0, InterfaceV16, "PCB", &state_.Session)) != StatusOk) {
        view_.ShowMessage("There was an error connecting to an open PCB design!",
                          MessageIcon::None);
        Unload();
        return;
    }
    sessionOpen_ = true;
    view_.Show();

    if (!ReadStyles()) {
        ReportFailure("Lost the connection to the PCB editor!");
        Unload();
        return;
    }
    // The pad list holds only styles that passed IsStyleInUse, so it can be empty while
    // cmbPadConvert is not.
    const bool padsOffered = view_.EntryCount(ControlId::cmbPads) > 0;
    const bool viasOffered = view_.EntryCount(ControlId::cmbViaConvert) > 0;
    if (padsOffered)
        view_.SelectEntry(ControlId::cmbPads, 0);
    else
        view_.SetEnabled(ControlId::chkPadsConnect, false);
    if (view_.EntryCount(ControlId::cmbPadConvert) > 0)
        view_.SelectEntry(ControlId::cmbPadConvert, 0);
    if (viasOffered)
        view_.SelectEntry(ControlId::cmbViaConvert, 0);
    else
        view_.SetEnabled(ControlId::chkConvertVias, false);
    // The start-up ends only when neither pads nor vias can be offered.
    if (!padsOffered && !viasOffered) {
        view_.ShowMessage("No free pads of vias.", MessageIcon::None);
        Unload();
        return;
    }

    ReadNets();
    // 100 marks the start-up as complete.
    view_.SetValue(ControlId::progBar, 100);
}

// Asks for each style id from 0 to 255 and packs the styles found densely into ViaStyles and
// PadStyles. The progress value wraps, so 150 styles found show 50.
bool Program::ReadStyles() {
    int nVia = 0, nPad = 0;
    PadViaStyleRecord style{};
    for (int32_t id = 0; id < kStyleIdCount; ++id) {
        // A lost connection ends the queries; any other failure means no style of this id.
        if (ConnectionLost(Store(zel_.TGetViaStyle(&state_.Session, id, &style)))) return false;
        // Must be tested before IsStyleInUse, which overwrites LastStatus with its own queries.
        if (state_.LastStatus == StatusOk) {
            if (IsStyleInUse(style.id))
                view_.AddEntry(ControlId::cmbViaConvert, TrimFixed(style.name), style.id);
            state_.ViaStyles[nVia++] = style;
            view_.SetValue(ControlId::progBar, (nVia + nPad) % 100);
        }
        if (ConnectionLost(Store(zel_.TGetPadStyle(&state_.Session, id, &style)))) return false;
        if (state_.LastStatus == StatusOk) {
            if (IsStyleInUse(style.id))
                view_.AddEntry(ControlId::cmbPads, TrimFixed(style.name), style.id);
            // Every pad style is offered as a conversion target, whether in use or not.
            view_.AddEntry(ControlId::cmbPadConvert, TrimFixed(style.name), style.id);
            state_.PadStyles[nPad++] = style;
            view_.SetValue(ControlId::progBar, (nVia + nPad) % 100);
        }
    }
    // When no style was found the index is -1, so loops running up to it do nothing.
    state_.LastPadStyleIndex = nPad - 1;
    state_.LastViaStyleIndex = nVia - 1;
    return true;
}

void Program::ReadNets() {
    int ground = 0;
    NetRecord net{};
    Store(zel_.TGetFirstNet(&state_.Session, &net));
    while (state_.LastStatus == StatusOk) {
        const std::string name = TrimFixed(net.name);
        view_.AddEntry(ControlId::cmbNets, name, net.id);
        // With several GND nets the last one added wins; index 0 is selected when none exists.
        if (UpperCase(name) == "GND") ground = view_.EntryCount(ControlId::cmbNets) - 1;
        Store(zel_.TGetNextNet(&state_.Session, &net));
    }
    const bool listed = view_.EntryCount(ControlId::cmbNets) > 0;
    if (listed) view_.SelectEntry(ControlId::cmbNets, ground);
    // A failed walk must not pass for a design without nets, nor for its complete list.
    if (state_.LastStatus != StatusEndOfNets)
        ReportFailure("Could not read the nets of the design!", MessageIcon::Critical);
    else if (!listed)
        view_.ShowMessage("No nets to connect your pads to!\rLoad a netlist into your design.",
                          MessageIcon::Critical);
}

void Program::ReportFailure(const std::string& what, MessageIcon icon) {
    view_.ShowMessage(what + "\rError " + StatusText(state_.LastStatus), icon);
}

// With the filter on, each call walks the multi layer's items from the first, and an item with net
// id 0 counts as free.
bool Program::IsStyleInUse(int32_t styleId) {
    if (!state_.CheckExistFlag) return true;
    LayerRecord layer{};
    if (!FindMultiLayer(layer)) return false;
    ItemRecord& item = state_.CurrentItem;
    Store(zel_.TGetFirstLayerItem(&state_.Session, layer.id, &item));
    while (state_.LastStatus == StatusOk) {
        if (item.type == ItemTypePad && item.pad.netId == 0 && item.pad.styleId == styleId)
            return true;
        if (item.type == ItemTypeVia && item.via.netId == 0 && item.via.styleId == styleId)
            return true;
        Store(zel_.TGetNextLayerItem(&state_.Session, &item));
    }
    return false;
}

bool Program::FindMultiLayer(LayerRecord& layer) {
    Store(zel_.TGetFirstLayer(&state_.Session, &layer));
    return FindMultiLayerFrom(layer);
}

// Stops at the first layer meeting both tests; when it returns false, LastStatus holds the end or
// failure status of the last layer query.
bool Program::FindMultiLayerFrom(LayerRecord& layer) {
    while (state_.LastStatus == StatusOk) {
        if (UpperCase(TrimFixed(layer.name)) == "MULTI" && layer.kind == kMultiLayerKind)
            return true;
        Store(zel_.TGetNextLayer(&state_.Session, &layer));
    }
    return false;
}

void Program::OnClick(ControlId control) {
    // Events queued before Destroy took effect are dropped.
    if (unloaded_) return;
    switch (control) {
        case ControlId::chkPadsConnect: ApplyPadsConnectRule(); break;
        case ControlId::chkAll: ApplyAllRule(); break;
        case ControlId::chkConvertVias: ApplyConvertViasRule(); break;
        case ControlId::chkExist: StoreCheckExist(); break;
        case ControlId::cmdGo:
            // A click dispatched during an interface call of the start-up or of a run is ignored.
            if (working_ == 0) {
                Work work(*this);
                ProcessFreeItems();
            }
            break;
        default: break;
    }
}

void Program::OnSliderMoved(ControlId control) {
    if (!unloaded_ && (control == ControlId::slidePad || control == ControlId::slideHole))
        ShowSliderValue(control);
}

void Program::OnCloseRequest() {
    // The guard's destructor runs Unload once the work returns.
    if (working_ > 0)
        closeDeferred_ = true;
    else
        Unload();
}

void Program::ApplyPadsConnectRule() {
    // Any state but unchecked counts as checked here.
    const bool on = view_.Value(ControlId::chkPadsConnect) != kUnchecked;
    view_.SetEnabled(ControlId::chkAll, on);
    view_.SetEnabled(ControlId::framePadConnection, on);
    // The style list is usable only when pads are connected and not every style is chosen.
    const bool styleChoice = on && !Checked(view_, ControlId::chkAll);
    view_.SetEnabled(ControlId::lblInfo0, styleChoice);
    view_.SetEnabled(ControlId::cmbPads, styleChoice);
}

void Program::ApplyAllRule() {
    const bool styleChoice = !Checked(view_, ControlId::chkAll);
    view_.SetEnabled(ControlId::lblInfo0, styleChoice);
    view_.SetEnabled(ControlId::cmbPads, styleChoice);
}

void Program::ApplyConvertViasRule() {
    const bool on = Checked(view_, ControlId::chkConvertVias);
    for (ControlId control :
         {ControlId::frameConvert, ControlId::opAuto0, ControlId::opAuto1, ControlId::cmbPadConvert,
          ControlId::cmbViaConvert, ControlId::slidePad, ControlId::slideHole})
        view_.SetEnabled(control, on);
}

void Program::StoreCheckExist() {
    settings_.Save(kTitle, kSettingsSection, kCheckExistKey,
                   Checked(view_, ControlId::chkExist) ? "True" : "False");
}

void Program::SetSlider(ControlId slider, int value) {
    view_.SetValue(slider, value);
    ShowSliderValue(slider);
}

// Any slider other than slidePad updates the hole label.
void Program::ShowSliderValue(ControlId slider) {
    const ControlId label = slider == ControlId::slidePad ? ControlId::lblPadPercent
                                                          : ControlId::lblHolePercent;
    view_.SetText(label, Str(view_.Value(slider)) + " %");
}

void Program::Unload() {
    // Makes repeated calls harmless, such as a deferred close after a direct Unload, and yields to
    // Fatal while it is closing.
    if (unloaded_ || ending_) return;
    unloaded_ = true;
    Store(zel_.TCloseDesign(&state_.Session, ""));
    sessionOpen_ = false;
    view_.Destroy();
}

void Program::Fatal(const std::string& message) {
    // ending_ keeps a second call from showing the message again or closing the session twice.
    if (!ending_) {
        ending_ = true;
        view_.ShowMessage(message, MessageIcon::Critical);
        // Checked first so that closing cannot call an entry that is itself missing and re-enter
        // Fatal.
        if (sessionOpen_ && zel_.Available("TCloseDesign"))
            Store(zel_.TCloseDesign(&state_.Session, ""));
    }
    view_.EndProgram();
    std::abort();  // EndProgram does not return
}

}  // namespace ferlow
