#include "ferlow/PadStyleMatching.h"

#include <cmath>
#include <cstdlib>

#include "ferlow/Ferlow.h"

namespace ferlow {

bool WithinTolerance(int16_t tolerance, int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    if (sum == 0) return true;
    const int64_t difference = std::llabs(int64_t{a} - b);
    const double measure =
        static_cast<double>(difference) / static_cast<double>(std::llabs(sum)) * 50.0;
    // The default rounding mode rounds a half to the even neighbour.
    return std::nearbyint(measure) <= tolerance;
}

namespace {

// Words of a shape record that the matching compares.
// Word 3, and words 5 to 8 as dimensions 0 to 3.
int32_t Property(const PadViaShapeRecord& shape) { return shape.shapeProperty; }
int32_t Dimension(const PadViaShapeRecord& shape, int k) { return shape.dimensions[k]; }

// Word 6, word 5 and word 3 agree on a style's two layers.
bool SameOnBothLayers(const PadViaShapeRecord& first, const PadViaShapeRecord& second) {
    return Dimension(first, 1) == Dimension(second, 1) &&
           Dimension(first, 0) == Dimension(second, 0) && Property(first) == Property(second);
}

}  // namespace

bool Program::FindMatchingPadStyle(const ViaRecord& via, PadViaStyleRecord& matched) {
    const PadViaStyleRecord* viaStyle = nullptr;
    for (int32_t i = 0; i <= state_.LastViaStyleIndex && !viaStyle; ++i)
        if (state_.ViaStyles[i].id == via.styleId) viaStyle = &state_.ViaStyles[i];
    if (!viaStyle) return false;
    const PadViaStyleRecord& v = *viaStyle;

    // Each slider is read at the test that uses it.
    auto tolerance = [this](ControlId slider) {
        return static_cast<int16_t>(view_.Value(slider));
    };
    PadViaShapeRecord ps1{}, ps2{}, vs1{}, vs2{};
    // A shape the host does not deliver fails the trial: comparing what an earlier trial left
    // in the record could pass a style that does not match.
    auto padShape = [this](const PadViaStyleRecord& style, int32_t layer,
                           PadViaShapeRecord& shape) {
        return Store(zel_.TGetPadShapeByLayer(&state_.Session, style.id, layer, &shape)) == 0;
    };
    auto viaShape = [this](const PadViaStyleRecord& style, int32_t layer,
                           PadViaShapeRecord& shape) {
        return Store(zel_.TGetViaShapeByLayer(&state_.Session, style.id, layer, &shape)) == 0;
    };

    for (int32_t i = 0; i <= state_.LastPadStyleIndex; ++i) {
        const PadViaStyleRecord& p = state_.PadStyles[i];
        if (!WithinTolerance(tolerance(ControlId::slideHole), v.holeSize, p.holeSize)) continue;
        if (v.secondLayerId != p.secondLayerId || v.firstLayerId != p.firstLayerId) continue;
        if (v.properties[0] != p.properties[0] || v.properties[1] != p.properties[1] ||
            v.properties[2] != p.properties[2])
            continue;
        if (!padShape(p, p.firstLayerId, ps1) || !padShape(p, p.secondLayerId, ps2)) continue;
        if (!SameOnBothLayers(ps1, ps2)) continue;
        if (!viaShape(v, v.firstLayerId, vs1) || !viaShape(v, v.secondLayerId, vs2)) continue;
        if (!SameOnBothLayers(vs1, vs2)) continue;
        auto dimensionAgrees = [&](int k) {
            return WithinTolerance(tolerance(ControlId::slidePad), Dimension(ps1, k),
                                   Dimension(vs1, k));
        };
        if (!dimensionAgrees(1)) continue;
        if (view_.Value(ControlId::slidePad) < 5 && Property(ps1) != Property(vs1)) continue;
        if (!dimensionAgrees(0) || !dimensionAgrees(3) || !dimensionAgrees(2)) continue;
        matched = p;
        return true;
    }
    return false;
}

}  // namespace ferlow
