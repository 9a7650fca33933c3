/*
 * Runs a camera brain in a small test world and checks which virtual camera it follows, how it
 * moves from one to the next and when it reports a change. A test builds the brain and its
 * cameras, alters a priority or an enabled state, and then calls Frames, since the brain only
 * reacts when a frame runs. The result is read from the brain's own transform and camera, which
 * show the blended pose. Several tests rebuild the world for each case, and must then fetch the
 * brain and cameras again.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/time/Time.h"
#include "tests/engine/camera/CameraTestSupport.h"

using camera_test::MakeBrain;
using camera_test::MakeCamera;
using engine::BlendStyle;
using engine::CameraBrain;
using engine::Euler;
using engine::VirtualCamera;

namespace {

class EngineCameraBrain : public camera_test::CameraWorld {
protected:
    glm::vec3 BrainPosition() const { return m_brain->transform().position(); }
    glm::quat BrainRotation() const { return m_brain->transform().rotation(); }
    // The lens is read from the Camera on the brain's own object, so that component has to be
    // there.
    float BrainFieldOfView() const { return m_brain->GetComponent<engine::Camera>()->m_fieldOfView; }

    // Not owned here. After a TearDown the old pointer must not be used until MakeBrain has set a
    // new one.
    CameraBrain* m_brain = nullptr;
};

} // namespace

TEST_F(EngineCameraBrain, HighestPriorityIsLiveAndTiesGoToTheLatestActivatedOrPrioritised) {
    // With cuts there is no blend to wait for, so one frame is enough to compare positions
    // exactly.
    m_brain = MakeBrain(BlendStyle::Cut, 0.0f);
    VirtualCamera* low = MakeCamera("Low", glm::vec3(1, 0, 0), Euler(0, 0, 0), 10);
    VirtualCamera* first = MakeCamera("First", glm::vec3(2, 0, 0), Euler(0, 0, 0), 20);
    VirtualCamera* second = MakeCamera("Second", glm::vec3(3, 0, 0), Euler(0, 0, 0), 20);
    Frames(1);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), second); // same priority, enabled later
    EXPECT_EQ(BrainPosition(), glm::vec3(3, 0, 0));

    // The value does not change, but the call alone makes this camera the most recent among
    // equals.
    first->SetPriority(20); // re-prioritised: now the latest of the tie
    Frames(1);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), first);

    // The brain reads the field when it chooses, so no setter call is needed for 30 to beat 20.
    low->m_priority = 30; // a direct field write counts as well
    Frames(1);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), low);
    EXPECT_EQ(BrainPosition(), glm::vec3(1, 0, 0));

    // The rig's pattern: everything to 0, then one to 1.
    for (VirtualCamera* c : {low, first, second}) {
        // No frame runs until one camera has been raised again, so the passing tie at 0 is never
        // acted on.
        c->SetPriority(0);
    }
    second->SetPriority(1);
    Frames(1);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), second);
}

TEST_F(EngineCameraBrain, ActivatingAndDeactivatingSwitchesTheLiveCameraAndRaisesTheEvent) {
    m_brain = MakeBrain(BlendStyle::Cut, 0.0f);
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
    // Subscribed before any camera exists, to catch the first activation too, which has no
    // outgoing camera.
    m_brain->CameraActivated().Subscribe(
        [&changes](VirtualCamera* incoming, VirtualCamera* outgoing) { changes.emplace_back(incoming, outgoing); });
    VirtualCamera* road = MakeCamera("Road", glm::vec3(0, 5, 0), Euler(0, 0, 0), 1);
    // Starts inactive. With priority 5 against 1 it would otherwise be live from the first frame.
    VirtualCamera* crash = MakeCamera("Crash", glm::vec3(0, 9, 0), Euler(0, 0, 0), 5, 60.0f, false);
    // The second frame must add no event: only a change is reported, not every frame.
    Frames(2);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), road);

    crash->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), crash);
    EXPECT_EQ(BrainPosition(), glm::vec3(0, 9, 0));

    // Switching off the component has the same effect as an inactive object: the camera drops out
    // and the next best takes over.
    crash->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), road);

    crash->SetEnabled(true);
    Frames(1);
    world().Destroy(&crash->gameObject());
    Frames(2);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), road);

    const std::vector<std::pair<VirtualCamera*, VirtualCamera*>> expected = {
        {road, nullptr}, {crash, road}, {road, crash}, {crash, road}, {road, nullptr}};
    EXPECT_EQ(changes, expected); // the destroyed camera reads as null when it is left
}

TEST_F(EngineCameraBrain, BlendIsHalfwayAtHalfTheBlendTime) {
    struct Case {
        BlendStyle style;
        // Expected weight at 0.2 of the blend time. The eased value is 3t² - 2t³ = 0.12 - 0.016 =
        // 0.104.
        float weightAtFifth;
    };
    for (const Case& c : {Case{BlendStyle::Linear, 0.2f}, Case{BlendStyle::EaseInOut, 0.104f}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // Gives each style a world of its own. The calls stay paired with the framework's, which
        // sets up before the body and tears down after it.
        TearDown();
        SetUp();
        m_brain = MakeBrain(c.style, 1.0f);
        MakeCamera("From", glm::vec3(0, 0, 0), Euler(0, 0, 0), 10, 40.0f);
        VirtualCamera* to = MakeCamera("To", glm::vec3(10, 0, 0), Euler(0, 90, 0), 5, 80.0f);
        // Lets "From" go live first, so that raising the other camera is a change between two
        // cameras and can blend.
        Frames(1, 0.1f);
        to->SetPriority(20);
        Frames(1, 0.1f); // the switch frame still shows the outgoing camera
        EXPECT_TRUE(m_brain->IsBlending());
        EXPECT_EQ(m_brain->ActiveVirtualCamera(), to);
        EXPECT_NEAR(BrainPosition().x, 0.0f, 1e-5f);

        // The switch frame counted as time 0, so two more frames of 0.1 s reach 0.2: x is 2 when
        // linear and 1.04 when eased.
        Frames(2, 0.1f);
        EXPECT_NEAR(BrainPosition().x, 10.0f * c.weightAtFifth, 1e-4f);
        // At 0.5 s both styles have weight 0.5, which gives 45 degrees and a field of view of (40
        // + 80) / 2 = 60.
        Frames(3, 0.1f);
        EXPECT_NEAR(BrainPosition().x, 5.0f, 1e-4f);
        EXPECT_LT(engine::Angle(BrainRotation(), Euler(0, 45, 0)), 0.05f);
        EXPECT_NEAR(BrainFieldOfView(), 60.0f, 1e-3f);
        EXPECT_TRUE(m_brain->IsBlending());

        // Ten frames after the switch the blend is over. Position and field of view are compared
        // exactly, because the brain now shows the camera itself, not a mix.
        Frames(5, 0.1f);
        EXPECT_FALSE(m_brain->IsBlending());
        EXPECT_EQ(BrainPosition(), glm::vec3(10, 0, 0));
        EXPECT_LT(engine::Angle(BrainRotation(), Euler(0, 90, 0)), 1e-3f);
        EXPECT_EQ(BrainFieldOfView(), 80.0f);
    }
}

TEST_F(EngineCameraBrain, CutStyleAndZeroTimeSwitchOnTheSameFrame) {
    // Two ways to get a hard switch: a cut ignores its 2 s, and an easing style with zero time has
    // nothing to ease over.
    for (const auto& blend : {std::pair{BlendStyle::Cut, 2.0f}, std::pair{BlendStyle::EaseInOut, 0.0f}}) {
        TearDown();
        SetUp();
        m_brain = MakeBrain(blend.first, blend.second);
        MakeCamera("From", glm::vec3(0, 0, 0), Euler(0, 0, 0), 10);
        VirtualCamera* to = MakeCamera("To", glm::vec3(4, 1, 2), Euler(10, 30, 0), 5, 35.0f);
        Frames(1);
        to->SetPriority(20);
        // Unlike the first frame of a blend, this one already shows the incoming camera.
        Frames(1);
        EXPECT_FALSE(m_brain->IsBlending());
        EXPECT_EQ(BrainPosition(), glm::vec3(4, 1, 2));
        EXPECT_EQ(BrainFieldOfView(), 35.0f);
    }
}

TEST_F(EngineCameraBrain, CustomBlendsOverrideTheDefaultWithWildcards) {
    m_brain = MakeBrain(BlendStyle::Linear, 1.0f);
    auto custom = [](const char* from, const char* to, BlendStyle style, float time) {
        engine::CustomBlend b;
        b.m_from = from;
        b.m_to = to;
        b.m_blend.m_style = style;
        b.m_blend.m_time = time;
        return b;
    };
    // The order in the list is not the order of precedence: B to C fits the first two entries, and
    // the second one wins.
    m_brain->m_customBlends = {custom("B", engine::ANY_CAMERA, BlendStyle::Linear, 2.0f),
                               custom(engine::ANY_CAMERA, "C", BlendStyle::EaseInOut, 0.5f),
                               custom("A", "B", BlendStyle::Cut, 0.0f)};
    struct Case {
        const char* from;
        const char* to;
        BlendStyle style;
        float time;
    };
    const Case cases[] = {
        {"A", "B", BlendStyle::Cut, 0.0f},       // exact pair, though listed last
        {"B", "C", BlendStyle::EaseInOut, 0.5f}, // any-to-C beats B-to-any
        {"B", "A", BlendStyle::Linear, 2.0f},    // B-to-any
        {"C", "A", BlendStyle::Linear, 1.0f},    // default
        {"", "B", BlendStyle::Linear, 1.0f},     // an unnamed outgoing pose matches only wildcards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // The lookup works on names alone, so it can be asked before any camera exists.
        const engine::CameraBlendDefinition blend = m_brain->BlendFor(c.from, c.to);
        EXPECT_EQ(blend.m_style, c.style);
        EXPECT_EQ(blend.m_time, c.time);
    }

    MakeCamera("A", glm::vec3(0, 0, 0), Euler(0, 0, 0), 10);
    VirtualCamera* b = MakeCamera("B", glm::vec3(6, 0, 0), Euler(0, 0, 0), 5);
    Frames(1);
    b->SetPriority(20);
    Frames(1);
    // Shows that a real switch uses the same rules. The default of 1 s would still be blending at
    // x = 0, but the A-to-B entry is a cut.
    EXPECT_FALSE(m_brain->IsBlending());
    EXPECT_EQ(BrainPosition(), glm::vec3(6, 0, 0));
}

TEST_F(EngineCameraBrain, ChangeDuringABlendStartsFromTheShownPose) {
    m_brain = MakeBrain(BlendStyle::Linear, 1.0f);
    MakeCamera("A", glm::vec3(0, 0, 0), Euler(0, 0, 0), 10);
    VirtualCamera* b = MakeCamera("B", glm::vec3(10, 0, 0), Euler(0, 0, 0), 5);
    VirtualCamera* c = MakeCamera("C", glm::vec3(0, 0, 10), Euler(0, 0, 0), 5);
    Frames(1, 0.1f);
    b->SetPriority(20);
    // One switch frame and five of 0.1 s bring the linear blend halfway, to x = 5.
    Frames(6, 0.1f);
    const glm::vec3 shown = BrainPosition();
    EXPECT_NEAR(shown.x, 5.0f, 1e-4f);
    c->SetPriority(30);
    Frames(1, 0.1f);
    EXPECT_NEAR(glm::distance(BrainPosition(), shown), 0.0f, 1e-5f); // no jump
    Frames(5, 0.1f);
    // Halfway from the frozen pose (5, 0, 0) to (0, 0, 10). Had the first blend kept running
    // underneath, its end at x = 10 would give 5 here instead of 2.5.
    EXPECT_NEAR(glm::distance(BrainPosition(), glm::vec3(2.5f, 0.0f, 5.0f)), 0.0f, 1e-4f);
}

TEST_F(EngineCameraBrain, BlendFollowsTheTimeScaleUnlessAskedNotTo) {
    for (const bool ignoreTimeScale : {false, true}) {
        TearDown();
        SetUp();
        m_brain = MakeBrain(BlendStyle::Linear, 1.0f);
        m_brain->m_ignoreTimeScale = ignoreTimeScale;
        MakeCamera("A", glm::vec3(0, 0, 0), Euler(0, 0, 0), 10);
        VirtualCamera* b = MakeCamera("B", glm::vec3(10, 0, 0), Euler(0, 0, 0), 5);
        Frames(1, 0.1f);
        // Set only after the first camera is live, so the scale affects nothing but the blend.
        engine::Time::SetTimeScale(0.0f);
        b->SetPriority(20);
        Frames(6, 0.1f);
        // Five frames after the switch amount to 0.5 s of unscaled time, hence x = 5. Scaled time
        // stands still, and so does the blend.
        EXPECT_NEAR(BrainPosition().x, ignoreTimeScale ? 5.0f : 0.0f, 1e-4f);
        // The time scale is global and would freeze the next case. The check above does not stop
        // the test when it fails, so this line is still reached.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(EngineCameraBrain, NoCameraLeavesTheMainCameraWhereItIs) {
    m_brain = MakeBrain(BlendStyle::Linear, 1.0f);
    // A pose no camera has set, so a brain that reset its transform while idle would be noticed.
    m_brain->transform().SetPosition(glm::vec3(7, 8, 9));
    Frames(3);
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(BrainPosition(), glm::vec3(7, 8, 9));
    // Priority 0 is enough to go live when there is no rival.
    VirtualCamera* only = MakeCamera("Only", glm::vec3(1, 2, 3), Euler(0, 0, 0), 0);
    Frames(1); // the first camera is a cut, whatever the default blend
    EXPECT_EQ(m_brain->ActiveVirtualCamera(), only);
    EXPECT_FALSE(m_brain->IsBlending());
    EXPECT_EQ(BrainPosition(), glm::vec3(1, 2, 3));
}

TEST_F(EngineCameraBrain, ClonedBrainKeepsSettingsButNotSubscribers) {
    m_brain = MakeBrain(BlendStyle::Linear, 0.7f);
    m_brain->m_ignoreTimeScale = true;
    m_brain->m_customBlends.resize(1);
    m_brain->m_customBlends[0].m_from = "X";
    int raised = 0;
    m_brain->CameraActivated().Subscribe([&raised](VirtualCamera*, VirtualCamera*) { ++raised; });
    // Copies the whole object, so settings must carry over while the event's subscribers must not:
    // a callback would otherwise also hear from a brain it never subscribed to.
    engine::GameObject* copy = world().Instantiate(m_brain->gameObject());
    auto* clone = copy->GetComponent<CameraBrain>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->m_defaultBlend.m_time, 0.7f);
    EXPECT_TRUE(clone->m_ignoreTimeScale);
    ASSERT_EQ(clone->m_customBlends.size(), 1u);
    EXPECT_EQ(clone->m_customBlends[0].m_from, "X");
    EXPECT_EQ(clone->CameraActivated().Count(), 0u);
    EXPECT_EQ(m_brain->CameraActivated().Count(), 1u);
}
