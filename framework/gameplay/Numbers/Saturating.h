#pragma once
// Conversions and sums of the progression counters that stop at the ends of their integer type instead
// of wrapping round: a price past the 64-bit range, an offline amount past 32 bits and experience totals
// all read as the largest value, never as a negative one. Not-a-number converts to 0.

#include <cmath>
#include <cstdint>
#include <limits>

namespace ZBGameplay::Saturating {

// Truncates toward zero, clamped to [min, max] of the 64-bit range.
inline int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exact in a double; anything at or past it does not fit.
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

// Rounds to the nearest whole number, ties to even (2.5 → 2, 3.5 → 4), clamped to the 64-bit range.
inline int64_t RoundHalfEvenToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = value - std::floor(value) == 0.5
                               ? (std::fmod(std::floor(value), 2.0) == 0.0 ? std::floor(value) : std::ceil(value))
                               : std::round(value);
    return TruncateToInt64(rounded);
}

inline int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

inline int32_t Add(int32_t a, int32_t b) {
    return ClampToInt32(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

inline int64_t Add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}

inline int64_t Multiply(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return product;
}

} // namespace ZBGameplay::Saturating
