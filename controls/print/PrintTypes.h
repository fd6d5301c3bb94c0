#pragma once
// Basic values of the print engine: rectangles with the Windows meaning (right and bottom lie
// outside), the text format flags of DrawText, and the one rounding rule every conversion uses.
#include <cstdint>

namespace VQPrint {

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const RECT&) const = default;
};

using BYTE = std::uint8_t;

// DrawText format flags, with their Windows values.
constexpr unsigned DT_TOP = 0x00;
constexpr unsigned DT_LEFT = 0x00;
constexpr unsigned DT_CENTER = 0x01;
constexpr unsigned DT_RIGHT = 0x02;
constexpr unsigned DT_VCENTER = 0x04;
constexpr unsigned DT_BOTTOM = 0x08;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;

// Rounding half away from zero, decided on the first decimal alone: 2.5 -> 3, 2.45 -> 2.
inline int Round(double x) {
    const int t = static_cast<int>(x);
    const int d = static_cast<int>(static_cast<long long>(x * 10.0) % 10);
    if (x > 0 && d >= 5)
        return t + 1;
    if (x <= 0 && d <= -5)
        return t - 1;
    return t;
}

} // namespace VQPrint
