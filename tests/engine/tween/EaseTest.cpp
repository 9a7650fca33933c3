/*
 * Checks the easing curves by their values, their shape and their names. Evaluation goes through
 * one short helper, and loops over the enum or over a table of in, out and in-out families apply
 * the same rules to many curves. Known values pin single formulas, while the symmetry checks tie
 * the curves of a family together. The last test follows a curve name through lookup and through
 * loading from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"
#include "engine/content/Reflect.h"
#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseType;

namespace {

// The loops treat 0 up to Count - 1 as curves, so a new one placed before Count is tested without
// a change here.
constexpr int EASE_COUNT = static_cast<int>(EaseType::Count);

float E(EaseType type, float t) {
    return Ease::Evaluate(type, t);
}

// Three curves that belong together. The symmetry checks apply to all families, and the flag adds
// the stricter composition check.
struct Family {
    EaseType in;
    EaseType out;
    EaseType inOut;
    bool inOutComposed; // the in-out curve is the in curve on the first half and the out curve on the second
};

const Family FAMILIES[] = {
    {EaseType::InSine, EaseType::OutSine, EaseType::InOutSine, true},
    {EaseType::InQuad, EaseType::OutQuad, EaseType::InOutQuad, true},
    {EaseType::InCubic, EaseType::OutCubic, EaseType::InOutCubic, true},
    {EaseType::InQuart, EaseType::OutQuart, EaseType::InOutQuart, true},
    {EaseType::InQuint, EaseType::OutQuint, EaseType::InOutQuint, true},
    {EaseType::InExpo, EaseType::OutExpo, EaseType::InOutExpo, false},
    {EaseType::InCirc, EaseType::OutCirc, EaseType::InOutCirc, true},
    {EaseType::InBack, EaseType::OutBack, EaseType::InOutBack, false},
    {EaseType::InElastic, EaseType::OutElastic, EaseType::InOutElastic, false},
    {EaseType::InBounce, EaseType::OutBounce, EaseType::InOutBounce, true},
};

} // namespace

TEST(EngineEase, EveryCurveStartsAtZeroAndEndsAtOneWithoutJumps) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const auto type = static_cast<EaseType>(i);
        SCOPED_TRACE(Ease::Name(type));
        // The ends are compared exactly, and inputs outside 0 to 1 must give the end values, since
        // a tween's last frame can run past its duration.
        EXPECT_EQ(E(type, 0.0f), 0.0f);
        EXPECT_EQ(E(type, 1.0f), 1.0f);
        EXPECT_EQ(E(type, -0.5f), 0.0f);
        EXPECT_EQ(E(type, 2.0f), 1.0f);
        // The formulas themselves must meet the exact endpoints, or a tween would jump on its last frame.
        EXPECT_NEAR(E(type, 1e-6f), 0.0f, 0.01f);
        // The tolerance has to allow for steep ends: InCirc is still about 0.0014 short of 1 at
        // this distance.
        EXPECT_NEAR(E(type, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EngineEase, KnownValues) {
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // The numbers can be worked out by hand: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The OutBack and InBack values at 0.5 add up to 1, as
    // mirrored curves must.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},        {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InCubic, 0.5f, 0.125f},     {EaseType::OutQuart, 0.5f, 0.9375f},
        {EaseType::InQuint, 0.5f, 0.03125f},   {EaseType::InOutSine, 0.25f, 0.14644661f},
        {EaseType::InCirc, 0.6f, 0.2f},        {EaseType::OutExpo, 0.5f, 0.96875f},
        {EaseType::OutBack, 0.5f, 1.0876975f}, {EaseType::InBack, 0.5f, -0.0876975f},
        {EaseType::OutElastic, 0.1f, 1.25f},   {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InOutQuad, 0.25f, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Ease::Name(c.type)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(E(c.type, c.t), c.expected, 1e-5f);
    }
}

TEST(EngineEase, OutMirrorsInAndInOutIsSymmetric) {
    for (const Family& f : FAMILIES) {
        SCOPED_TRACE(Ease::Name(f.inOut));
        EXPECT_NEAR(E(f.inOut, 0.5f), 0.5f, 1e-5f);
        for (int step = 1; step < 20; ++step) {
            const float t = static_cast<float>(step) / 20.0f;
            // The out curve is the in curve turned by half a circle about the point (0.5, 0.5).
            EXPECT_NEAR(E(f.out, t), 1.0f - E(f.in, 1.0f - t), 1e-5f) << "t=" << t;
            EXPECT_NEAR(E(f.inOut, t) + E(f.inOut, 1.0f - t), 1.0f, 1e-5f) << "t=" << t;
            if (f.inOutComposed) {
                // Each half runs a whole curve at double speed and half height. For InOutQuad, t =
                // 0.25 gives 0.25 / 2 = 0.125, and t = 0.75 gives (1 + 0.75) / 2 = 0.875.
                const float composed = t < 0.5f ? E(f.in, 2.0f * t) / 2.0f : (1.0f + E(f.out, 2.0f * t - 1.0f)) / 2.0f;
                EXPECT_NEAR(E(f.inOut, t), composed, 1e-5f) << "t=" << t;
            }
        }
    }
}

TEST(EngineEase, OutBackOvershootsByTheStandardAmount) {
    float peak = 0.0f;
    float peakT = 0.0f;
    // Steps of 0.001 are finer than the tolerance of 0.005 on the peak's position.
    for (int step = 0; step <= 1000; ++step) {
        const float t = static_cast<float>(step) / 1000.0f;
        if (E(EaseType::OutBack, t) > peak) {
            peak = E(EaseType::OutBack, t);
            peakT = t;
        }
    }
    // With overshoot 1.70158 the curve peaks about 10 % past the end, at t = 0.58.
    EXPECT_NEAR(peak, 1.1f, 5e-4f);
    EXPECT_NEAR(peakT, 0.58f, 0.005f);
    // Monotone rise up to the peak: no wobble before the overshoot.
    for (int step = 1; step <= 57; ++step) {
        EXPECT_GT(E(EaseType::OutBack, step / 100.0f), E(EaseType::OutBack, (step - 1) / 100.0f));
    }
}

TEST(EngineEase, NamesRoundTripAndLoadFromContent) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const auto type = static_cast<EaseType>(i);
        EaseType parsed = EaseType::Linear;
        ASSERT_TRUE(Ease::FromName(Ease::Name(type), parsed)) << Ease::Name(type);
        EXPECT_EQ(parsed, type);
    }
    // Preset to a curve other than the one asked for, to show that a failed lookup leaves the
    // output alone.
    EaseType parsed = EaseType::InQuad;
    EXPECT_FALSE(Ease::FromName("EaseOutBack", parsed));
    EXPECT_EQ(parsed, EaseType::InQuad);
    EXPECT_STREQ(Ease::Name(EaseType::OutBack), "OutBack");

    engine::LoadContext ctx("EaseTest.json");
    std::string error;
    EaseType loaded = EaseType::Linear;
    // Content uses the same names as FromName. An unknown name must make the load return false, so
    // that it can be reported.
    EXPECT_TRUE(engine::FieldTraits<EaseType>::Load(loaded, nlohmann::json("OutBack"), ctx, error)) << error;
    EXPECT_EQ(loaded, EaseType::OutBack);
    EXPECT_FALSE(engine::FieldTraits<EaseType>::Load(loaded, nlohmann::json("Bouncy"), ctx, error));
}
