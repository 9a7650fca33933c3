/*
 * Pins down the random number engine: its exact output for known seeds, the bounds and evenness of
 * its ranges, and replay from saved state. Most tests build their own RandomGenerator with a fixed
 * seed, so the statistical checks give the same result on every run and their tolerances cannot
 * fail by chance. State() serves as a probe: equal states mean equal futures, and an unchanged
 * state means nothing was drawn. The last test works on the process-wide engine::Random, so it
 * saves that state first and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomGenerator.h"

using engine::RandomGenerator;

// Values from the published xoshiro128** and splitmix64 reference algorithms (computed outside
// this code base). If these move, saved seeds and recorded runs no longer replay.
TEST(EngineRandom, FirstValuesMatchTheReferenceAlgorithm) {
    RandomGenerator zero(0);
    // Each 64-bit splitmix64 output fills two state words, low half first: for seed 0 the first
    // output 0xe220a8397b1dcdaf gives 0x7b1dcdaf, then 0xe220a839.
    EXPECT_EQ(zero.State(), (engine::RandomState{0x7b1dcdafu, 0xe220a839u, 0xa1b965f4u, 0x6e789e6au}));
    EXPECT_EQ(zero.NextUInt32(), 3737715805u);
    EXPECT_EQ(zero.NextUInt32(), 2584255861u);

    RandomGenerator answer(42);
    const std::array<uint32_t, 5> expected = {1776835114u, 4165204688u, 17111135u, 2317295270u, 2792088233u};
    for (const uint32_t value : expected) {
        EXPECT_EQ(answer.NextUInt32(), value);
    }

    RandomGenerator negative(-7);
    EXPECT_EQ(negative.NextUInt32(), 1690931590u);

    // Same seed as above, so each draw can be traced to its raw word: 1776835114 / 2^32 is about
    // 0.4137, which scales to 41 in 0..100, and 4165204688 gives 96. Taking the word modulo 100
    // would give 14 first, so this also fixes how words map to ranges.
    RandomGenerator ranged(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(ranged.Range(0, 100));
    }
    EXPECT_EQ(draws, (std::vector<int>{41, 96, 0, 53, 65, 59, 68, 52}));

    RandomGenerator values(42);
    EXPECT_FLOAT_EQ(values.Value(), 0.41370168f);
    EXPECT_FLOAT_EQ(values.Value(), 0.96978730f);
}

TEST(EngineRandom, SameSeedSameSequenceAndSeedsDiffer) {
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    RandomGenerator c(1235);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        // All three generators draw once per pass, which keeps them in step; an extra draw on one
        // would shift its sequence against the others.
        const int va = a.Range(0, 1000000);
        EXPECT_EQ(va, b.Range(0, 1000000));
        differences += va != c.Range(0, 1000000) ? 1 : 0;
    }
    // Unrelated sequences over a million values almost never agree, so 90 of 100 is a loose floor
    // that still catches neighbouring seeds giving similar output.
    EXPECT_GT(differences, 90);

    // Re-seeding restarts the sequence.
    a.InitState(1234);
    RandomGenerator fresh(1234);
    EXPECT_EQ(a.State(), fresh.State());
}

TEST(EngineRandom, IntegerRangeStaysInBounds) {
    struct Case {
        int min;
        int max;
    };
    const std::vector<Case> cases = {
        {0, 10},  {-5, 5}, {-10, -9}, {0, 1}, {7, 8}, {-1000, 1000},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max() - 3, std::numeric_limits<int>::max()},
    };
    RandomGenerator random(5);
    for (const auto& c : cases) {
        // Starting from the opposite extremes lets the first draw replace both.
        int lowest = std::numeric_limits<int>::max();
        int highest = std::numeric_limits<int>::min();
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Small ranges reach both ends.
        if (static_cast<int64_t>(c.max) - c.min <= 20) {
            // With a span of 10, 2000 draws miss a given end with a chance of 0.9^2000,
            // practically zero. The maximum is exclusive, so the highest value is max - 1.
            EXPECT_EQ(lowest, c.min);
            EXPECT_EQ(highest, c.max - 1);
        }
    }
    // An empty or inverted range gives its minimum and consumes nothing.
    struct Degenerate {
        int min;
        int max;
    };
    for (const auto& d : std::vector<Degenerate>{{5, 5}, {5, 3}, {-2, -2}, {0, -100}}) {
        const engine::RandomState before = random.State();
        EXPECT_EQ(random.Range(d.min, d.max), d.min);
        EXPECT_EQ(random.State(), before);
    }
}

TEST(EngineRandom, IntegerRangeIsUniform) {
    RandomGenerator random(99);
    std::array<int, 10> buckets{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        ++buckets[static_cast<size_t>(random.Range(0, 10))];
    }
    for (const int count : buckets) {
        // 10000 are expected per bucket with a standard deviation of about 95, so 500 allows
        // roughly five deviations.
        EXPECT_NEAR(count, draws / 10, 500);
    }
    // A span of three quarters of 2^32: taking the raw word modulo the span would make the lowest
    // third twice as likely (one half instead of one third).
    const int min = std::numeric_limits<int>::min();
    const int max = 1 << 30;
    // Works out to -2^31 + 2^30 = -2^30, one third of the way through a span of 3 * 2^30.
    const int64_t thirdEnd = static_cast<int64_t>(min) + (int64_t{1} << 30);
    int low = 0;
    const int wide = 30000;
    for (int i = 0; i < wide; ++i) {
        low += random.Range(min, max) < thirdEnd ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(low) / wide, 1.0 / 3.0, 0.015);
}

TEST(EngineRandom, FloatRangeAndValue) {
    struct Case {
        float min;
        float max;
    };
    RandomGenerator random(3);
    // Unlike the integer form, an inverted float range such as 5..-5 still covers the values
    // between its ends. Near 1e8 floats are 8 apart, so the last case has just nine representable
    // values.
    const std::vector<Case> cases = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {10.0f, 10.0f}, {5.0f, -5.0f}, {1e8f, 1e8f + 64.0f}};
    for (const auto& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        double sum = 0.0;
        for (int i = 0; i < 5000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            sum += v;
        }
        // The tolerance scales with the width; the added 1e-6 keeps it above zero for 10..10.
        EXPECT_NEAR(sum / 5000.0, (static_cast<double>(low) + high) / 2.0, (high - low) * 0.03 + 1e-6);
    }
    double sum = 0.0;
    double halfOpenSum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // Value() may return 1.0, while NextDouble() must stay below it.
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        halfOpenSum += d;
    }
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
    EXPECT_NEAR(halfOpenSum / 20000.0, 0.5, 0.01);
}

TEST(EngineRandom, SpherePoints) {
    RandomGenerator random(11);
    // Summed in double so that rounding over 20000 additions does not blur the mean.
    glm::dvec3 insideSum(0.0);
    glm::dvec3 onSum(0.0);
    int innerHalf = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const engine::Vector3 inside = random.InsideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
        innerHalf += glm::length(inside) < 0.5f ? 1 : 0;
        insideSum += glm::dvec3(inside);
        const engine::Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        onSum += glm::dvec3(on);
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
    }
    // Uniform in volume: an eighth of the points lie within half the radius.
    EXPECT_NEAR(static_cast<double>(innerHalf) / draws, 0.125, 0.01);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(insideSum[axis] / draws, 0.0, 0.02);
        EXPECT_NEAR(onSum[axis] / draws, 0.0, 0.02);
    }
}

TEST(EngineRandom, StateSaveAndRestoreReplays) {
    RandomGenerator random(77);
    // Moves off the freshly seeded state, so the restore has to bring back a mid-sequence
    // position.
    random.Range(0, 10);
    const engine::RandomState saved = random.State();
    std::vector<float> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(random.Range(-1.0f, 1.0f));
        first.push_back(static_cast<float>(random.Range(0, 3)));
        first.push_back(random.InsideUnitSphere().x);
    }
    random.SetState(saved);
    std::vector<float> second;
    // The calls must repeat the first loop's kinds and order, since every draw depends on the
    // state left by the one before.
    for (int i = 0; i < 10; ++i) {
        second.push_back(random.Range(-1.0f, 1.0f));
        second.push_back(static_cast<float>(random.Range(0, 3)));
        second.push_back(random.InsideUnitSphere().x);
    }
    EXPECT_EQ(first, second);

    // An all-zero state would yield zeros forever; it is refused and logged.
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    int errors = 0;
    // The callback holds a reference to the local counter, so it has to be unsubscribed before
    // this test returns.
    const int id = engine::Log::Subscribe([&](const engine::LogRecord& r) {
        errors += r.level == engine::LogLevel::Error ? 1 : 0;
    });
    const engine::RandomState before = random.State();
    random.SetState(engine::RandomState{});
    engine::Log::Unsubscribe(id);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(random.State(), before);
}

TEST(EngineRandom, SharedGeneratorBehavesAsASeededInstance) {
    const engine::RandomState outer = engine::Random::State();
    engine::Random::InitState(2024);
    RandomGenerator mirror(2024);
    for (int i = 0; i < 20; ++i) {
        // Both sides make the same calls in the same order, which is what allows exact comparison,
        // floats included.
        EXPECT_EQ(engine::Random::Range(0, 50), mirror.Range(0, 50));
        EXPECT_EQ(engine::Random::Value(), mirror.Value());
        EXPECT_EQ(engine::Random::Range(-3.0f, 3.0f), mirror.Range(-3.0f, 3.0f));
    }
    EXPECT_EQ(engine::Random::InsideUnitSphere(), mirror.InsideUnitSphere());
    EXPECT_EQ(engine::Random::OnUnitSphere(), mirror.OnUnitSphere());
    EXPECT_EQ(engine::Random::State(), mirror.State());
    EXPECT_EQ(&engine::Random::Shared(), &engine::Random::Shared());
    // Leave the shared sequence as other tests found it.
    engine::Random::SetState(outer);
    EXPECT_EQ(engine::Random::State(), outer);
}
