#include "sketchpad/legacy/SkRounding.h"

#include <algorithm>
#include <climits>
#include <cmath>

int SkRound(double v) {
    if (!std::isfinite(v))
        return 0;
    // fmod keeps the sign of the dividend, so a negative value never rounds up.
    const double r = std::trunc(v) + (std::fmod(std::trunc(v * 10), 10.0) >= 5 ? 1 : 0);
    return static_cast<int>(std::clamp(r, double(INT_MIN), double(INT_MAX)));
}
