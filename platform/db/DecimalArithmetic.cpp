// Sums, differences, products and quotients of decimals, computed exactly on a wide integer
// and rounded once to what a decimal holds.
#include "platform/db/ComError.h"
#include "platform/db/Decimal.h"

#include <array>

namespace db {

namespace {

using u128 = unsigned __int128;
constexpr int kLimbs = 6; // 384 bits: a 96-bit mantissa times 10^56 and more

[[noreturn]] void Overflow() {
    throw ComError(DISP_E_OVERFLOW, QStringLiteral("数值超出小数类型的范围。"));
}

// An unsigned integer of kLimbs 64-bit limbs, lowest first.
struct Wide {
    std::array<std::uint64_t, kLimbs> limb{};

    static Wide Of(u128 v) {
        Wide w;
        w.limb[0] = std::uint64_t(v);
        w.limb[1] = std::uint64_t(v >> 64);
        return w;
    }
    bool FitsMantissa() const {
        for (int i = 2; i < kLimbs; ++i)
            if (limb[size_t(i)] != 0)
                return false;
        return limb[1] >> 32 == 0;
    }
    u128 Low() const { return (u128(limb[1]) << 64) | limb[0]; }
    bool IsZero() const {
        for (std::uint64_t l : limb)
            if (l != 0)
                return false;
        return true;
    }
    void MultiplySmall(std::uint64_t m) {
        u128 carry = 0;
        for (std::uint64_t& l : limb) {
            const u128 p = u128(l) * m + carry;
            l = std::uint64_t(p);
            carry = p >> 64;
        }
        if (carry != 0)
            Overflow();
    }
    void MultiplyPow10(int n) {
        for (; n >= 19; n -= 19)
            MultiplySmall(10000000000000000000ull);
        std::uint64_t p = 1;
        while (n-- > 0)
            p *= 10;
        MultiplySmall(p);
    }
    // Divides in place by d (not 0), giving the remainder.
    u128 DivideBy(u128 d) {
        Wide q;
        u128 r = 0;
        for (int bit = kLimbs * 64 - 1; bit >= 0; --bit) {
            r = (r << 1) | ((limb[size_t(bit / 64)] >> (bit % 64)) & 1);
            if (r >= d) {
                r -= d;
                q.limb[size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
            }
        }
        *this = q;
        return r;
    }
    void Add(const Wide& o) {
        u128 carry = 0;
        for (int i = 0; i < kLimbs; ++i) {
            const u128 s = u128(limb[size_t(i)]) + o.limb[size_t(i)] + carry;
            limb[size_t(i)] = std::uint64_t(s);
            carry = s >> 64;
        }
    }
    // this - o, where this >= o.
    void Subtract(const Wide& o) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < kLimbs; ++i) {
            const std::uint64_t a = limb[size_t(i)], b = o.limb[size_t(i)];
            const std::uint64_t d = a - b - borrow;
            borrow = (a < b || (a == b && borrow)) ? 1 : 0;
            limb[size_t(i)] = d;
        }
    }
    int Compare(const Wide& o) const {
        for (int i = kLimbs - 1; i >= 0; --i)
            if (limb[size_t(i)] != o.limb[size_t(i)])
                return limb[size_t(i)] < o.limb[size_t(i)] ? -1 : 1;
        return 0;
    }
};

u128 MantissaOf(const Decimal& d) {
    return (u128(d.Hi32()) << 64) | d.Lo64();
}

Wide Scaled(const Decimal& d, int toScale) {
    Wide w = Wide::Of(MantissaOf(d));
    w.MultiplyPow10(toScale - d.Scale());
    return w;
}

// m / 10^scale as a decimal: the largest scale (at most 28) at which it fits, rounded once.
Decimal Fitted(const Wide& m, int scale, bool negative) {
    for (int drop = std::max(0, scale - Decimal::MaxScale); drop <= scale; ++drop) {
        Wide q = m;
        if (drop > 0) {
            // Half away from zero: the first digit dropped decides.
            for (int left = drop - 1; left > 0;) {
                const int k = std::min(left, 19);
                std::uint64_t p = 1;
                for (int i = 0; i < k; ++i)
                    p *= 10;
                q.DivideBy(p);
                left -= k;
            }
            if (q.DivideBy(10) >= 5)
                q.Add(Wide::Of(1));
        }
        if (q.FitsMantissa()) {
            const u128 v = q.Low();
            return Decimal(std::uint32_t(v >> 64), std::uint64_t(v), scale - drop,
                           negative && v != 0);
        }
    }
    Overflow();
}

Decimal Sum(const Decimal& a, const Decimal& b, bool subtract) {
    const int scale = std::max(a.Scale(), b.Scale());
    Wide x = Scaled(a, scale);
    Wide y = Scaled(b, scale);
    const bool negA = a.IsNegative() && !a.IsZero();
    const bool negB = (b.IsNegative() != subtract) && !b.IsZero();
    if (negA == negB) {
        x.Add(y);
        return Fitted(x, scale, negA);
    }
    if (x.Compare(y) >= 0) {
        x.Subtract(y);
        return Fitted(x, scale, negA);
    }
    y.Subtract(x);
    return Fitted(y, scale, negB);
}

} // namespace

Decimal Decimal::Add(const Decimal& a, const Decimal& b) {
    return Sum(a, b, false);
}

Decimal Decimal::Subtract(const Decimal& a, const Decimal& b) {
    return Sum(a, b, true);
}

Decimal Decimal::Multiply(const Decimal& a, const Decimal& b) {
    Wide product = Wide::Of(MantissaOf(a));
    // b's 96 bits in two steps that each fit a limb.
    Wide high = product;
    high.MultiplySmall(std::uint64_t(MantissaOf(b) >> 48));
    high.MultiplySmall(std::uint64_t(1) << 48);
    product.MultiplySmall(std::uint64_t(MantissaOf(b) & ((std::uint64_t(1) << 48) - 1)));
    product.Add(high);
    return Fitted(product, a.Scale() + b.Scale(), a.IsNegative() != b.IsNegative());
}

Decimal Decimal::Divide(const Decimal& a, const Decimal& b) {
    const u128 divisor = MantissaOf(b);
    if (divisor == 0)
        throw ComError(DISP_E_DIVBYZERO, QStringLiteral("被零除。"));
    const bool negative = a.IsNegative() != b.IsNegative();
    std::optional<Decimal> best;
    for (int scale = std::max(a.Scale() - b.Scale(), 0); scale <= MaxScale; ++scale) {
        // The quotient's mantissa at this scale: a * 10^(scale + scale of b - scale of a) / b.
        Wide q = Wide::Of(MantissaOf(a));
        q.MultiplyPow10(scale + b.Scale() - a.Scale());
        const u128 remainder = q.DivideBy(divisor);
        if (remainder * 2 >= divisor)
            q.Add(Wide::Of(1));
        if (!q.FitsMantissa())
            break;
        const u128 v = q.Low();
        best = Decimal(std::uint32_t(v >> 64), std::uint64_t(v), scale, negative && v != 0);
        if (remainder == 0)
            break;
    }
    if (!best)
        Overflow();
    return *best;
}

} // namespace db
