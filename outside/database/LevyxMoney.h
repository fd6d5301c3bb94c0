#pragma once
// Money columns of the charge tables: DECIMAL(18,2), never negative.
namespace levyx {
inline constexpr int MoneyPrecision = 18;
inline constexpr int MoneyScale = 2;
} // namespace levyx
