// The tolerance test of the via conversion: two sizes agree when their difference, relative to
// their sum and scaled to the sliders' range of 0 to 50, is at most the tolerance.
#pragma once

#include <cstdint>

namespace ferlow {

// Rounds the measure half to even (12.5 gives 12, 37.5 gives 38). Two sizes whose sum is 0
// always agree. Computed in 64 bits, so no pair of int32 sizes overflows; a negative sum
// counts by its magnitude, so the measure is never negative.
bool WithinTolerance(int16_t tolerance, int32_t a, int32_t b);

}  // namespace ferlow
