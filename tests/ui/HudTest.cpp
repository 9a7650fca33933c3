// HUD pieces: the progress bar on the real game screen, the speed-limit sign, the off-screen
// indicators, world-following elements and labels that face the camera.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "game/GameplayEvents.h"
#include "tests/common/TestWorld.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/FaceCameraUI.h"
#include "ui/OnScreenIndicators.h"
#include "ui/ProgressBarUI.h"
#include "ui/UIFollowWorldSpaceObject.h"

using ui_tests::ScreensFixture;

// Checks HUD parts by advancing simulated time and reading fill amounts, positions and active
// flags. The progress bar and the speed-limit sign run inside a real session, where events and
// round data feed them. The indicators, followers and camera-facing labels run in a bare world
// with one camera at the origin, where moving a target and stepping a frame is enough to update
// them. Targets are registered through static calls, while the resulting data is read from the
// component instance.
class UIProgressBar : public ScreensFixture {
protected:
    // Both readers go through m_bar, which stays null until the test has found the bar on the
    // screen.
    float Back() { return m_bar->m_progressBarFillBG->fillAmount(); }
    float Front() { return m_bar->m_progressBarFillFG->fillAmount(); }
    ProgressBarUI* m_bar = nullptr;
};

TEST_F(UIProgressBar, BarsSnapToTheOldTargetThenGrowWhenTheAnimationSaysSo) {
    UseRulesLevels(2);
    ASSERT_NE(StartPlaying(1), nullptr);
    m_bar = InScreen("TopBar/ProgressBar")->GetComponent<ProgressBarUI>();
    ASSERT_NE(m_bar, nullptr);
    EXPECT_EQ(Back(), 0.0f);
    EXPECT_EQ(Front(), 0.0f);

    GameplayEvents::SendProgressUpdatedEvent(0.5f);
    EXPECT_EQ(Back(), 0.0f); // nothing moves before the animation's fill events
    // The two bars start at different moments: at 0.3 seconds the back one has already reached 0.5
    // while the front one is still at 0.
    Seconds(0.3f);
    EXPECT_EQ(Back(), 0.5f);  // the back bar races ahead
    EXPECT_EQ(Front(), 0.0f); // the front bar has not started yet
    Seconds(1.0f);
    EXPECT_EQ(Front(), 0.5f); // lands exactly on the target

    // The back bar is still at 0.5 right after this update. When the next one arrives 0.1 seconds
    // later, both bars snap to 1.0, the target they had not finished, and only then head for 0.25.
    GameplayEvents::SendProgressUpdatedEvent(1.0f);
    EXPECT_EQ(Back(), 0.5f);
    Seconds(0.1f);
    GameplayEvents::SendProgressUpdatedEvent(0.25f); // a new update first finishes the last one
    EXPECT_EQ(Back(), 1.0f);
    EXPECT_EQ(Front(), 1.0f);
    Seconds(0.6f);
    EXPECT_EQ(Back(), 0.25f); // above a lower target a bar jumps down to it
    EXPECT_EQ(Front(), 0.25f);

    m_bar->Test();
    Seconds(1.6f);
    EXPECT_EQ(Front(), 1.0f);
}

TEST_F(UIProgressBar, TheSpeedLimitSignShowsTheRoundsLimit) {
    UseRulesLevels(2);
    // The limit is set before the session starts, and the sign spawned afterwards has to show this
    // value.
    m_rulesRound.speedLimit = 45;
    StartAtStartScreen(1);
    engine::GameObject* sign = Spawn("Prefabs/UI/SpeedLimitSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->transform().Find("Sign/Limit")->gameObject().GetComponent<engine::Text>()->text(), "45");
}

class UIWorldHud : public testing_common::TestWorld {
protected:
    // The camera stays at the origin and looks along positive z. With a 60 degree view, half the
    // visible extent at z = 10 is about 5.8 units (10 times tan 30), so x = 100 is far off screen
    // and x = 0 is dead centre.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetScreenSize(1080, 1920);
        m_camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        m_camera->m_fieldOfView = 60.0f;
    }
    // Hiding is static and would outlast the test that asked for it, so it is undone here even
    // when a test stops early.
    void TearDown() override {
        OnScreenIndicators::Show();
        TestWorld::TearDown();
    }
    // An indicator instance inside a 1080 x 1920 area, its arrow model kept inactive.
    OnScreenIndicators* MakeIndicators() {
        // The area is centred on zero, so its side edges lie at x = -540 and 540. The clamping
        // test measures against those numbers.
        engine::GameObject* area = engine::GameObject::Create("Area");
        auto* rect = area->AddComponent<engine::RectTransform>();
        rect->m_sizeDelta = {1080.0f, 1920.0f};
        engine::GameObject* holder = engine::GameObject::Create("Indicators", &area->transform());
        engine::GameObject* model = engine::GameObject::Create("Arrow", &holder->transform());
        // Arrows are expected to be active by themselves, so an inactive model shows that they get
        // switched on.
        model->SetActive(false);
        auto* indicators = holder->AddComponent<OnScreenIndicators>();
        indicators->m_indicatorModel = model;
        return indicators;
    }
    static engine::GameObject* Target(glm::vec3 position) {
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->transform().SetPosition(position);
        return target;
    }
    engine::Camera* m_camera = nullptr;
};

TEST_F(UIWorldHud, EnterAndExitCallbacksFireOnceEach) {
    OnScreenIndicators* indicators = MakeIndicators();
    engine::GameObject* target = Target({100.0f, 0.0f, 10.0f});
    int entered = 0, left = 0;
    OnScreenIndicators::AddTarget(
        target, [&] { ++entered; }, [&] { ++left; });
    ASSERT_EQ(indicators->targetData().size(), 1u);
    // Each row is a position and the running totals after one frame there. The second visit to the
    // centre leaves the totals at 1 and 1, so neither callback fires again.
    const std::vector<std::pair<glm::vec3, std::pair<int, int>>> path = {
        {{100, 0, 10}, {0, 0}},                        // never seen: no exit either
        {{0, 0, 10}, {1, 0}},   {{0, 0, -10}, {1, 1}}, // behind the camera is off screen
        {{0, 0, 10}, {1, 1}},   {{-100, 0, 10}, {1, 1}},
    };
    for (const auto& [position, counts] : path) {
        target->transform().SetPosition(position);
        Frames(1);
        EXPECT_EQ(entered, counts.first) << position.x << "," << position.z;
        EXPECT_EQ(left, counts.second) << position.x << "," << position.z;
    }
}

TEST_F(UIWorldHud, IndicatorsClampToTheEdgeAndGlideUnlessATargetWasJustSeen) {
    OnScreenIndicators* indicators = MakeIndicators();
    engine::GameObject* right = Target({100.0f, 0.0f, 10.0f});
    OnScreenIndicators::AddTarget(right);
    Frames(1);
    engine::GameObject* arrow = indicators->targetData()[0].indicator.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeSelf());
    const float step = indicators->moveSpeedScaled();
    // The step is a share of the screen diagonal, about 2203 units for 1080 x 1920, multiplied by
    // MOVE_SPEED.
    EXPECT_NEAR(step, std::sqrt(1080.0f * 1080.0f + 1920.0f * 1920.0f) * OnScreenIndicators::MOVE_SPEED, 1e-3f);
    // After a single frame the arrow has moved exactly one step from the centre and has not yet
    // reached the edge.
    EXPECT_NEAR(arrow->transform().localPosition().x, step, 1e-3f); // glides towards the right edge
    EXPECT_NEAR(arrow->transform().localPosition().y, 0.0f, 1e-3f);

    // A target on screen, placed first, hides its own arrow and lets the next one jump.
    OnScreenIndicators::RemoveTarget(right);
    Frames(1);
    EXPECT_FALSE(indicators->targetData().size());
    // The order of adding matters: the visible target has to take index 0 so that it is handled
    // before the one off screen.
    OnScreenIndicators::AddTarget(Target({0.0f, 0.0f, 10.0f}));
    OnScreenIndicators::AddTarget(right);
    Frames(1);
    EXPECT_FALSE(indicators->targetData()[0].indicator->activeSelf());
    engine::GameObject* jumped = indicators->targetData()[1].indicator.Get();
    EXPECT_TRUE(jumped->activeSelf());
    // The jump ends at half the width less the edge buffer, that is 540 minus the buffer, within
    // the first frame instead of one step along.
    EXPECT_NEAR(jumped->transform().localPosition().x, 1080.0f / 2 - indicators->m_edgeBuffer, 1e-3f);
}

TEST_F(UIWorldHud, ClearOnScreenExitDropsOnlyArrowsOfTargetsThatWereSeen) {
    OnScreenIndicators* indicators = MakeIndicators();
    indicators->m_clearOnScreenExit = true;
    engine::GameObject* seen = Target({0.0f, 0.0f, 10.0f});
    engine::GameObject* unseen = Target({100.0f, 0.0f, 10.0f});
    OnScreenIndicators::AddTarget(seen);
    OnScreenIndicators::AddTarget(unseen);
    Frames(1);
    EXPECT_TRUE(indicators->targetData()[0].indicator->activeSelf()); // kept while on screen in this mode
    // Both targets are now off screen, one on each side. Only the one that had been seen loses its
    // arrow; the one never seen keeps pointing.
    seen->transform().SetPosition({-100.0f, 0.0f, 10.0f});
    Frames(1);
    EXPECT_FALSE(indicators->targetData()[0].indicator->activeSelf());
    EXPECT_TRUE(indicators->targetData()[1].indicator->activeSelf());

    // Hiding and showing are checked a frame later. The target keeps its entry in between, so its
    // arrow comes back without being added again.
    OnScreenIndicators::Hide();
    Frames(1);
    EXPECT_FALSE(indicators->targetData()[1].indicator->activeSelf());
    OnScreenIndicators::Show();
    Frames(1);
    EXPECT_TRUE(indicators->targetData()[1].indicator->activeSelf());
}

TEST_F(UIWorldHud, FollowersSitOverTheirTargetAndLabelsFaceTheCamera) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // As a child of the canvas, the label has a local position that can be read directly in canvas
    // units from the centre.
    engine::GameObject* label = engine::GameObject::Create("Label", &canvasObject->transform());
    auto* follow = label->AddComponent<UIFollowWorldSpaceObject>();
    follow->SetCanvas(canvas);
    follow->m_offset = {0.0f, 120.0f};
    engine::GameObject* ahead = Target({0.0f, 0.0f, 20.0f});
    follow->SetTarget(ahead);
    Frames(1);
    EXPECT_NEAR(label->transform().localPosition().x, 0.0f, 1e-3f);
    // A target straight ahead projects to the centre, which leaves just the offset: 0 across and
    // 120 up.
    EXPECT_NEAR(label->transform().localPosition().y, 120.0f, 1e-3f);
    ahead->transform().SetPosition({5.0f, 0.0f, 20.0f});
    Frames(1);
    EXPECT_GT(label->transform().localPosition().x, 0.0f);
    follow->m_follow = false;
    // The target crosses to the left side. A label that still followed would get a negative x, so
    // a positive one shows it has stopped.
    ahead->transform().SetPosition({-5.0f, 0.0f, 20.0f});
    Frames(1);
    EXPECT_GT(label->transform().localPosition().x, 0.0f); // stays where it was

    engine::GameObject* sign = Target({3.0f, 1.0f, 10.0f});
    sign->AddComponent<FaceCameraUI>();
    Frames(1);
    const glm::vec3 forward = sign->transform().forward();
    // The camera sits at the origin, so the sign's own position is also the direction from camera
    // to sign. The label's forward axis must point that way, away from the camera, and a dot
    // product of 1 means the two directions agree.
    const glm::vec3 expected = glm::normalize(glm::vec3(3.0f, 1.0f, 10.0f));
    EXPECT_NEAR(glm::dot(forward, expected), 1.0f, 1e-4f);
}
