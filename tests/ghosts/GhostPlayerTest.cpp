#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "ghosts/GhostEvents.h"
#include "ghosts/GhostPlayer.h"
#include "tests/ghosts/GhostsFixture.h"

using ZBGameplay::GhostData;
using ZBGameplay::GhostPlayer;

namespace {

// Notes what the player hands over.
class Puppet : public engine::Component, public ZBGameplay::IGhostPlayerInterface {
public:
    void TriggerEvent(int32_t e) override { events.push_back(e); }
    bool IsMoving() override { return moving; }
    void Finish() override { ++finished; }
    void SetRecordData(const glm::vec3& p, const glm::quat& r) override {
        poses.push_back(p);
        rotation = r;
    }
    bool moving = true;
    int finished = 0;
    std::vector<int32_t> events;
    std::vector<glm::vec3> poses;
    glm::quat rotation{1, 0, 0, 0};
};

class GhostsPlayer : public ghosts_test::GhostsTest {
protected:
    void SetUp() override {
        GhostsTest::SetUp();
        engine::GameObject* o = engine::GameObject::Create("Rival");
        puppet = o->AddComponent<Puppet>();
        player = o->AddComponent<GhostPlayer>();
        player->RegisterAiController(puppet);
        // A step that binary floats hold exactly, so frame indices come out exact.
        engine::Time::SetFixedDeltaTime(STEP);
        Frames(1, STEP); // Start: the blend begins at the object's position
    }
    static constexpr float STEP = 1.0f / 64.0f;
    // One physics step per frame.
    void Steps(int n) { Frames(n, engine::Time::fixedDeltaTime()); }
    void Play(const GhostData& d, float lerpTime = 0.0f) {
        player->m_lerpTime = lerpTime;
        player->SetGhostData(std::make_shared<GhostData>(d));
        puppet->poses.clear();
    }
    Puppet* puppet = nullptr;
    GhostPlayer* player = nullptr;
};

TEST_F(GhostsPlayer, TwoFramesInterpolateThenFinishOnTheFirstStepPastTheLast) {
    // 2 frames at 8 fps: x from 0 to 1 over 1/8 s, i.e. 8 steps of 1/64 s.
    Play(Line(2, 8.0f));
    Steps(7);
    ASSERT_EQ(puppet->poses.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(puppet->poses[i].x, static_cast<float>(i + 1) / 8.0f);
    }
    EXPECT_EQ(puppet->finished, 0);
    Steps(1); // f = 1: the end
    EXPECT_EQ(puppet->finished, 1);
    EXPECT_EQ(puppet->poses.size(), 7u);
    EXPECT_FALSE(player->isPlaying());
    Steps(3);
    EXPECT_EQ(puppet->finished, 1); // dropped: nothing more until a new recording
}

TEST_F(GhostsPlayer, BlendsInFromTheStartPositionOverTheLerpTime) {
    player->transform().SetPosition({0, 0, 10});
    player->ResetPlayback();
    GhostData still = Line(2, 0.1f); // 10 s long
    for (auto& f : still.m_frames) {
        f.position = {4, 0, 0};
    }
    Play(still, 3.0f);
    Steps(96); // 1.5 s: halfway between (0, 0, 10) and the path
    EXPECT_NEAR(puppet->poses.back().x, 2.0f, 1e-3f);
    EXPECT_NEAR(puppet->poses.back().z, 5.0f, 1e-3f);
    Steps(120); // past 3 s: on the path
    EXPECT_NEAR(puppet->poses.back().x, 4.0f, 1e-4f);
    EXPECT_NEAR(puppet->poses.back().z, 0.0f, 1e-4f);
}

TEST_F(GhostsPlayer, TheClockStandsStillWhileTheControllerIsNotMoving) {
    Play(Line(100, 10.0f));
    Steps(5);
    const float t = player->playbackTime();
    puppet->moving = false;
    Steps(20);
    EXPECT_EQ(player->playbackTime(), t);
    EXPECT_EQ(puppet->poses.size(), 5u);
    puppet->moving = true;
    Steps(1);
    EXPECT_EQ(player->playbackTime(), t + STEP);
}

TEST_F(GhostsPlayer, EventsRiseInAscendingOrderFromTheFrameAhead) {
    // 64 fps: one frame per step. Frame 1's events are never raised (the first interval starts at
    // frame 0); frame 3 holds mask 5 (events 0 and 2); frame 4 the top bit, which must not hang.
    std::vector<int32_t> masks = {0, 8, 0, 5, static_cast<int32_t>(0x80000001u), 0, 0};
    Play(Line(7, 64.0f), 0.0f);
    Steps(1); // a = 1 → frame 2 (none)
    EXPECT_TRUE(puppet->events.empty());
    player->SetGhostData(std::make_shared<GhostData>(Line(7, 64.0f, masks)));
    player->ResetPlayback();
    Steps(1); // a = 1: frame 2's (none); frame 1's 8 is skipped
    EXPECT_TRUE(puppet->events.empty());
    Steps(1); // a = 2: frame 3
    EXPECT_EQ(puppet->events, (std::vector<int32_t>{0, 2}));
    Steps(1); // a = 3: frame 4
    EXPECT_EQ(puppet->events, (std::vector<int32_t>{0, 2, 0, 31}));
}

TEST_F(GhostsPlayer, ARestartGoesBackToTheStartAndKeepsTheRecording) {
    Play(Line(100, 10.0f));
    Steps(40);
    EXPECT_GT(player->playbackTime(), 0.5f);
    ZBGameplay::GhostEvents::SendRestartedGame();
    EXPECT_EQ(player->playbackTime(), 0.0f);
    EXPECT_TRUE(player->isPlaying());
    Steps(1);
    EXPECT_EQ(player->playbackTime(), STEP);
}

TEST_F(GhostsPlayer, BrokenRecordingsFinishAtOnceWithoutTouchingFrames) {
    struct Case {
        const char* name;
        GhostData data;
    };
    GhostData hugeRate = Line(3, 3e38f);
    GhostData one = Line(1, 30.0f);
    const std::vector<Case> cases = {{"no frames", GhostData{}}, {"one frame", one}, {"a huge rate", hugeRate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        puppet->finished = 0;
        Play(c.data);
        Steps(1);
        EXPECT_EQ(puppet->finished, 1);
        EXPECT_TRUE(puppet->poses.empty());
    }
}

TEST_F(GhostsPlayer, StartPlayBackRacesTheNextShuffledGhost) {
    WriteBytes(Shipped("Track_l2_g0"), ZBGameplay::GhostFile::Encode(Line(10, 10.0f)));
    ZBGameplay::GhostManager::Instance()->BuildRandomisedListOfFilenamesForLevel(2);
    player->StartPlayBack();
    ASSERT_TRUE(player->isPlaying());
    EXPECT_EQ(player->ghostData()->m_fileName, "Track_l2_g0");
    player->SetSpeedModifier(3.0f); // the recorded speed always holds
    Steps(5);
    EXPECT_EQ(player->playbackTime(), 5 * STEP);
}

} // namespace
