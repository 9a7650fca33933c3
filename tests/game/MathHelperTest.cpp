/*
 * Pins down the numeric conventions of the game's math helpers with hand-worked cases: which plane
 * a function works in, degrees or radians, which components it drops, and what it does at edges
 * such as wraparound, ties and empty input. Most tests are pure calls. The closest-transform and
 * time-stopper tests need live objects and so run in a TestWorld fixture. Time and the random
 * generator are shared state, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/ColliderExtension.h"
#include "game/GameRegistration.h"
#include "game/MathHelper.h"
#include "game/session/TimeStopper.h"
#include "tests/common/TestWorld.h"

namespace {

constexpr float PI = engine::Mathf::PI;

// The tolerance is absolute and applies to each component, so it suits values around 1 rather than
// large coordinates.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

float ZAngle(const engine::Quaternion& q) {
    return engine::EulerAngles(q).z;
}

} // namespace

// Unclamped mapping extends the line past the range: 15 in 0..10 onto 0..100 gives 150, and
// clamping brings it to 100. With offset ranges, 7 in 5..10 onto 1..2 gives 1 + 2/5 = 1.4.
TEST(GameMathHelper, NumberMappings) {
    struct Case {
        float value, inMin, inMax, outMin, outMax, unclamped, clamped;
    };
    const Case cases[] = {
        {5, 0, 10, 0, 100, 50, 50},   {15, 0, 10, 0, 100, 150, 100},
        {-5, 0, 10, 0, 100, -50, 0},  {2, 0, 10, 100, 0, 80, 80}, // falling output range
        {20, 0, 10, 100, 0, -100, 0}, // clamped to the range whichever way round it is authored
        {7, 5, 10, 1, 2, 1.4f, 1.4f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.unclamped);
        EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.clamped);
        // Remap must agree with the unclamped form, also outside the input range.
        EXPECT_FLOAT_EQ(MathHelper::Remap(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.unclamped);
    }
}

// The edges are 0^0 = 1, the lowest int64 reached exactly by (-2)^63, and 2^64 wrapping to 0. The
// exponent is unsigned, so there are no negative powers.
TEST(GameMathHelper, LongPowerInSixtyFourBits) {
    struct Case {
        int64_t a;
        uint64_t n;
        int64_t expected;
    };
    const Case cases[] = {
        {7, 0, 1},
        {0, 0, 1},
        {2, 10, 1024},
        {-3, 3, -27},
        {10, 18, 1000000000000000000LL},
        {2, 62, int64_t{1} << 62},
        {-2, 63, std::numeric_limits<int64_t>::min()},
        {2, 64, 0},               // wraps like repeated 64-bit multiplication
        {1, 1000000000000ULL, 1}, // no loop of n steps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::LongPower(c.a, c.n), c.expected) << c.a << "^" << c.n;
    }
}

// Angles are in degrees, from the first point to the second: (1,1) to (0,0) points along (-1,-1),
// which is -135.
TEST(GameMathHelper, AnglesBetweenPoints) {
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween({1, 1}, {2, 2}), 45.0f);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween({1, 1}, {0, 0}), -135.0f);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween({0, 0}, {-1, 0}), 180.0f);
    // The 3-D form measures in x-y but takes its sign from z.
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween3D({0, 0, 0}, {0, 1, 1}), 90.0f);
    EXPECT_FLOAT_EQ(MathHelper::AngleBetween3D({0, 0, 0}, {0, 1, -1}), -90.0f);
}

TEST(GameMathHelper, DirectionsAndPerpendiculars) {
    // The difference (0,3,4) has length 5, hence (0, 0.6, 0.8).
    ExpectNear(MathHelper::DirectionTo({1, 1, 1}, {1, 4, 5}), {0, 0.6f, 0.8f});
    ExpectNear(MathHelper::DirectionTo({2, 2, 2}, {2, 2, 2}), {0, 0, 0}); // no NaN for one point
    // The flag picks the side: true gives (y, -x), false (-y, x). The length is kept and z is
    // dropped, whereas RotateDirectionByAngle below passes z through.
    ExpectNear(MathHelper::PerpendicularVector2D({1, 2, 9}, true), {2, -1, 0});
    ExpectNear(MathHelper::PerpendicularVector2D({1, 2, 9}, false), {-2, 1, 0});
    ExpectNear(MathHelper::RotateDirectionByAngle({1, 0, 0}, 90), {0, 1, 0});
    ExpectNear(MathHelper::RotateDirectionByAngle({0, 1, 3}, -90), {1, 0, 3});
    // LookAt2D: rotation about z by atan2(d) - 90 with d = from - target.
    EXPECT_NEAR(ZAngle(MathHelper::LookAt2D({0, 0, 0}, {0, -1, 0})), 0.0f, 1e-3f);
    // Here d is (-1,0), so atan2 gives 180 and the result is 180 - 90 = 90.
    EXPECT_NEAR(ZAngle(MathHelper::LookAt2D({0, 0, 0}, {1, 0, 0})), 90.0f, 1e-3f);
}

// These helpers take and return radians, unlike the angle functions above. The 2-D forms work in
// x-y and set z to 0; the 3-D forms work in x-z, ignore the height of their input and return y as
// 0.
TEST(GameMathHelper, CircleHelpers) {
    EXPECT_FLOAT_EQ(MathHelper::AngleOnCircle({1, 1}, {1, 2}), PI / 2);
    EXPECT_FLOAT_EQ(MathHelper::AngleOnCircle3D({1, 5, 1}, {0, -3, 1}), PI);
    // The radius is 1 around the given centre: (1 + cos, 2 + sin) at a quarter turn is (1, 3).
    ExpectNear(MathHelper::PointOnCircle({1, 2, 3}, PI / 2), {1, 3, 0});
    ExpectNear(MathHelper::PointOnCircle3D({1, 2, 3}, PI / 2), {1, 0, 4});
    ExpectNear(MathHelper::MoveInCircleByAngle3D({0, 7, 0}, PI / 4, PI / 4), {0, 0, 1});
    ExpectNear(MathHelper::RotateByAngle({5, 3, 0}, PI / 2), {0, 0, 1}); // unit length, x-z plane

    engine::Time::Reset();
    // MoveInCircle reads the shared delta time: a speed of PI for 0.5 s is PI/2, so radius 2
    // around (1,1) lands on (1,3), or on (1,-1) the other way.
    engine::Time::Mutable().deltaTime = 0.5f;
    ExpectNear(MathHelper::MoveInCircle({1, 1, 9}, 2, 0, PI, false), {1, 3, 0}); // a quarter turn each way
    ExpectNear(MathHelper::MoveInCircle({1, 1, 9}, 2, 0, PI, true), {1, -1, 0});
    // Keeps the altered delta time from reaching later tests.
    engine::Time::Reset();
}

TEST(GameMathHelper, AngleNormalisingClampingAndRounding) {
    // The tiny negative angle is the hard case: -1e-6f + 360 rounds to exactly 360 in float, which
    // lies outside the half-open range and must come back as 0.
    const std::pair<float, float> normalised[] = {{-30, 330}, {720, 0}, {360, 0}, {45, 45}, {-1e-6f, 0}, {-390, 330}};
    for (const auto& [angle, expected] : normalised) {
        const float result = MathHelper::NormalizeAngle(angle);
        EXPECT_NEAR(result, expected, 1e-3f) << angle;
        EXPECT_LT(result, 360.0f);
        EXPECT_GE(result, 0.0f);
    }
    struct Clamp {
        float angle, min, max, expected;
    };
    // An angle outside the limits goes to the nearer one around the circle, and the result stays
    // on the input's turn: 330 is nearer to 0 than to 90 and comes out as 360, 200 goes to 90, and
    // 350 counts as -10 but is returned as 350.
    const Clamp clamps[] = {{350, -10, 10, 350}, {30, -10, 10, 10}, {-30, -10, 10, -10},
                            {5, -10, 10, 5},     {200, 0, 90, 90},  {330, 0, 90, 360}};
    for (const Clamp& c : clamps) {
        EXPECT_FLOAT_EQ(MathHelper::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
    // The pairs sit one degree either side of the halfway points 45 and 135; exact halves are left
    // untested. 300 / 90 is about 3.3, so it rounds to 270.
    const std::pair<float, float> rounded[] = {{44, 0}, {46, 90}, {134, 90}, {136, 180}, {300, 270}};
    for (const auto& [z, expected] : rounded) {
        const engine::Quaternion q = MathHelper::RoundRotation2D(engine::Euler(30, 20, z), 90);
        // Normalising first makes the comparison independent of whether the angle is read back as
        // 270 or -90.
        EXPECT_NEAR(MathHelper::NormalizeAngle(ZAngle(q)), expected, 1e-2f) << z;
        EXPECT_NEAR(engine::EulerAngles(q).x, 0.0f, 1e-3f); // only the z rotation is kept
    }
}

class GameMathHelperWorld : public testing_common::TestWorld {};

// The maximum is exclusive: an object at distance 5 is missed with a limit of 5 and found with
// 5.01. Null entries are skipped, and nullptr is returned when nothing qualifies.
TEST_F(GameMathHelperWorld, GetClosestTransformIgnoresObjectsAtOrBeyondTheMaximum) {
    auto* atFive = engine::GameObject::Create("AtFive");
    atFive->transform().SetPosition({5, 0, 0});
    auto* atThree = engine::GameObject::Create("AtThree");
    atThree->transform().SetPosition({0, 3, 0});
    auto* alsoThree = engine::GameObject::Create("AlsoThree");
    alsoThree->transform().SetPosition({0, 0, -3});
    const std::vector<engine::Transform*> objects = {&atFive->transform(), nullptr, &atThree->transform(),
                                                     &alsoThree->transform()};
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, objects, 5.0f), &atThree->transform()); // first of a tie
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, {&atFive->transform()}, 5.0f), nullptr);
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, {&atFive->transform()}, 5.01f), &atFive->transform());
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, {}, 100.0f), nullptr);
}

TEST(GameMathHelper, GetClosestPoint) {
    // (0,-2,0) and (2,0,0) are both 2 away, so this also fixes that the first of a tie wins.
    ExpectNear(MathHelper::GetClosest({0, 0, 0}, {{4, 0, 0}, {0, -2, 0}, {2, 0, 0}}), {0, -2, 0});
    // With no points there is no null to return, so callers have to recognise an infinite vector.
    const engine::Vector3 none = MathHelper::GetClosest({0, 0, 0}, std::vector<engine::Vector3>{});
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0 && std::isinf(none.y) && std::isinf(none.z));
}

TEST(GameColliderExtension, RandomPointsStayInsideTheBoxAndCoverIt) {
    // A fixed seed makes the run repeatable. With 500 even draws, the chance of missing a given 5%
    // edge band is 0.95^500, about 7e-12.
    engine::Random::InitState(11);
    const ColliderExtension::Bounds box{{-1, 2, 10}, {1, 3, 20}};
    // Start the wrong way round so that the first point replaces both.
    engine::Vector3 lowest(1e9f), highest(-1e9f);
    for (int i = 0; i < 500; ++i) {
        const engine::Vector3 p = ColliderExtension::RandomPointInBounds(box);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(p[axis], box.min[axis]);
            EXPECT_LE(p[axis], box.max[axis]);
            lowest[axis] = std::min(lowest[axis], p[axis]);
            highest[axis] = std::max(highest[axis], p[axis]);
        }
    }
    for (int axis = 0; axis < 3; ++axis) { // spread over the whole extent, not stuck at one corner
        const float extent = box.max[axis] - box.min[axis];
        EXPECT_LT(lowest[axis], box.min[axis] + 0.05f * extent);
        EXPECT_GT(highest[axis], box.max[axis] - 0.05f * extent);
    }
    // A box of zero size is valid and yields its single point.
    ExpectNear(ColliderExtension::RandomPointInBounds({{4, 5, 6}, {4, 5, 6}}), {4, 5, 6});
}

class GameTimeStopper : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterGameTypes();
    }
};

TEST_F(GameTimeStopper, FreezesGameTimeWhileItExistsAndRestoresTheScaleItFound) {
    // Starting from 0.5 instead of 1 tells restoring the earlier scale apart from simply resetting
    // it.
    engine::Time::SetTimeScale(0.5f);
    auto* object = engine::GameObject::Create("Freeze");
    object->AddComponent<TimeStopper>();
    // The freeze holds as soon as the component is added, before any frame has run.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    world().Destroy(object);
    // The scale is checked only after a frame has followed Destroy.
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // Leaves the shared scale at normal speed.
    engine::Time::SetTimeScale(1.0f);
}
