#pragma once
// The pictures the estate map ships with, drawn by our code: a 48 x 48 building on white, the
// light box with a blue frame (hover) and the darker blue box (pressed), both 220 x 65.
#include "foundation/domainctrl/DibSection.h"

namespace derur {

DibSection BuildingIcon();
DibSection HoverBox();
DibSection PressedBox();

} // namespace derur
