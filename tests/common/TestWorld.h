#pragma once
// Headless world fixture for tests: a fresh world per test, stepped with a fixed delta.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace testing_common {

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Steps `frames` frames of `dt` seconds of real time each.
    void Frames(int frames, float dt = 1.0f / 60.0f);
    engine::World& world() { return *m_world; }

    std::unique_ptr<engine::World> m_world;
};

}  // namespace testing_common
