/*
 * Computes easing curves and converts between curve types and their content names. Evaluate
 * settles the two ends first and then picks a formula by type, with the power and bounce families
 * going through shared helpers. The in-out curves squeeze two half-size pieces together that meet
 * at 0.5. Name lookup in both directions and the EnumNames list read one table whose index is the
 * enum value, so a new curve needs an enum entry, a name at the same position and a case in
 * Evaluate.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// Indexed by EaseType; keep in the enum's order.
constexpr const char* NAMES[] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
// Checks the number of names only; two swapped entries would compile and give curves each other's
// names.
static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == static_cast<size_t>(EaseType::Count));

// Four parabolas, each reaching 1 where it meets the next. This works because N equals D squared
// (2.75 * 2.75 = 7.5625): at t = 1/D the first gives 1, and the second gives 0.25 + 0.75 = 1.
// Changing one constant alone makes the curve jump.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) {
        return N * t * t;
    }
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// In, out and in-out forms of the power curves t^n.
float InPow(float t, float n) {
    return std::pow(t, n);
}
float OutPow(float t, float n) {
    return 1.0f - std::pow(1.0f - t, n);
}
float InOutPow(float t, float n) {
    // Both halves give 0.5 at t = 0.5 for any n. The base -2t + 2 stays positive for t below 1, as
    // pow needs with a fractional exponent.
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n) : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

} // namespace

float Ease::Evaluate(EaseType type, float t) {
    // Endpoints are exact by construction: a finished tween lands on its target value, whatever
    // rounding the curve's formula has at 1.
    if (!(t > 0.0f)) {
        // The negated comparison also catches NaN, which therefore gives 0.
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float C1 = BACK_OVERSHOOT;
    constexpr float C2 = C1 * 1.525f;
    constexpr float C3 = C1 + 1.0f;
    // Sets the elastic period to 0.3 of the tween. The 10.75 and 0.75 offsets below put the sine
    // at a peak or trough at the end where the curve must meet 1 or 0.
    constexpr float C4 = 2.0f * PI / 3.0f;
    // With the 11.125 offset, the sine is -1 at t = 0.5, so both halves of InOutElastic meet at
    // 0.5.
    constexpr float C5 = 2.0f * PI / 4.5f;
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::InSine:
        return 1.0f - std::cos(t * PI / 2.0f);
    case EaseType::OutSine:
        return std::sin(t * PI / 2.0f);
    case EaseType::InOutSine:
        return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case EaseType::InQuad:
        return InPow(t, 2.0f);
    case EaseType::OutQuad:
        return OutPow(t, 2.0f);
    case EaseType::InOutQuad:
        return InOutPow(t, 2.0f);
    case EaseType::InCubic:
        return InPow(t, 3.0f);
    case EaseType::OutCubic:
        return OutPow(t, 3.0f);
    case EaseType::InOutCubic:
        return InOutPow(t, 3.0f);
    case EaseType::InQuart:
        return InPow(t, 4.0f);
    case EaseType::OutQuart:
        return OutPow(t, 4.0f);
    case EaseType::InOutQuart:
        return InOutPow(t, 4.0f);
    case EaseType::InQuint:
        return InPow(t, 5.0f);
    case EaseType::OutQuint:
        return OutPow(t, 5.0f);
    case EaseType::InOutQuint:
        return InOutPow(t, 5.0f);
    case EaseType::InExpo:
        // The formula alone starts at 2^-10, about 0.001, not at 0; the check for t at 0 above
        // covers that.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case EaseType::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case EaseType::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EaseType::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case EaseType::InBack:
        // C3 - C1 is 1, so the curve ends at 1. It first dips below 0: t = 0.5 gives about -0.088.
        return C3 * t * t * t - C1 * t * t;
    case EaseType::OutBack: {
        // Measured back from the end, u runs from -1 to 0, which makes this InBack turned around:
        // t = 0.5 gives about 1.088.
        const float u = t - 1.0f;
        return 1.0f + C3 * u * u * u + C1 * u * u;
    }
    case EaseType::InOutBack: {
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((C2 + 1.0f) * u - C2) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((C2 + 1.0f) * u + C2) + 2.0f) / 2.0f;
    }
    case EaseType::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * C4);
    case EaseType::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * C4) + 1.0f;
    case EaseType::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * C5)) / 2.0f
                        : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * C5) / 2.0f + 1.0f;
    case EaseType::InBounce:
        // The bounce played backwards and upside down; InOutBounce joins this form and the plain
        // one at half size.
        return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce:
        return OutBounce(t);
    case EaseType::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case EaseType::Count:
        break;
    }
    // Reached for Count and for values outside the enum, which play as linear.
    return t;
}

// Matches the whole name with exact case, so "outback" is not found.
bool Ease::FromName(std::string_view name, EaseType& out) {
    for (size_t i = 0; i < static_cast<size_t>(EaseType::Count); ++i) {
        if (name == NAMES[i]) {
            out = static_cast<EaseType>(i);
            return true;
        }
    }
    return false;
}

const char* Ease::Name(EaseType type) {
    // A negative value becomes a huge index here, so the single upper bound check covers it too.
    const auto index = static_cast<size_t>(type);
    return index < static_cast<size_t>(EaseType::Count) ? NAMES[index] : NAMES[0];
}

// Count is left out. The name pointers refer to the static table, so they outlive the returned
// vector.
std::vector<std::pair<const char*, EaseType>> EnumNames<EaseType>::Get() {
    std::vector<std::pair<const char*, EaseType>> names;
    for (size_t i = 0; i < static_cast<size_t>(EaseType::Count); ++i) {
        names.emplace_back(NAMES[i], static_cast<EaseType>(i));
    }
    return names;
}

} // namespace engine
