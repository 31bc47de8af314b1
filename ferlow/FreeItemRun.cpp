#include "ferlow/Ferlow.h"

namespace ferlow {

// The run over the items of the multi layer. Not built yet: Go does nothing so far.
void Program::ProcessFreeItems() {}

}  // namespace ferlow
