// What a run changed in a design: the free pads and vias of the multi layer before and after,
// the pads connected to a net and the vias turned into pads.
#pragma once

#include <string>

#include "testing/DesignModel.h"

namespace zel::testing {

// One item on a line: "pad 1 style 0 net 3 at 1000,1000 layer 3".
std::string Describe(const DesignItem& item);

// The changes from `before` to `after`, one line each, for a person to read.
std::string DescribeChanges(const DesignModel& before, const DesignModel& after);

}  // namespace zel::testing
