#pragma once
// Integer arithmetic on values read from the profile, which may hold any 32-bit int (a
// damaged or edited store): a result that would leave the int range stops at its end
// instead of overflowing. Results inside the range are the plain ones.
#include <algorithm>
#include <climits>
#include <cmath>

// a + b, held to [INT_MIN, INT_MAX].
inline int SaturatingAdd(int a, int b) {
    return (int)std::clamp((long long)a + b, (long long)INT_MIN, (long long)INT_MAX);
}

// a * b, held to [INT_MIN, INT_MAX].
inline int SaturatingMul(int a, int b) {
    return (int)std::clamp((long long)a * b, (long long)INT_MIN, (long long)INT_MAX);
}

// v truncated toward zero like (int)v, held to the int range; NaN gives 0.
inline int SaturatingToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.f) return INT_MAX;
    if (v <= -2147483648.f) return INT_MIN;
    return (int)v;
}
