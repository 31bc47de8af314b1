/*
 * Turns two snapshots of a design into lines a person reads: the counts of free pads and vias on
 * the multi layer, each item present in both whose net went from 0 to another, and each pad new in
 * after, shown as a conversion when some via in before sat at the same point. Style and net names
 * come from the model holding the item, with "style N" or "net N" when none is found.
 */
#include "testing/DesignChanges.h"

#include <sstream>

namespace zel::testing {
namespace {

using Kind = DesignItem::Kind;

const char* KindName(Kind kind) { return kind == Kind::Pad ? "pad" : "via"; }

std::string StyleName(const DesignModel& design, Kind kind, int32_t id) {
    const DesignStyle* style = design.FindStyle(kind, id);
    return style ? style->name : "style " + std::to_string(id);
}

std::string NetName(const DesignModel& design, int32_t id) {
    const DesignNet* net = design.FindNet(id);
    return net ? net->name : "net " + std::to_string(id);
}

const DesignItem* Find(const DesignModel& design, Kind kind, int32_t id) {
    for (const DesignItem& item : design.items)
        if (item.kind == kind && item.id == id) return &item;
    return nullptr;
}

// Free means on the multi layer with net 0; without a multi layer both counts are 0.
std::string FreeCounts(const DesignModel& design) {
    const DesignLayer* multi = design.MultiLayer();
    int pads = 0, vias = 0;
    for (const DesignItem& item : design.items)
        if (multi && item.layerId == multi->id && item.netId == 0)
            ++(item.kind == Kind::Pad ? pads : vias);
    return std::to_string(pads) + " free pads, " + std::to_string(vias) + " free vias";
}

}  // namespace

std::string Describe(const DesignItem& item) {
    std::ostringstream text;
    text << KindName(item.kind) << " " << item.id << " style " << item.styleId << " net "
         << item.netId << " at " << item.x << "," << item.y << " layer " << item.layerId;
    return text.str();
}

std::string DescribeChanges(const DesignModel& before, const DesignModel& after) {
    std::ostringstream out;
    out << "multi layer before: " << FreeCounts(before) << "\n";
    out << "multi layer after:  " << FreeCounts(after) << "\n";
    for (const DesignItem& item : after.items) {
        const auto at = [&](const DesignItem& other) {
            return std::to_string(other.x) + "," + std::to_string(other.y);
        };
        const DesignItem* old = Find(before, item.kind, item.id);
        // Items that moved, changed style, or changed from one non-zero net to another are not
        // reported.
        if (old && old->netId == 0 && item.netId != 0) {
            out << "connected: " << KindName(item.kind) << " " << item.id << " ("
                << StyleName(after, item.kind, item.styleId) << ") at " << at(item)
                << " to net " << NetName(after, item.netId) << "\n";
        } else if (!old && item.kind == Kind::Pad) {
            const DesignItem* via = nullptr;
            for (const DesignItem& gone : before.items)
                if (gone.kind == Kind::Via && gone.x == item.x && gone.y == item.y) via = &gone;
            out << (via ? "converted: via " + std::to_string(via->id) + " (" +
                              StyleName(before, Kind::Via, via->styleId) + ") became pad "
                        : "placed: pad ")
                << item.id << " (" << StyleName(after, Kind::Pad, item.styleId) << ") at "
                << at(item) << ", net "
                << (item.netId ? NetName(after, item.netId) : std::string("none"));
            // The conversion is inferred only from the position, so a via that is still in after
            // is flagged.
            if (via && Find(after, Kind::Via, via->id)) out << "; the via is still there";
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace zel::testing
