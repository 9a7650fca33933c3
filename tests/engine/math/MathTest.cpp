/*
 * Pins down the numeric conventions of the math library: scalar helpers, damping, vectors,
 * quaternions and color text. Most of the tests run a table of inputs with hand-computed results,
 * and failures name the offending value or case. Rotations are checked by what they do to known
 * vectors or by comparing quaternions without regard to sign, because one rotation has two
 * quaternion forms. The conventions fixed here are left-handed axes, angles in degrees and Euler
 * turns applied in z, x, y order. Changing one of them breaks several tests at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Absolute tolerance, not relative. Checks with more accumulated error, such as the Euler round
// trip, pass a wider one.
constexpr float EPS = 1e-4f;

// Compares per component, but prints the whole vector on a failure so that one message shows the
// full result.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = EPS) {
    EXPECT_NEAR(actual.x, expected.x, eps) << engine::Vector3ToString(actual);
    EXPECT_NEAR(actual.y, expected.y, eps) << engine::Vector3ToString(actual);
    EXPECT_NEAR(actual.z, expected.z, eps) << engine::Vector3ToString(actual);
}

// Same rotation, either sign.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between the
    // rotations. A slack of 1e-5 therefore lets through a difference of about half a degree, which
    // is coarser than EPS suggests.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

}  // namespace

// Ties go to the even neighbor, so 2.5 gives 2 while 3.5 gives 4, and the rule is the same for
// negative values. Inputs beyond the int range stop at its ends and NaN gives 0; a plain cast
// would be undefined behavior for both.
TEST(EngineMath, RoundToIntBreaksTiesToEvenAndSaturates) {
    struct Case {
        float value;
        int expected;
    };
    const std::vector<Case> cases = {
        {2.5f, 2},   {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4},  {0.5f, 0},  {1.5f, 2},
        {-0.5f, 0},  {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {0.0f, 0},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
    // Floor goes down rather than towards zero: -0.5 gives -1, where a cast to int would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
    EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
}

TEST(EngineMath, ScalarHelpersFollowTheUsualMeanings) {
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    // The wrapping rows are worth tracing. Repeat(-1, 3) lands in [0, 3) at 2. PingPong(4, 3) is 1
    // past the peak at 3 and so falls back to 2, while 7 is one full cycle of 6 plus 1.
    // DeltaAngle(10, 350) is 340, which wraps to the shorter -20, and 725 is two full turns plus
    // 5. InverseLerp with equal ends has no range to divide by and gives 0.
    const std::vector<Case> cases = {
        {"Clamp below", Mathf::Clamp(-1.0f, 0.0f, 2.0f), 0.0f},
        {"Clamp01 above", Mathf::Clamp01(1.5f), 1.0f},
        {"Lerp clamps t", Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp clamps", Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f},
        {"InverseLerp equal ends", Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
        {"MoveTowards steps", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards steps down", Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"MoveTowards lands", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"Repeat positive", Mathf::Repeat(7.0f, 3.0f), 1.0f},
        {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong rising", Mathf::PingPong(1.0f, 3.0f), 1.0f},
        {"PingPong falling", Mathf::PingPong(4.0f, 3.0f), 2.0f},
        {"PingPong second rise", Mathf::PingPong(7.0f, 3.0f), 1.0f},
        {"Sign zero", Mathf::Sign(0.0f), 1.0f},
        {"Sign negative", Mathf::Sign(-0.1f), -1.0f},
        {"DeltaAngle across zero", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle back", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0.0f, 180.0f), 180.0f},
        {"DeltaAngle many turns", Mathf::DeltaAngle(0.0f, 725.0f), 5.0f},
        {"Deg2Rad", 180.0f * Mathf::Deg2Rad, 3.14159265f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
    }
    // The first pair differs by a single float step, as 1 + 1e-7 rounds to the next float above 1.
    // Near zero the allowance is small enough that 1e-6 still counts as different.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(EngineMath, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start;
        float target;
        float smoothTime;
        float maxSpeed;
    };
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 0.3f, Mathf::Infinity},
        {5.0f, -2.0f, 0.1f, Mathf::Infinity},
        {0.0f, 10.0f, 0.5f, 4.0f},
        {1.0f, 1.0f, 0.2f, Mathf::Infinity},
    };
    // At 60 steps a second, the 600 steps below simulate ten seconds. The speed-limited case needs
    // at least 2.5 of them to cover 10 units at 4 units a second.
    const float dt = 1.0f / 60.0f;
    for (const auto& c : cases) {
        float value = c.start;
        float velocity = 0.0f;
        // Multiplying by this sign lets the same two inequalities cover rising and falling cases.
        // When start equals target, Sign(0) is 1, so the factor never becomes zero and the checks
        // keep their force.
        const float direction = Mathf::Sign(c.target - c.start);
        for (int i = 0; i < 600; ++i) {
            const float previous = value;
            // The velocity is passed by reference and carries the motion from one step to the
            // next. It has to persist across the loop and must not be reset per call.
            value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, dt, c.maxSpeed);
            ASSERT_FALSE(std::isnan(value));
            // Never past the target, never moving away from it.
            EXPECT_LE((value - c.target) * direction, 1e-5f) << "step " << i;
            EXPECT_GE((value - previous) * direction, -1e-5f) << "step " << i;
            // Comparing with Infinity skips the unlimited cases. For a limit of 4 the largest step
            // is 4 / 60, about 0.067, with one percent of slack for rounding.
            if (c.maxSpeed < Mathf::Infinity) {
                EXPECT_LE(std::fabs(value - previous), c.maxSpeed * dt * 1.01f) << "step " << i;
            }
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
    // No time passing changes nothing and keeps the velocity finite.
    float velocity = 2.0f;
    // With zero delta time a division by it would give NaN or infinity, so both the value and the
    // velocity must come back exactly as they went in.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);

    Vector3 v(0.0f);
    Vector3 p(0.0f);
    for (int i = 0; i < 600; ++i) {
        // The vector overload is run without a speed limit. Its components move by different
        // amounts and signs, yet must settle on the same target point.
        p = engine::SmoothDamp(p, Vector3(3.0f, 0.0f, -4.0f), v, 0.25f, dt);
    }
    ExpectNear(p, Vector3(3.0f, 0.0f, -4.0f), 1e-3f);
}

TEST(EngineMath, VectorHelpers) {
    // Vectors too short to have a dependable direction normalize to zero instead of being scaled
    // up, and a length of 1e-6 already counts as too short. Callers can therefore get a zero
    // vector back and cannot assume unit length.
    ExpectNear(engine::Normalize(Vector3(0.0f)), Vector3(0.0f));
    ExpectNear(engine::Normalize(Vector3(1e-6f, 0.0f, 0.0f)), Vector3(0.0f));
    ExpectNear(engine::Normalize(Vector3(0.0f, 3.0f, 4.0f)), Vector3(0.0f, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(engine::Distance(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 5.0f, 7.0f)), 5.0f);
    EXPECT_FLOAT_EQ(engine::Distance(engine::Vector2(0.0f, 0.0f), engine::Vector2(3.0f, 4.0f)), 5.0f);

    EXPECT_NEAR(engine::Angle(engine::VECTOR3_RIGHT, engine::VECTOR3_UP), 90.0f, EPS);
    EXPECT_NEAR(engine::Angle(Vector3(1.0f, 1.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)), 45.0f, EPS);
    EXPECT_NEAR(engine::Angle(engine::VECTOR3_FORWARD, -engine::VECTOR3_FORWARD), 180.0f, EPS);
    // A zero vector has no direction, so the angle is defined as 0 instead of the NaN that
    // dividing by its length would give.
    EXPECT_EQ(engine::Angle(Vector3(0.0f), engine::VECTOR3_UP), 0.0f);
    // Left-handed: turning forward toward right is a positive turn about up.
    EXPECT_NEAR(engine::SignedAngle(engine::VECTOR3_FORWARD, engine::VECTOR3_RIGHT, engine::VECTOR3_UP), 90.0f, EPS);
    EXPECT_NEAR(engine::SignedAngle(engine::VECTOR3_RIGHT, engine::VECTOR3_FORWARD, engine::VECTOR3_UP), -90.0f, EPS);

    // The normal need not have unit length: (0, 2, 0) removes just the y part. A zero normal
    // describes no plane and leaves the vector unchanged.
    ExpectNear(engine::ProjectOnPlane(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 2.0f, 0.0f)), Vector3(1.0f, 0.0f, 3.0f));
    ExpectNear(engine::ProjectOnPlane(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f)), Vector3(1.0f, 2.0f, 3.0f));

    const Vector3 target(10.0f, 0.0f, 0.0f);
    ExpectNear(engine::MoveTowards(Vector3(0.0f), target, 4.0f), Vector3(4.0f, 0.0f, 0.0f));
    // One unit remains and the step is four, so the result must be the target itself. The exact
    // comparison matters to callers that test for arrival with ==.
    EXPECT_EQ(engine::MoveTowards(Vector3(9.0f, 0.0f, 0.0f), target, 4.0f), target);
    ExpectNear(engine::Lerp(Vector3(0.0f), target, 2.0f), target);
    ExpectNear(engine::LerpUnclamped(Vector3(0.0f), target, 2.0f), Vector3(20.0f, 0.0f, 0.0f));
}

TEST(EngineMath, Vector3ToStringUsesTwoDecimals) {
    struct Case {
        Vector3 value;
        const char* expected;
    };
    // 0.125 and -0.375 are exact in binary, so they are true ties and go to the even digit, giving
    // 0.12 and -0.38. A tiny negative such as -0.001 must print without a minus sign, where printf
    // alone would write -0.00.
    const std::vector<Case> cases = {
        {{1.0f, 2.5f, -3.0f}, "(1.00, 2.50, -3.00)"},
        {{0.0f, 0.0f, 0.0f}, "(0.00, 0.00, 0.00)"},
        {{0.125f, -0.001f, 1234.5678f}, "(0.12, 0.00, 1234.57)"},
        {{-0.375f, 10.999f, 0.0051f}, "(-0.38, 11.00, 0.01)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Vector3ToString(c.value), c.expected);
    }
    EXPECT_EQ(engine::Vector2ToString(engine::Vector2(1.0f, -0.5f)), "(1.00, -0.50)");
}

TEST(EngineMath, LookRotationPointsForwardAlongTheDirection) {
    const std::vector<Vector3> directions = {
        {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f},
        {-3.0f, 0.5f, 2.0f}, {0.2f, -5.0f, 0.1f}, {0.0f, 1.0f, 0.0f}, {0.0f, -2.0f, 0.0f},
    };
    // The directions have various lengths, so the resulting forward is compared with the
    // normalized input. The two vertical ones are parallel to the default up and leave the roll
    // open, which is why the checks on right and up skip them.
    for (const Vector3& f : directions) {
        const Quaternion q = engine::LookRotation(f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectNear(engine::Forward(q), engine::Normalize(f));
        // Right stays horizontal and up leans toward world up whenever forward is not vertical.
        if (std::fabs(engine::Normalize(f).y) < 0.99f) {
            EXPECT_NEAR(engine::Right(q).y, 0.0f, EPS);
            EXPECT_GT(engine::Up(q).y, 0.0f);
        }
    }
    ExpectSameRotation(engine::LookRotation(engine::VECTOR3_FORWARD), engine::QuaternionIdentity());
    ExpectSameRotation(engine::LookRotation(engine::VECTOR3_RIGHT), engine::Euler(0.0f, 90.0f, 0.0f));
    // A zero direction falls back to identity, so a caller looking at its own position gets a
    // valid rotation.
    ExpectSameRotation(engine::LookRotation(Vector3(0.0f)), engine::QuaternionIdentity());
    // A custom up rolls the rotation: looking forward with up = right puts our up on world right.
    ExpectNear(engine::Up(engine::LookRotation(engine::VECTOR3_FORWARD, engine::VECTOR3_RIGHT)), engine::VECTOR3_RIGHT);
    // The inverse direction: LookRotation(Forward(q), Up(q)) gives q back.
    for (const Vector3& e : std::vector<Vector3>{{10.0f, 20.0f, 30.0f}, {-40.0f, 200.0f, 5.0f}, {80.0f, 0.0f, 90.0f}}) {
        const Quaternion q = engine::Euler(e);
        ExpectSameRotation(engine::LookRotation(engine::Forward(q), engine::Up(q)), q);
    }
}

TEST(EngineMath, EulerTurnsAboutZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The last three rows fix the order, as single-axis turns would pass in any order. For (90, 0,
    // 90) the z turn takes right to up, then the x turn takes up to forward. For (90, 90, 0) the x
    // turn leaves right alone and the y turn takes it to backward; with y first, it would end at
    // up.
    const std::vector<Case> cases = {
        {{0.0f, 90.0f, 0.0f}, engine::VECTOR3_FORWARD, engine::VECTOR3_RIGHT},
        {{90.0f, 0.0f, 0.0f}, engine::VECTOR3_FORWARD, -engine::VECTOR3_UP},  // pitching down
        {{0.0f, 0.0f, 90.0f}, engine::VECTOR3_RIGHT, engine::VECTOR3_UP},
        {{90.0f, 90.0f, 0.0f}, engine::VECTOR3_RIGHT, -engine::VECTOR3_FORWARD},
        {{0.0f, 90.0f, 90.0f}, engine::VECTOR3_RIGHT, engine::VECTOR3_UP},
        {{90.0f, 0.0f, 90.0f}, engine::VECTOR3_RIGHT, engine::VECTOR3_FORWARD},
    };
    for (const auto& c : cases) {
        ExpectNear(engine::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(EngineMath, EulerAnglesRoundTrip) {
    // Each x here lies below 90 or above 270, and each angle is within [0, 360). Only such triples
    // come back unchanged, so these can be compared number by number.
    const std::vector<Vector3> angles = {
        {0.0f, 0.0f, 0.0f},   {10.0f, 20.0f, 30.0f},  {0.0f, 90.0f, 0.0f},   {45.0f, 0.0f, 0.0f},
        {350.0f, 185.0f, 10.0f}, {80.0f, 300.0f, 200.0f}, {275.0f, 1.0f, 359.0f},
    };
    for (const Vector3& a : angles) {
        ExpectNear(engine::EulerAngles(engine::Euler(a)), a, 2e-3f);
    }
    // Angles outside [0, 360) come back wrapped; gimbal-locked rotations still rebuild the same rotation.
    ExpectNear(engine::EulerAngles(engine::Euler(-10.0f, 370.0f, -90.0f)), Vector3(350.0f, 10.0f, 270.0f), 2e-3f);
    // These triples have other spellings, so the angles themselves are not compared. With x at 90
    // or 270, the y and z turns share an axis and only their combination is fixed. An x of 120
    // equals 60 with y and z each turned by 180. The rotation rebuilt from the angles is what must
    // match.
    const std::vector<Vector3> locked = {{90.0f, 30.0f, 40.0f}, {270.0f, 10.0f, 0.0f}, {120.0f, 10.0f, 20.0f}};
    for (const Vector3& a : locked) {
        const Quaternion q = engine::Euler(a);
        const Vector3 back = engine::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectSameRotation(engine::Euler(back), q);
    }
}

TEST(EngineMath, QuaternionInterpolation) {
    const Quaternion a = engine::QuaternionIdentity();
    const Quaternion b = engine::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_NEAR(engine::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(engine::Angle(engine::Slerp(a, b, 0.5f), a), 45.0f, 1e-3f);
    // Slerp clamps t, so 2 ends at b, while SlerpUnclamped at 1.5 carries on past 90 to 135
    // degrees.
    ExpectSameRotation(engine::Slerp(a, b, 2.0f), b);
    EXPECT_NEAR(engine::Angle(engine::SlerpUnclamped(a, b, 1.5f), a), 135.0f, 1e-2f);
    // The shorter arc: -b is the same rotation as b.
    EXPECT_NEAR(engine::Angle(engine::Slerp(a, -b, 0.5f), a), 45.0f, 1e-3f);
    // Halfway along, the linear blend matches Slerp by symmetry, so 45 degrees is a fair
    // expectation. At 0.3 the two differ in angle, so there only the unit length is checked, which
    // a linear blend loses unless it is normalized again.
    EXPECT_NEAR(engine::Angle(engine::Lerp(a, -b, 0.5f), a), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::length(engine::Lerp(a, b, 0.3f)), 1.0f, 1e-5f);
    ExpectSameRotation(engine::Lerp(a, b, -1.0f), a);

    Quaternion current = a;
    // Nine steps of 10 degrees use up the 90 degrees between a and b, and the remaining angle is
    // checked after each of them.
    for (int step = 1; step <= 9; ++step) {
        current = engine::RotateTowards(current, b, 10.0f);
        EXPECT_NEAR(engine::Angle(current, b), 90.0f - 10.0f * static_cast<float>(step), 1e-2f);
    }
    current = engine::RotateTowards(current, b, 10.0f);
    // The tenth step has practically nothing left to turn and must return the target exactly, not
    // overshoot or hover near it.
    EXPECT_EQ(current, b);

    // An axis of zero length gives identity, and the next line's axis of length 5 must act as a
    // unit axis. Without normalizing, it would distort the rotation.
    ExpectSameRotation(engine::AngleAxis(30.0f, Vector3(0.0f)), a);
    ExpectNear(engine::AngleAxis(90.0f, Vector3(0.0f, 5.0f, 0.0f)) * engine::VECTOR3_FORWARD, engine::VECTOR3_RIGHT);
    ExpectNear(engine::FromToRotation(engine::VECTOR3_UP, engine::VECTOR3_FORWARD) * engine::VECTOR3_UP,
               engine::VECTOR3_FORWARD);
    const Vector3 down = -engine::VECTOR3_UP;
    // Opposite vectors have a zero cross product and so supply no rotation axis. Any perpendicular
    // axis gives a valid half turn, so only the effect on up is checked.
    ExpectNear(engine::FromToRotation(engine::VECTOR3_UP, down) * engine::VECTOR3_UP, down);
}

TEST(EngineMath, ColorHexText) {
    struct Case {
        engine::Color color;
        const char* hex;
    };
    // Channels scale by 255 and round: 0.998 gives 254.49 and so FE, 0.2 gives 51 or 33, and 0.25
    // gives 63.75, which goes up to 64 or 40. A NaN channel becomes 00. Adjacent string literals
    // join, so the split one is still eight digits.
    const std::vector<Case> cases = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, "FF0000FF"},
        {{0.0f, 0.0f, 0.0f, 0.0f}, "00000000"},
        {{0.5f, 0.5f, 0.5f, 1.0f}, "808080FF"},   // 127.5 goes to the even 128
        {{0.998f, 0.2f, 1.0f / 255.0f, 0.25f}, "FE3301" "40"},
        {{2.0f, -1.0f, 0.0f, 1.0f}, "FF0000FF"},  // out of range channels clamp
        {{std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 1.0f}, "00FFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.color.ToHexRGBA(), c.hex);
    }

    struct ParseCase {
        const char* text;
        bool ok;
        engine::Color expected;
    };
    const auto byte = [](int v) { return static_cast<float>(v) / 255.0f; };
    // FromHex takes digits with or without the hash, unlike ParseHtmlString, which reads a word
    // without one as a name. Only 3, 4, 6 or 8 digits appear among the accepted rows.
    const std::vector<ParseCase> parses = {
        {"#FF8000", true, {1.0f, byte(128), 0.0f, 1.0f}},
        {"#11223344", true, {byte(0x11), byte(0x22), byte(0x33), byte(0x44)}},
        {"ff8000", true, {1.0f, byte(128), 0.0f, 1.0f}},
        {"#abc", true, {byte(0xAA), byte(0xBB), byte(0xCC), 1.0f}},
        {"#abcd", true, {byte(0xAA), byte(0xBB), byte(0xCC), byte(0xDD)}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"#FF00001", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const auto& p : parses) {
        // The preset color proves that a failed parse leaves the caller's value alone.
        engine::Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_EQ(engine::Color::FromHex(p.text, out), p.ok) << p.text;
        EXPECT_EQ(out, p.ok ? p.expected : engine::Color(0.1f, 0.2f, 0.3f, 0.4f)) << p.text;
    }
    // Every byte value survives text and back.
    for (int v = 0; v < 256; ++v) {
        // Red rises, green falls and blue runs at half rate, so a mix-up among those channels
        // would show: v = 10 gives 0A, F5 and 05.
        const engine::Color c(byte(v), byte(255 - v), byte(v / 2), byte(v));
        engine::Color back;
        // ToHexRGBA writes no hash, so one is added here. The text is compared as well as the
        // color, to show that parsing and formatting agree in both directions.
        ASSERT_TRUE(engine::Color::FromHex("#" + c.ToHexRGBA(), back));
        EXPECT_EQ(back.ToHexRGBA(), c.ToHexRGBA());
        EXPECT_EQ(back, c);
    }
}

TEST(EngineMath, ColorLerp) {
    const engine::Color a(0.0f, 0.0f, 0.0f, 0.0f);
    const engine::Color b(1.0f, 0.5f, 0.25f, 1.0f);
    // The inputs and results are exact in binary, so equality is fair. Lerp clamps t to b, while
    // LerpUnclamped may return channels above 1, here 2.0.
    EXPECT_EQ(engine::Color::Lerp(a, b, 0.5f), engine::Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(engine::Color::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(engine::Color::LerpUnclamped(a, b, 2.0f), engine::Color(2.0f, 1.0f, 0.5f, 2.0f));
}
