/*
 * Runs an Animator through short scripted playbacks and compares the outcome with values worked
 * out by hand. A test builds clips and a controller, in code or from JSON, attaches them to an
 * object and steps fixed-length frames. Playback time then flows from the frame step through the
 * current state into tracks that write Probe fields and transforms, while clip events append lines
 * to a journal. That journal is shared static state, so tests with several rounds clear it in
 * between. Its "@n" suffix is the frame number, which is why expected lines depend on how many
 * frames ran before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/anim/AnimTestSupport.h"

using anim_test::Clip;
using anim_test::Controller;
using anim_test::Probe;
using anim_test::Track;
using engine::Animator;

namespace {

constexpr float DT = 0.25f; // exact in binary, so state times land on event times exactly

// m_value from `from` to `to` over `length` seconds.
std::shared_ptr<engine::AnimationClip> Ramp(const std::string& name, float length, float from, float to,
                                            bool loop = false) {
    auto clip = Clip(name, length, loop);
    // The empty path addresses the animated object itself, and the property names a component type
    // and one of its fields. Child objects are reached by a path such as "Panel/Badge" in
    // TracksDriveFieldsAndChildren.
    auto& track = Track(*clip, "", "Test::AnimProbe.m_value");
    track.AddKey(0.0f, {from});
    track.AddKey(length, {to});
    return clip;
}

std::vector<std::string>& Journal() {
    return Probe::Journal();
}

} // namespace

class EngineAnimator : public anim_test::AnimFixture {
protected:
    // Both helpers dereference the lookup directly, so the object must already carry the
    // component.
    Animator& AnimatorOf(engine::GameObject* o) { return *o->GetComponent<Animator>(); }
    Probe& ProbeOf(engine::GameObject* o) { return *o->GetComponent<Probe>(); }
};

TEST_F(EngineAnimator, NormalizedTimeGrowsPastOneAndOnlyLoopingPosesWrap) {
    struct Case {
        bool loop;
        int frames;
        float normalizedTime;
        float value;
    };
    // Worked example: 11 frames of 0.25 s are 2.75 passes of the one-second clip, so the looping
    // pose is sampled at 0.75 and reads 7.5. Without looping, 12 frames still report a normalized
    // time of 3.0, but the pose stays on the last key, 10.
    for (const Case& c : std::vector<Case>{{false, 2, 0.5f, 5.0f},
                                           {false, 6, 1.5f, 10.0f},
                                           {false, 12, 3.0f, 10.0f},
                                           {true, 2, 0.5f, 5.0f},
                                           {true, 6, 1.5f, 5.0f},
                                           {true, 11, 2.75f, 7.5f}}) {
        auto* o = Animated(Controller({{"", {{"Fade", Ramp("fade", 1.0f, 0, 10, c.loop)}}}}));
        Frames(c.frames, DT);
        const auto info = AnimatorOf(o).GetCurrentAnimatorStateInfo(0);
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime) << "loop " << c.loop << " frames " << c.frames;
        EXPECT_FLOAT_EQ(ProbeOf(o).m_value, c.value) << "loop " << c.loop << " frames " << c.frames;
        EXPECT_FLOAT_EQ(info.length, 1.0f);
        EXPECT_EQ(info.loop, c.loop);
        // Destruction is carried out at the end of a frame, so one more frame must run before the
        // next case builds its own object.
        world().Destroy(o);
        Frames(1, DT);
    }
}

TEST_F(EngineAnimator, StateEndCarriesIntoTheNextState) {
    auto intro = Ramp("intro", 1.0f, 0, 10);
    // The event sits on the very last instant of Intro, the moment the state is left. It must fire
    // exactly once, in the fourth frame, and not get lost in the switch to Idle.
    anim_test::Event(*intro, 1.0f, "Say", "intro end");
    auto* o = Animated(Controller({{"", {{"Intro", intro, "Idle"}, {"Idle", Ramp("idle", 1.0f, 100, 200, true)}}}}));
    Animator& a = AnimatorOf(o);
    // Three frames reach 0.75 s, the last step before Intro's end, so the next state must not have
    // taken over yet.
    Frames(3, DT);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Intro"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    Frames(2, DT); // 1.25 s: 0.25 s into Idle
    const auto info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    // The layer was created with an empty name, and its states are then addressed under "Base
    // Layer".
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    // A quarter of the way from 100 to 200. The ranges of the two ramps do not overlap, so the
    // value also proves that Idle wrote it and not Intro.
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 125.0f);
    EXPECT_EQ(Journal(), std::vector<std::string>{"p:Say(intro end)@4"});
}

TEST_F(EngineAnimator, ZeroLengthStatesFinishAtOnce) {
    // Flash has no length but a next state, Idle is a state without a clip, and Pose has no length
    // and nowhere to go. One frame must be enough to pass through Flash.
    auto* o = Animated(
        Controller({{"", {{"Flash", Clip("flash", 0.0f), "Idle"}, {"Idle", nullptr}, {"Pose", Clip("pose", 0.0f)}}}}));
    Animator& a = AnimatorOf(o);
    Frames(1, DT);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a.Play("Pose");
    const auto info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 0.0f);
    // Normalized time cannot be time divided by length here, so a zero-length state counts as
    // finished: it reports 1 right after Play, before a frame has run.
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);
}

TEST_F(EngineAnimator, PlayStartsAtANormalizedTimeOrKeepsTheRunningState) {
    auto* o =
        Animated(Controller({{"", {{"Idle", Ramp("idle", 1.0f, 0, 0, true)}, {"Fade", Ramp("fade", 2.0f, 0, 20)}}}}));
    Animator& a = AnimatorOf(o);
    Frames(1, DT);
    a.Play("Fade", 0, 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Fade")); // at once in the state info
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    Frames(1, DT);
    // Fade lasts 2 s, so a 0.25 s frame adds 0.125 to the 0.5 it started at. The ramp from 0 to 20
    // then reads 0.625 × 20 = 12.5.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 12.5f);

    a.Play("Fade"); // already playing: keeps its time
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
    a.Play("Fade", 0, 0.0f); // an explicit time restarts it
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Idle goes in between so that Fade is no longer the running state; otherwise the next Play
    // would keep Fade's time as it did above.
    a.Play("Idle", 0, 0.5f);
    a.Play("Fade"); // another state: from the start
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    testing_common::LogCapture log;
    // A state or layer that cannot be found only logs a warning; the layer goes on with the state
    // it was in.
    a.Play("Missing");
    a.Play("Fade", 3);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Fade"));
    EXPECT_TRUE(log.HasContaining("no state 'Missing' in any layer", engine::LogLevel::Warning));
    EXPECT_TRUE(log.HasContaining("no layer 3", engine::LogLevel::Warning));
}

TEST_F(EngineAnimator, LayersPlayIndependentlyAndLaterLayersWin) {
    auto move = Clip("move", 1.0f, true);
    auto& position = Track(*move, "", "localPosition");
    position.AddKey(0.0f, {0, 0, 0});
    position.AddKey(1.0f, {4, 0, 0});
    auto& value = Track(*move, "", "Test::AnimProbe.m_value");
    // A single key makes a constant: Move writes 1 at whatever time it is sampled.
    value.AddKey(0.0f, {1});
    auto on = Clip("on", 1.0f);
    Track(*on, "", "Test::AnimProbe.m_tint").AddKey(0.0f, {0, 1, 0, 1});
    // Deliberately the same field that Move writes in the first layer, to show which layer has the
    // last word.
    Track(*on, "", "Test::AnimProbe.m_value").AddKey(0.0f, {7});
    // Each layer starts in its first listed state, so Tint begins in Off, which has no clip.
    auto* o = Animated(Controller({{"", {{"Move", move}}}, {"Tint", {{"Off", nullptr}, {"On", on}}}}));
    Animator& a = AnimatorOf(o);
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Tint"), 1);
    Frames(2, DT);
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 1.0f); // "Off" writes nothing

    a.Play("On", 1, 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("On"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Move"));
    // Starting On in layer 1 must not disturb the time of layer 0: two frames of Move are still
    // 0.5.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    Frames(1, DT);
    // Three frames put Move at 0.75 of its way from 0 to 4. On has no position track, so the lower
    // layer's position remains visible.
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 3.0f);
    EXPECT_EQ(ProbeOf(o).m_tint, engine::Color(0, 1, 0, 1));
    // Both layers wrote this field in the same frame, Move with 1 and On with 7, and the later
    // layer overwrote the earlier.
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 7.0f);

    a.Play("Off"); // layer -1: the first layer that has the state
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Off"));
    // A state is found by the hash of its short name or of "Layer.State". Layer -1 searches the
    // layers in general, while layer 0 does not see a state that belongs to layer 1.
    EXPECT_TRUE(a.HasState(1, Animator::StringToHash("On")));
    EXPECT_TRUE(a.HasState(-1, Animator::StringToHash("Tint.On")));
    EXPECT_FALSE(a.HasState(0, Animator::StringToHash("On")));
}

TEST_F(EngineAnimator, CrossFadeBlendsThePosesLinearly) {
    auto from = Clip("from", 1.0f, true);
    Track(*from, "", "Test::AnimProbe.m_value").AddKey(0.0f, {0});
    auto to = Clip("to", 1.0f, true);
    Track(*to, "", "Test::AnimProbe.m_value").AddKey(0.0f, {10});
    Track(*to, "", "localScale").AddKey(0.0f, {3, 3, 3});
    auto* o = Animated(Controller({{"", {{"A", from}, {"B", to}}}}));
    Animator& a = AnimatorOf(o);
    Frames(1, DT);
    // The duration is a fraction of the current state's length, not seconds.
    a.CrossFade("B", 0.5f); // half of A's one second
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("B"));
    Frames(1, DT);
    // One 0.25 s frame is half of the 0.5 s fade, so the constants 0 and 10 mix to 5.
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 5.0f);
    // A does not animate the scale: it blends from the pose on screen when the fade began.
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 2.0f);
    Frames(1, DT);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
    // B has been running since the fade began, so after the two fade frames it stands at 0.5 and
    // does not start again from 0.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 10.0f);
    // Outside a transition there is no next state, which shows as a hash of 0.
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).shortNameHash, 0);

    a.CrossFade("A", 0.0f); // no duration: a plain play
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(EngineAnimator, EventsFireOncePerPassInTimeOrder) {
    auto once = Ramp("once", 1.0f, 0, 1);
    // The events are added latest first, so the expected order can only come from sorting by time
    // and not from the order of insertion.
    anim_test::Event(*once, 1.0f, "Say", "end");
    anim_test::Event(*once, 0.5f, "Ping");
    anim_test::Event(*once, 0.0f, "Say", "start");
    auto* o = Animated(Controller({{"", {{"Once", once}}}}));
    // Eight frames are 2 s, twice the clip's length, so an event repeated after the end would show
    // up as an extra line. The event at time 0 fires in the first frame.
    Frames(8, DT);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Say(start)@1", "p:Ping@2", "p:Say(end)@4"}));

    // One long step passes all of them in one frame, still in order.
    Journal().clear();
    // The explicit time 0 is needed: a plain Play of the finished state would keep its time and
    // leave no events to pass.
    AnimatorOf(o).Play("Once", 0, 0.0f);
    // A manual update does not advance the frame counter, so all three lines carry frame 8.
    AnimatorOf(o).Update(5.0f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Say(start)@8", "p:Ping@8", "p:Say(end)@8"}));
}

TEST_F(EngineAnimator, LoopingEventsFireOncePerLoop) {
    auto loop = Ramp("loop", 1.0f, 0, 1, true);
    anim_test::Event(*loop, 0.5f, "Say", "half");
    anim_test::Event(*loop, 0.0f, "Say", "top");
    auto* o = Animated(Controller({{"", {{"Loop", loop}}}}));
    // Ten frames are 2.5 s. "half" is reached at 0.5, 1.5 and 2.5 s, in frames 2, 6 and 10; "top"
    // fires in frame 1 and then in the frames landing on a loop boundary, 4 and 8. A boundary
    // counts once, not as both end and start.
    Frames(10, DT);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Say(top)@1", "p:Say(half)@2", "p:Say(top)@4", "p:Say(half)@6",
                                                   "p:Say(top)@8", "p:Say(half)@10"}));
    Journal().clear();
    // The step excludes its start and includes its end. The "half" at 2.5 s has already fired and
    // stays silent, while 3.0, 3.5, 4.0 and 4.5 s each produce a line, including two loops passed
    // in one call.
    AnimatorOf(o).Update(2.0f); // 2.5 s → 4.5 s
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"p:Say(top)@10", "p:Say(half)@10", "p:Say(top)@10", "p:Say(half)@10"}));
}

TEST_F(EngineAnimator, EventsReachEveryComponentWithTheMethod) {
    auto clip = Ramp("c", 1.0f, 0, 1);
    anim_test::Event(*clip, 0.25f, "Ping");
    anim_test::Event(*clip, 0.5f, "Vanish");
    auto* o = Animated(Controller({{"", {{"S", clip}}}}));
    // A second component with a Ping method: the event is delivered to both, not just to the first
    // match.
    o->AddComponent<anim_test::Echo>();
    testing_common::LogCapture log;
    Frames(2, DT);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Ping@1", "echo:Ping"}));
    EXPECT_TRUE(log.Has("Animation event 'Vanish' of clip 'c' on 'Animated': no component has that method"));
    // An event without a receiver counts as an error, and it is reported once for the one time it
    // was passed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(EngineAnimator, AnEventMayDestroyOrSwitchOffItsObject) {
    struct Case {
        const char* first;
        std::vector<std::string> journal;
        bool objectAlive;
    };
    const std::vector<Case> cases = {
        // Destroy waits for the end of the frame: the frame's later events still fire.
        {"DestroyObject", {"p:DestroyObject", "p:Ping@F"}, false},
        {"Deactivate", {"p:Deactivate"}, true},
        {"DestroyAnimator", {"p:DestroyAnimator"}, true},
    };
    for (const auto& c : cases) {
        Journal().clear();
        auto clip = Ramp("c", 1.0f, 0, 1);
        // Both events share one time, so they are passed in the same step and fire in the order
        // they were added. The third one, a frame later, shows whether playback went on.
        anim_test::Event(*clip, 0.25f, c.first);
        anim_test::Event(*clip, 0.25f, "Ping");
        anim_test::Event(*clip, 0.5f, "Say", "later");
        auto* o = Animated(Controller({{"", {{"S", clip}}}}));
        // The raw pointer must not be used once the object is destroyed; the Ref then yields null
        // and can be tested after the frames have run.
        const engine::Ref<engine::GameObject> ref(o);
        // The frame counter keeps running from case to case, so the number of the frame that will
        // fire the events is computed here, before stepping.
        const std::string frame = std::to_string(engine::Time::frameCount() + 1);
        std::vector<std::string> expected = c.journal;
        for (auto& line : expected) {
            // A trailing 'F' is this table's placeholder for that frame number. The other expected
            // lines end in other letters and pass through unchanged.
            if (line.back() == 'F') {
                line = line.substr(0, line.size() - 1) + frame;
            }
        }
        Frames(4, DT);
        EXPECT_EQ(Journal(), expected) << c.first;
        EXPECT_EQ(ref.Get() != nullptr, c.objectAlive) << c.first;
        if (ref) {
            world().Destroy(ref.Get());
            Frames(1, DT);
        }
    }
}

TEST_F(EngineAnimator, TimeScaleZeroFreezesNormalAnimatorsButNotUnscaledOnes) {
    // Both objects use the same controller, so the differing results also show that playback time
    // belongs to the animator and not to the shared asset.
    auto controller = Controller({{"", {{"Fade", Ramp("fade", 1.0f, 0, 10)}}}});
    auto* normal = Animated(controller, "Normal");
    auto* unscaled = Animated(controller, "Unscaled");
    AnimatorOf(unscaled).SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    engine::Time::SetTimeScale(0.0f);
    Frames(2, DT);
    EXPECT_FLOAT_EQ(AnimatorOf(normal).GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(ProbeOf(normal).m_value, 0.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(unscaled).GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(ProbeOf(unscaled).m_value, 5.0f);
    engine::Time::SetTimeScale(0.5f);
    Frames(2, DT);
    // At half speed two frames add 0.25 s to the normal animator, which was still at 0, giving
    // 2.5. The unscaled one adds a full 0.5 s to its 0.5 and reaches 10.
    EXPECT_FLOAT_EQ(ProbeOf(normal).m_value, 2.5f);
    EXPECT_FLOAT_EQ(ProbeOf(unscaled).m_value, 10.0f);
}

TEST_F(EngineAnimator, ManualUpdateAdvancesEvenWhenDisabledAndDisabledHoldsThePose) {
    auto* o = Animated(Controller({{"", {{"Fade", Ramp("fade", 1.0f, 0, 10)}}}}));
    Animator& a = AnimatorOf(o);
    Frames(1, DT);
    a.SetEnabled(false);
    // A value the ramp from 0 to 10 cannot produce, so a write by the disabled animator would be
    // noticed.
    ProbeOf(o).m_value = 99.0f;
    Frames(4, DT);
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 99.0f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a.Update(0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 5.0f);
    a.SetSpeed(2.0f);
    // Speed applies to manual updates as well: 0.125 s × 2 moves the state from 0.5 to 0.75, hence
    // 7.5.
    a.Update(0.125f);
    EXPECT_FLOAT_EQ(ProbeOf(o).m_value, 7.5f);
    a.SetEnabled(true);
    Frames(1, DT);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f); // speed 2 in the frame too
}

TEST_F(EngineAnimator, TracksDriveFieldsAndChildren) {
    auto clip = Clip("all", 1.0f);
    auto& value = Track(*clip, "", "Test::AnimProbe.m_value");
    value.AddKey(0.0f, {0});
    value.AddKey(1.0f, {1});
    auto& tint = Track(*clip, "", "Test::AnimProbe.m_tint");
    tint.AddKey(0.0f, {1, 1, 1, 0});
    tint.AddKey(1.0f, {0, 0.5f, 1, 1});
    // Step holds a key's value until the next key is reached. A flag has no meaningful value in
    // between, so it is not interpolated.
    auto& flag = Track(*clip, "", "Test::AnimProbe.m_flag", engine::AnimationInterpolation::Step);
    flag.AddKey(0.0f, {0});
    flag.AddKey(0.5f, {1});
    auto& offset = Track(*clip, "", "Test::AnimProbe.m_offset");
    offset.AddKey(0.0f, {0, 0});
    offset.AddKey(1.0f, {2, -2});
    auto& childPosition = Track(*clip, "Panel/Badge", "localPosition");
    childPosition.AddKey(0.0f, {0, 0, 0});
    childPosition.AddKey(1.0f, {0, 8, 0});
    auto& childRotation = Track(*clip, "Panel/Badge", "localRotation");
    childRotation.AddKey(0.0f, {0, 0, 0});
    childRotation.AddKey(1.0f, {0, 0, 90});
    auto& shown = Track(*clip, "Panel", "active", engine::AnimationInterpolation::Step);
    shown.AddKey(0.0f, {0});
    shown.AddKey(0.75f, {1});

    engine::GameObject* o = engine::GameObject::Create("Animated");
    // The object stays inactive until its children exist and the controller is set, because
    // enabling the animator resolves the track paths and writes the first pose.
    o->SetActive(false);
    o->AddComponent<Probe>();
    auto* panel = engine::GameObject::Create("Panel", &o->transform());
    engine::GameObject::Create("Badge", &panel->transform())->AddComponent<Probe>();
    o->AddComponent<Animator>()->SetController(Controller({{"", {{"All", clip}}}}));
    o->SetActive(true);
    EXPECT_FALSE(panel->activeSelf()); // the pose at 0 is written when the animator is enabled

    // Half a second lands exactly on the flag's second key, which therefore already applies. The
    // linear tracks are halfway: green, for example, goes from 1 to 0.5 and reads 0.75.
    Frames(2, DT);
    Probe& p = ProbeOf(o);
    EXPECT_FLOAT_EQ(p.m_value, 0.5f);
    EXPECT_FLOAT_EQ(p.m_tint.r, 0.5f);
    EXPECT_FLOAT_EQ(p.m_tint.g, 0.75f);
    EXPECT_FLOAT_EQ(p.m_tint.b, 1.0f);
    EXPECT_FLOAT_EQ(p.m_tint.a, 0.5f);
    EXPECT_TRUE(p.m_flag);
    EXPECT_FLOAT_EQ(p.m_offset.y, -1.0f);
    auto& badge = panel->transform().Find("Badge")->gameObject().transform();
    // Badge is animated although its parent Panel is still inactive; a track's target does not
    // have to be active.
    EXPECT_FLOAT_EQ(badge.localPosition().y, 4.0f);
    // Rotation keys are Euler angles in degrees. The result is read back through a quaternion, so
    // it is compared with a tolerance.
    EXPECT_NEAR(engine::EulerAngles(badge.localRotation()).z, 45.0f, 1e-3f);
    EXPECT_FALSE(panel->activeSelf());
    // The third frame reaches 0.75 s, where the step key switches Panel on.
    Frames(1, DT);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(EngineAnimator, ApplyOnEnableCanBeSwitchedOff) {
    for (bool apply : {true, false}) {
        engine::GameObject* o = engine::GameObject::Create("Animated");
        o->SetActive(false);
        // The marker lies outside the ramp's 3 to 10. No frame is stepped afterwards, so a change
        // can only come from enabling.
        o->AddComponent<Probe>()->m_value = -1.0f;
        auto* a = o->AddComponent<Animator>();
        a->m_applyOnEnable = apply;
        a->SetController(Controller({{"", {{"Fade", Ramp("fade", 1.0f, 3, 10)}}}}));
        o->SetActive(true);
        EXPECT_FLOAT_EQ(ProbeOf(o).m_value, apply ? 3.0f : -1.0f) << apply;
    }
}

TEST_F(EngineAnimator, MissingTargetsWarnAndRebindFindsThemLater) {
    auto clip = Clip("late", 1.0f);
    Track(*clip, "Late", "localScale").AddKey(0.0f, {2, 2, 2});
    testing_common::LogCapture log;
    auto* o = Animated(Controller({{"", {{"S", clip}}}}));
    Frames(1, DT);
    EXPECT_TRUE(log.Has("Animator on 'Animated': clip 'late' track localScale: no object at path 'Late' under "
                        "'Animated'"));
    // The child now exists, but its track was already resolved without a target. The scale stays 1
    // until Rebind looks the paths up again.
    auto* late = engine::GameObject::Create("Late", &o->transform());
    Frames(1, DT);
    EXPECT_FLOAT_EQ(late->transform().localScale().x, 1.0f);
    AnimatorOf(o).Rebind();
    Frames(1, DT);
    EXPECT_FLOAT_EQ(late->transform().localScale().x, 2.0f);
}

TEST_F(EngineAnimator, HashesAreFnv1aAndMatchTheStateInfo) {
    // With no characters to mix in, FNV-1a returns its 32-bit offset basis. Hashes are carried as
    // int, so values above the int range need the cast and compare as negative numbers.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("Intro"), Animator::StringToHash("Outro"));
    // A layer with its own name puts that name in front of the state's, where the unnamed layer
    // uses "Base Layer".
    auto* o = Animated(Controller({{"UI", {{"Intro", Clip("i", 1.0f)}}}}));
    const auto info = AnimatorOf(o).GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Intro"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("UI.Intro"));
    EXPECT_TRUE(AnimatorOf(o).HasState(0, Animator::StringToHash("UI.Intro")));
}

TEST_F(EngineAnimator, LoadsItsControllerFromContentAndSurvivesInstantiate) {
    WriteResource("Animations/T/Fade", R"({"animationClip": {"length": 1,
        "tracks": [{"property": "Test::AnimProbe.m_value", "keys": [{"t": 0, "v": [0]}, {"t": 1, "v": [10]}]}],
        "events": [{"t": 0.5, "function": "Say", "argument": "half"}]}})");
    WriteResource("Animations/T/Ctl", R"({"animatorController": {"layers": [{"states": [
        {"name": "Fade", "clip": "Animations/T/Fade", "speed": 0.5}]}]}})");
    WriteResource("Prefabs/Faded", R"({"template": {"name": "Faded", "components": [
        {"type": "Test::AnimProbe"},
        {"type": "engine::Animator", "fields": {"m_controller": "Animations/T/Ctl", "m_updateMode": "UnscaledTime", "m_speed": 2}}
    ]}})");
    engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/Faded");
    ASSERT_NE(original, nullptr);
    // With the time scale at 0 the copy can only advance if the update mode from the prefab's
    // fields was applied.
    engine::Time::SetTimeScale(0.0f);
    auto* copy = world().Instantiate(*original);
    Frames(2, DT); // speed 2 × state speed 0.5, on real time
    // Two frames × 0.25 s × 2 × 0.5 give 0.5 s, half of the ramp to 10. The event at 0.5 s is
    // reached in that same second frame.
    EXPECT_FLOAT_EQ(ProbeOf(copy).m_value, 5.0f);
    EXPECT_EQ(Journal(), std::vector<std::string>{"p:Say(half)@2"});
}

TEST_F(EngineAnimator, AMissingControllerIsOneErrorAndNoPlayback) {
    testing_common::LogCapture log;
    engine::GameObject* o = engine::GameObject::Create("Broken");
    o->SetActive(false);
    o->AddComponent<Animator>()->m_controller = "Animations/Nowhere";
    o->SetActive(true);
    Frames(3, DT);
    // The load fails once; the three frames that follow neither repeat the error nor start a
    // state, so the state info keeps the hash 0.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining("Animations/Nowhere.json: cannot open file"));
    EXPECT_EQ(AnimatorOf(o).GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}
