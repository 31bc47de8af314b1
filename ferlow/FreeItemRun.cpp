// The run that the Go button starts: it walks the items of the multi layer, connects the free
// pads to the chosen net and turns free vias into pads, which it connects too.
#include <cstdint>

#include "ferlow/Ferlow.h"
#include "ferlow/StatusText.h"

namespace ferlow {
namespace {

constexpr int32_t kEndOfItems = 32163;  // "No More Items"

bool Checked(const MainView& view, ControlId box) { return view.Value(box) == kChecked; }

const char kNoNet[] = "Must select a net!";
const char kNoConversionChoice[] =
    "No via or pad selected to convert from or to. Please select some!";

}  // namespace

void Program::ProcessFreeItems() {
    int32_t items = 0;
    int32_t candidates = 0;
    LayerRecord layer{};
    PadRecord newPad{};  // kept for the whole run: each placement's reply fills it
    PadViaStyleRecord matched{};
    ItemRecord& item = state_.CurrentItem;
    int32_t netId = 0;

    view_.SetValue(ControlId::progBar, 0);
    Store(zel_.TGetFirstLayer(&state_.Session, &layer));
    if (!view_.SelectedEntryId(ControlId::cmbNets, &netId)) {
        view_.ShowMessage(kNoNet, MessageIcon::None);
        return;
    }
    if (FindMultiLayerFrom(layer)) {
        Store(zel_.TGetFirstLayerItem(&state_.Session, layer.id, &item));
        while (state_.LastStatus == 0) {
            view_.SetText(ControlId::lblItems, Str(++items));
            bool connect = false;
            if (Checked(view_, ControlId::chkPadsConnect) && item.type == ItemTypePad &&
                item.pad.netId == 0) {
                ++candidates;
                if (Checked(view_, ControlId::chkAll)) {
                    for (int32_t i = 0; i <= state_.LastPadStyleIndex; ++i)
                        if (state_.PadStyles[i].id == item.pad.styleId) {
                            connect = state_.PadStyles[i].holeSize != 0;
                            break;
                        }
                } else {
                    // Without a selected pad style no pad is of the chosen style.
                    int32_t styleId = 0;
                    connect = view_.SelectedEntryId(ControlId::cmbPads, &styleId) &&
                              styleId == item.pad.styleId;
                }
            } else if (Checked(view_, ControlId::chkConvertVias) && item.type == ItemTypeVia &&
                       item.via.netId == 0) {
                ++candidates;
                bool convert = false;
                int32_t padStyleId = 0;
                if (view_.Value(ControlId::opAuto0) == 1) {
                    const PadViaStyleRecord* style = nullptr;
                    for (int32_t i = 0; i <= state_.LastViaStyleIndex && !style; ++i)
                        if (state_.ViaStyles[i].id == item.via.styleId)
                            style = &state_.ViaStyles[i];
                    if ((!style || style->holeSize != 0) &&
                        FindMatchingPadStyle(item.via, matched)) {
                        convert = true;
                        padStyleId = matched.id;
                    }
                } else {
                    int32_t viaStyleId = 0;
                    const bool padChosen =
                        view_.SelectedEntryId(ControlId::cmbPadConvert, &padStyleId);
                    const bool viaChosen =
                        view_.SelectedEntryId(ControlId::cmbViaConvert, &viaStyleId);
                    if (!padChosen || !viaChosen) {
                        view_.ShowMessage(kNoConversionChoice, MessageIcon::None);
                        return;
                    }
                    convert = viaStyleId == item.via.styleId;
                }
                if (convert) {
                    newPad.styleId = padStyleId;
                    newPad.location = item.via.location;
                    newPad.padPinInfo.unknown1[2] = 0;  // the word at byte 264
                    if (Store(zel_.TPlacePad(&state_.Session, &newPad)) != 0) {
                        view_.ShowMessage("Could not place the pad!\rError " +
                                              StatusText(state_.LastStatus),
                                          MessageIcon::None);
                    } else {
                        // A via left under the new pad is reported; the pad is connected all
                        // the same.
                        if (Store(zel_.TDeleteVia(&state_.Session, &item.via)) != 0)
                            view_.ShowMessage("Could not delete the via!\rError " +
                                                  StatusText(state_.LastStatus),
                                              MessageIcon::None);
                        item.type = ItemTypePad;
                        item.pad = newPad;
                        connect = true;
                    }
                }
            }
            if (connect) {
                view_.SetValue(ControlId::progBar,
                               static_cast<int>(int64_t{candidates} * 3 % 100));
                // The selection may have gone since the start (a text typed into the list).
                if (!view_.SelectedEntryId(ControlId::cmbNets, &netId)) {
                    view_.ShowMessage(kNoNet, MessageIcon::None);
                    return;
                }
                if (Store(zel_.TAddNetNode(&state_.Session, netId, &item)) != 0)
                    view_.ShowMessage("Unable to modify pad: \rError is : " +
                                          StatusText(state_.LastStatus),
                                      MessageIcon::None);
            }
            Store(zel_.TGetNextLayerItem(&state_.Session, &item));
        }
        // A walk cut short (a lost session, a refused request) must not look finished.
        if (state_.LastStatus != kEndOfItems)
            view_.ShowMessage("Could not read the items of the multi layer!\rError " +
                                  StatusText(state_.LastStatus),
                              MessageIcon::None);
    }
    view_.SetValue(ControlId::progBar, 100);
}

}  // namespace ferlow
