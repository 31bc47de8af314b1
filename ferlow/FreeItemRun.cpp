// The run that the Go button starts: it walks the items of the multi layer, connects the free
// pads to the chosen net and turns free vias into pads, which it connects too.
#include <cstdint>

#include "ferlow/Ferlow.h"
#include "ferlow/StatusText.h"

namespace ferlow {
namespace {

bool Checked(const MainView& view, ControlId box) { return view.Value(box) == kChecked; }

const char kNoNet[] = "Must select a net!";
const char kNoConversionChoice[] =
    "No via or pad selected to convert from or to. Please select some!";

}  // namespace

// What one run keeps from its start to its end.
struct Program::FreeItemRun {
    int32_t items = 0;
    int32_t candidates = 0;
    LayerRecord layer{};
    PadRecord newPad{};  // kept for the whole run: each placement's reply fills it
    PadViaStyleRecord matched{};
};

void Program::ProcessFreeItems() {
    FreeItemRun run;
    int32_t netId = 0;
    view_.SetValue(ControlId::progBar, 0);
    Store(zel_.TGetFirstLayer(&state_.Session, &run.layer));
    if (!NetChosen(&netId)) return;
    if (FindMultiLayerFrom(run.layer)) {
        if (!WalkMultiLayer(run)) return;
    } else if (state_.LastStatus != StatusEndOfLayers) {
        // A failed enumeration must not pass for a design without a multi layer.
        ReportFailure("Could not read the layers of the design!");
        return;
    }
    view_.SetValue(ControlId::progBar, 100);
}

bool Program::NetChosen(int32_t* netId) {
    if (view_.SelectedEntryId(ControlId::cmbNets, netId)) return true;
    view_.ShowMessage(kNoNet, MessageIcon::None);
    return false;
}

bool Program::WalkMultiLayer(FreeItemRun& run) {
    ItemRecord& item = state_.CurrentItem;
    Store(zel_.TGetFirstLayerItem(&state_.Session, run.layer.id, &item));
    while (state_.LastStatus == StatusOk) {
        view_.SetText(ControlId::lblItems, Str(++run.items));
        if (!HandleItem(run)) return false;
        Store(zel_.TGetNextLayerItem(&state_.Session, &item));
    }
    // A walk cut short (a lost session, a refused request) must not look finished.
    if (state_.LastStatus != StatusEndOfItems)
        ReportFailure("Could not read the items of the multi layer!");
    return true;
}

bool Program::HandleItem(FreeItemRun& run) {
    const ItemRecord& item = state_.CurrentItem;
    bool connect = false;
    if (IsPadCandidate(item)) {
        ++run.candidates;
        connect = PadToConnect(item.pad);
    } else if (IsViaCandidate(item)) {
        ++run.candidates;
        int32_t padStyleId = 0;
        switch (PlanViaConversion(item.via, run, &padStyleId)) {
            case ViaPlan::Leave: break;
            case ViaPlan::EndRun: return false;
            case ViaPlan::Convert: connect = ConvertVia(run, padStyleId); break;
        }
    }
    return !connect || Connect(run);
}

bool Program::IsPadCandidate(const ItemRecord& item) const {
    return Checked(view_, ControlId::chkPadsConnect) && item.type == ItemTypePad &&
           item.pad.netId == 0;
}

bool Program::IsViaCandidate(const ItemRecord& item) const {
    return Checked(view_, ControlId::chkConvertVias) && item.type == ItemTypeVia &&
           item.via.netId == 0;
}

bool Program::PadToConnect(const PadRecord& pad) const {
    if (Checked(view_, ControlId::chkAll)) {
        for (int32_t i = 0; i <= state_.LastPadStyleIndex; ++i)
            if (state_.PadStyles[i].id == pad.styleId) return state_.PadStyles[i].holeSize != 0;
        return false;
    }
    // Without a selected pad style no pad is of the chosen style.
    int32_t styleId = 0;
    return view_.SelectedEntryId(ControlId::cmbPads, &styleId) && styleId == pad.styleId;
}

Program::ViaPlan Program::PlanViaConversion(const ViaRecord& via, FreeItemRun& run,
                                            int32_t* padStyleId) {
    if (view_.Value(ControlId::opAuto0) == 1) {
        for (int32_t i = 0; i <= state_.LastViaStyleIndex; ++i)
            if (state_.ViaStyles[i].id == via.styleId) {
                if (state_.ViaStyles[i].holeSize == 0) return ViaPlan::Leave;
                break;
            }
        if (!FindMatchingPadStyle(via, run.matched)) return ViaPlan::Leave;
        *padStyleId = run.matched.id;
        return ViaPlan::Convert;
    }
    int32_t viaStyleId = 0;
    const bool padChosen = view_.SelectedEntryId(ControlId::cmbPadConvert, padStyleId);
    const bool viaChosen = view_.SelectedEntryId(ControlId::cmbViaConvert, &viaStyleId);
    if (!padChosen || !viaChosen) {
        view_.ShowMessage(kNoConversionChoice, MessageIcon::None);
        return ViaPlan::EndRun;
    }
    return viaStyleId == via.styleId ? ViaPlan::Convert : ViaPlan::Leave;
}

bool Program::ConvertVia(FreeItemRun& run, int32_t padStyleId) {
    ItemRecord& item = state_.CurrentItem;
    run.newPad.styleId = padStyleId;
    run.newPad.location = item.via.location;
    run.newPad.padPinInfo.unknown1[2] = 0;  // the word at byte 264
    if (Store(zel_.TPlacePad(&state_.Session, &run.newPad)) != StatusOk) {
        ReportFailure("Could not place the pad!");
        return false;
    }
    // A via left under the new pad is reported; the pad is connected all the same.
    if (Store(zel_.TDeleteVia(&state_.Session, &item.via)) != StatusOk)
        ReportFailure("Could not delete the via!");
    item.type = ItemTypePad;
    item.pad = run.newPad;
    return true;
}

bool Program::Connect(const FreeItemRun& run) {
    view_.SetValue(ControlId::progBar, static_cast<int>(int64_t{run.candidates} * 3 % 100));
    // The selection may have gone since the start (a text typed into the list).
    int32_t netId = 0;
    if (!NetChosen(&netId)) return false;
    if (Store(zel_.TAddNetNode(&state_.Session, netId, &state_.CurrentItem)) != StatusOk)
        view_.ShowMessage("Unable to modify pad: \rError is : " + StatusText(state_.LastStatus),
                          MessageIcon::None);
    return true;
}

}  // namespace ferlow
