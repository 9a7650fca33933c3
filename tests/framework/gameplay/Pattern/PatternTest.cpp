#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/gameplay/Pattern/Pattern.h"
#include "framework/gameplay/Pattern/PatternMovement.h"
#include "tests/common/TestWorld.h"

using ZBGameplay::Pattern;
using ZBGameplay::PatternMovement;
using Type = ZBGameplay::PatternMovement::TYPE;

namespace {

// Frames of 1/64 s: binary floats hold them exactly, so the chain's time adds up exactly.
constexpr float STEP = 1.0f / 64.0f;

class ToolkitPattern : public testing_common::TestWorld {
protected:
    PatternMovement* Movement(engine::GameObject* o, Type type, float duration, glm::vec3 from = {0, 0, 0},
                              glm::vec3 to = {0, 2, 0}) {
        auto* m = o->AddComponent<PatternMovement>();
        m->m_type = type;
        m->m_duration = duration;
        m->m_initial = from;
        m->m_end = to;
        return m;
    }
    void Run(int frames) { Frames(frames, STEP); }
};

TEST_F(ToolkitPattern, APositionMovementReachesItsEndAndReportsTheOvershoot) {
    engine::GameObject* o = engine::GameObject::Create("Mover");
    PatternMovement* m = Movement(o, Type::POSITION, 1.0f);
    float overshoot = -1;
    m->Play([&](float over) { overshoot = over; });
    Run(32);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 1.0f);
    Run(32);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 2.0f);
    EXPECT_FALSE(m->isActive());
    EXPECT_FLOAT_EQ(overshoot, 0.0f);
    // Speed 2 halves the time; a 1.5 s offset into a 1 s play ends on its first frame, 0.5 s over.
    m->Play([&](float over) { overshoot = over; }, 0.0f, 2.0f);
    Run(32);
    EXPECT_FALSE(m->isActive());
    m->Play([&](float over) { overshoot = over; }, 1.5f);
    Run(1);
    EXPECT_FLOAT_EQ(overshoot, 0.5f);
}

TEST_F(ToolkitPattern, LoopsPingPongAndPhaseOffsets) {
    engine::GameObject* o = engine::GameObject::Create("Mover");
    PatternMovement* m = Movement(o, Type::POSITION, 1.0f);
    m->m_loops = 2;
    m->m_pingpong = true;
    bool ended = false;
    m->Play([&](float) { ended = true; });
    std::vector<float> ys;
    for (int i = 0; i < 3 * 64; ++i) {
        Run(1);
        if ((i + 1) % 32 == 0) {
            ys.push_back(o->transform().localPosition().y);
        }
    }
    // start→end, end→start, start→end: the half-way and end marks of each play.
    EXPECT_EQ(ys, (std::vector<float>{1, 2, 1, 0, 1, 2}));
    EXPECT_TRUE(ended);

    m->m_loops = -1;
    m->m_pingpong = false;
    ended = false;
    m->Play([&](float) { ended = true; });
    Run(64 * 20);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(m->isActive());

    // A phase offset of 0.25 s starts at ratio 0.25, wraps after 0.75 s and ends at 0.25.
    m->m_loops = 0;
    m->m_initialTime = 0.25f;
    m->Play([&](float) { ended = true; });
    Run(1);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 2.0f * (0.25f + STEP));
    Run(47); // 0.75 s in: the end
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 2.0f);
    Run(1);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 2.0f * STEP);
    Run(15);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 0.5f);
    EXPECT_TRUE(ended);
}

TEST_F(ToolkitPattern, StopResetsAndZeroDurationEndsAtOnce) {
    engine::GameObject* o = engine::GameObject::Create("Mover");
    PatternMovement* rot = Movement(o, Type::ROTATION, 1.0f, {0, 0, 0}, {0, 90, 0});
    rot->Play(nullptr);
    Run(10);
    rot->Stop(true);
    EXPECT_FALSE(rot->isActive());
    EXPECT_NEAR(o->transform().localRotation().w, 1.0f, 1e-6f);
    PatternMovement* none = Movement(engine::GameObject::Create("Zero"), Type::SCALE, 0.0f, {1, 1, 1}, {3, 3, 3});
    int ends = 0;
    none->Play([&](float) { ++ends; });
    Run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(none->transform().localScale(), glm::vec3(3, 3, 3));
}

TEST_F(ToolkitPattern, ChainsKeepExactTimeOverManyLoops) {
    engine::GameObject* o = engine::GameObject::Create("Chain");
    o->SetActive(false);
    Movement(o, Type::POSITION, 0.5f, {0, 0, 0}, {1, 0, 0});
    Movement(o, Type::DELAY, 0.25f);
    Movement(o, Type::POSITION, 0.25f, {1, 0, 0}, {0, 0, 0});
    o->AddComponent<Pattern>();
    o->SetActive(true);
    // One cycle is 1 s = 64 frames. After 100 cycles the chain must be back at its exact start phase.
    Run(64 * 100);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.0f);
    Run(16); // a quarter second in: half-way along the first movement
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.5f);
    Run(24); // 0.625 s: in the delay, at the first movement's end
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 1.0f);
    Run(16); // 0.875 s: half-way back
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0.5f);
}

TEST_F(ToolkitPattern, OffsetsSkipMovementsAndPingPongRunsBackThroughTheChain) {
    engine::GameObject* o = engine::GameObject::Create("Skip");
    o->SetActive(false);
    Movement(o, Type::POSITION, 1.0f, {0, 0, 0}, {1, 0, 0});
    Movement(o, Type::POSITION, 2.0f, {0, 0, 0}, {0, 0, 2});
    auto* pattern = o->AddComponent<Pattern>();
    pattern->m_playOnStart = false;
    pattern->m_timeOffset = 1.5f;
    o->SetActive(true);
    pattern->PlayPattern();
    EXPECT_EQ(pattern->current(), 1);
    Run(1);
    EXPECT_FLOAT_EQ(o->transform().localPosition().z, 0.5f + STEP);

    engine::GameObject* p = engine::GameObject::Create("PingPong");
    p->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        Movement(p, Type::DELAY, 0.25f);
    }
    auto* ping = p->AddComponent<Pattern>();
    ping->m_pingpong = true;
    p->SetActive(true);
    std::vector<int> order;
    for (int i = 0; i < 9 * 16; ++i) {
        Run(1);
        if (i % 16 == 0) {
            order.push_back(ping->current());
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1, 2}));

    // Movements without duration cannot eat an offset: the chain still plays, one per frame, and never hangs.
    engine::GameObject* z = engine::GameObject::Create("Zeros");
    z->SetActive(false);
    Movement(z, Type::POSITION, 0.0f, {0, 0, 0}, {5, 0, 0});
    Movement(z, Type::DELAY, 0.0f);
    auto* zero = z->AddComponent<Pattern>();
    zero->m_timeOffset = 3.0f;
    z->SetActive(true);
    Run(4);
    EXPECT_EQ(z->transform().localPosition().x, 5.0f);
}

} // namespace
