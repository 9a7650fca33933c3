/*
 * Plays a TimelinePlayer over small stages of bound objects and checks poses, time, signals and
 * logged errors after a fixed number of frames. Clips and signals refer to objects by their index
 * in the player's bindings. As time advances, clips write to the bound object, and both clip
 * events and signals land in the journal shared by the probes. Most tests use the fixture's Build,
 * which must run before the value readers; others author the player in JSON or set it up by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TimelinePlayer.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/anim/AnimTestSupport.h"

using anim_test::Clip;
using anim_test::Probe;
using anim_test::Track;
using engine::TimelinePlayer;

namespace {

// A power of two, so sums of frames hit key, event and signal times exactly.
constexpr float DT = 0.25f;

std::vector<std::string>& Journal() {
    return Probe::Journal();
}

// The label becomes the prefix of the probe's journal lines, which tells the receivers apart, as
// in "a:Ping" and "b:Say(done)".
engine::GameObject* ProbeObject(const std::string& name, const std::string& label) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->AddComponent<Probe>()->m_label = label;
    return o;
}

} // namespace

class EngineAnimTimeline : public anim_test::AnimFixture {
protected:
    // Director with clips on two objects: A's value ramps 0→10 over [0, 1]; B slides x 0→4 over
    // [0.5, 1.5]; A's clip pings at 0.5 and a signal tells B "done" at 1.0.
    TimelinePlayer* Build(engine::TimelineWrapMode wrap, bool playOnAwake = true) {
        m_a = ProbeObject("A", "a");
        m_b = ProbeObject("B", "b");
        // A position outside the slide's 0 to 4, so the tests can tell "not yet driven" from
        // "driven to the start".
        m_b->transform().SetLocalPosition({9, 0, 0});
        auto ramp = Clip("ramp", 1.0f);
        auto& value = Track(*ramp, "", "Test::AnimProbe.m_value");
        value.AddKey(0.0f, {0});
        value.AddKey(1.0f, {10});
        anim_test::Event(*ramp, 0.5f, "Ping");
        auto slide = Clip("slide", 1.0f);
        auto& x = Track(*slide, "", "localPosition");
        x.AddKey(0.0f, {0, 0, 0});
        x.AddKey(1.0f, {4, 0, 0});

        engine::GameObject* director = engine::GameObject::Create("Director");
        // The player is filled in while inactive, because activating the object is what starts
        // playback when play on awake is set.
        director->SetActive(false);
        auto* player = director->AddComponent<TimelinePlayer>();
        player->m_bindings = {m_a, m_b};
        // The first value is an index into m_bindings and the third the start time on the
        // timeline, so slide covers 0.5 to 1.5 s.
        player->m_clips.push_back({0, "", 0.0f, ramp});
        player->m_clips.push_back({1, "", 0.5f, slide});
        player->m_signals.push_back({1.0f, 1, "Say", "done"});
        player->m_wrapMode = wrap;
        player->m_playOnAwake = playOnAwake;
        director->SetActive(true);
        return player;
    }
    float AValue() const { return m_a->GetComponent<Probe>()->m_value; }
    float BX() const { return m_b->transform().localPosition().x; }

    // Set by Build, and null before it. A second Build replaces both, after which AValue and BX
    // read only the newest pair.
    engine::GameObject* m_a = nullptr;
    engine::GameObject* m_b = nullptr;
};

TEST_F(EngineAnimTimeline, DrivesTwoObjectsAndSignalsInTimeOrder) {
    TimelinePlayer* player = Build(engine::TimelineWrapMode::Hold);
    // Number of the first frame to be stepped. The journal's frame suffixes are expected relative
    // to it.
    const int64_t first = engine::Time::frameCount() + 1;
    // The end of the last clip: slide starts at 0.5 s and lasts 1 s.
    EXPECT_DOUBLE_EQ(player->duration(), 1.5);
    Frames(1, DT);
    EXPECT_FLOAT_EQ(AValue(), 2.5f);
    EXPECT_FLOAT_EQ(BX(), 9.0f); // B's clip has not started: untouched
    // At 0.75 s the ramp is at 7.5, while slide is 0.25 s into its own time and gives x = 1.
    Frames(2, DT);
    EXPECT_FLOAT_EQ(AValue(), 7.5f);
    EXPECT_FLOAT_EQ(BX(), 1.0f);
    Frames(3, DT);
    EXPECT_FLOAT_EQ(AValue(), 10.0f); // A's clip ended: holds its last pose
    EXPECT_FLOAT_EQ(BX(), 4.0f);
    Frames(4, DT);
    EXPECT_TRUE(player->isPlaying()); // Hold stays at the end
    EXPECT_DOUBLE_EQ(player->time(), 1.5);
    // Ping at 0.5 s falls in the second frame and the signal at 1.0 s in the fourth. Each appears
    // once, although the player goes on holding at the end for several frames.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Ping@" + std::to_string(first + 1),
                                                   "b:Say(done)@" + std::to_string(first + 3)}));
}

TEST_F(EngineAnimTimeline, PlayPauseStopAndSetTime) {
    TimelinePlayer* player = Build(engine::TimelineWrapMode::Hold, false);
    Frames(2, DT);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(AValue(), 0.0f);
    player->Play();
    Frames(2, DT);
    EXPECT_FLOAT_EQ(AValue(), 5.0f);
    player->Pause();
    Frames(2, DT);
    EXPECT_FLOAT_EQ(AValue(), 5.0f);
    EXPECT_DOUBLE_EQ(player->time(), 0.5);
    player->Play(); // resumes
    Frames(1, DT);
    EXPECT_FLOAT_EQ(AValue(), 7.5f);
    // Stop rewinds the time without evaluating it, so A keeps 7.5 and does not jump back to the
    // ramp's start.
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    Frames(1, DT);
    EXPECT_FLOAT_EQ(AValue(), 7.5f); // stopped: the pose stays as last written

    Journal().clear();
    // Evaluate writes the pose for the set time without playing: 1.25 s is 0.75 s into slide, so x
    // is 3. The jump passes both Ping and the signal.
    player->SetTime(1.25);
    player->Evaluate();
    EXPECT_FLOAT_EQ(BX(), 3.0f);
    EXPECT_TRUE(Journal().empty()); // jumps fire nothing
}

TEST_F(EngineAnimTimeline, WrapModesAtTheEnd) {
    TimelinePlayer* none = Build(engine::TimelineWrapMode::None);
    // Six frames reach the end exactly. None then stops and rewinds the time to 0 but leaves the
    // last pose in place, so x stays 4.
    Frames(6, DT);
    EXPECT_FALSE(none->isPlaying());
    EXPECT_DOUBLE_EQ(none->time(), 0.0);
    EXPECT_FLOAT_EQ(BX(), 4.0f);
    EXPECT_EQ(Journal().size(), 2u);

    Journal().clear();
    // The first player has stopped by now, so the shared journal receives lines only from this
    // second stage.
    TimelinePlayer* loop = Build(engine::TimelineWrapMode::Loop);
    Frames(7, DT); // 1.75 s: 0.25 s into the second pass
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_DOUBLE_EQ(loop->time(), 0.25);
    EXPECT_FLOAT_EQ(AValue(), 2.5f);
    Frames(6, DT); // 3.25 s: pings at 0.5 and 2.0, "done" at 1.0 and 2.5
    int pings = 0;
    int dones = 0;
    for (const auto& line : Journal()) {
        // rfind with position 0 is a prefix test, which leaves the frame number at the end of the
        // line out of the comparison.
        pings += line.rfind("a:Ping", 0) == 0 ? 1 : 0;
        dones += line.rfind("b:Say(done)", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(pings, 2);
    EXPECT_EQ(dones, 2);
}

TEST_F(EngineAnimTimeline, AuthoredBindingsFollowTheCloneAndTimeScaleZeroFreezesIt) {
    WriteResource("Animations/T/Grow", R"({"animationClip": {"length": 1,
        "tracks": [{"property": "localScale", "keys": [{"t": 0, "v": [1, 1, 1]}, {"t": 1, "v": [3, 3, 3]}]}]}})");
    // The binding refers to the child with id 2 inside the template. Instantiating has to point it
    // at the copy's own Hero, or the template's would be animated.
    WriteResource("Prefabs/Staged", R"({"template": {"name": "Staged", "components": [
        {"type": "engine::TimelinePlayer", "fields": {
            "m_bindings": [{"ref": 2}],
            "m_clips": [{"binding": 0, "clip": "Animations/T/Grow", "start": 0}],
            "m_signals": [{"time": 0.5, "binding": 0, "function": "Say", "argument": "half"}],
            "m_wrapMode": "Hold", "m_updateMode": "Normal"}}],
        "children": [{"name": "Hero", "id": 2, "components": [{"type": "Test::AnimProbe", "fields": {"m_label": "hero"}}]}]
    }})");
    engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/Staged");
    ASSERT_NE(original, nullptr);
    auto* copy = world().Instantiate(*original);
    auto* hero = copy->transform().Find("Hero");
    Frames(2, DT);
    // Half of the way from 1 to 3 after 0.5 s. The template's Hero must still have its scale of 1.
    EXPECT_FLOAT_EQ(hero->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(original->transform().Find("Hero")->localScale().x, 1.0f);
    // Asserted rather than expected, since the next line indexes the journal.
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_EQ(Journal()[0].rfind("hero:Say(half)", 0), 0u);
    engine::Time::SetTimeScale(0.0f);
    Frames(2, DT);
    EXPECT_FLOAT_EQ(hero->localScale().x, 2.0f);
}

TEST_F(EngineAnimTimeline, ASignalWithoutAReceiverIsAnError) {
    testing_common::LogCapture log;
    engine::GameObject* target = engine::GameObject::Create("Mute");
    engine::GameObject* director = engine::GameObject::Create("Director");
    director->SetActive(false);
    auto* player = director->AddComponent<TimelinePlayer>();
    player->m_bindings = {target};
    player->m_signals.push_back({0.25f, 0, "TriggerCompleteEvent", ""});
    // Binding 3 does not exist in a list of one object. This is a different error from the signal
    // above, whose object exists but has no component with the method.
    player->m_signals.push_back({0.25f, 3, "Ping", ""});
    director->SetActive(true);
    Frames(2, DT);
    EXPECT_TRUE(log.Has("TimelinePlayer on 'Director': signal 'TriggerCompleteEvent' on 'Mute': no component has "
                        "that method"));
    EXPECT_TRUE(log.Has("TimelinePlayer on 'Director': signal 'Ping' has no bound object (binding 3)"));
}
