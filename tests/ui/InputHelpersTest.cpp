// The small input helpers that content may place: the swipe detector's thresholds, axes and crossed
// horizontal hooks, drag-to-steer on a real physics body, and the pointer in screen widths. Input is
// fed the way the runner feeds it, one frame at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Scripted.h"
#include "tests/common/TestWorld.h"
#include "ui/InfinityControls.h"
#include "ui/InputExtension.h"
#include "ui/SwipeDetector.h"
#include "ui/UIRegistration.h"

using testing_common::LifecycleRecorder;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class InputHelpers : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::Reset();
        engine::Input::SetScreenSize(1080, 1920);
        LifecycleRecorder::Journal().clear();
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Input::Reset();
    }
    // One frame of `dt` seconds with the input fed since the last one.
    void Frame(float dt = FRAME) {
        engine::Input::BeginFrame();
        world().Step(dt);
    }
    // A press at `from`, then `seconds` later a release at `to`.
    void Swipe(glm::vec2 from, glm::vec2 to, float seconds) {
        engine::Input::PointerDown(from);
        Frame();
        engine::Input::PointerMove(to);
        engine::Input::PointerUp();
        Frame(seconds);
    }
    // A binding that journals "<label>:Poke" when invoked.
    static engine::UIBinding Hook(const std::string& label) {
        engine::GameObject* object = engine::GameObject::Create("Hook_" + label);
        engine::UIBinding binding;
        binding.target = testing_common::AddRecorder(*object, label, false);
        binding.method = "Poke";
        return binding;
    }
    static std::vector<std::string> Pokes() {
        std::vector<std::string> pokes;
        for (const std::string& entry : LifecycleRecorder::Journal()) {
            if (entry.ends_with(":Poke")) {
                pokes.push_back(entry);
            }
        }
        return pokes;
    }
    SwipeDetector* AddSwipeDetector() {
        auto* detector = engine::GameObject::Create("Swipes")->AddComponent<SwipeDetector>();
        detector->m_onSwipeUp = {Hook("up")};
        detector->m_onSwipeDown = {Hook("down")};
        detector->m_onSwipeLeft = {Hook("left")};
        detector->m_onSwipeRight = {Hook("right")};
        return detector;
    }
};

struct SwipeCase {
    const char* label;
    glm::vec2 delta;    // pixels from the press to the release
    float seconds;      // game time between them
    const char* raised; // the hook's journal entry, or "" for none
};

class InputHelpersSwipe : public InputHelpers, public ::testing::WithParamInterface<SwipeCase> {};

} // namespace

TEST_P(InputHelpersSwipe, RaisesTheHookOfTheSwipe) {
    const SwipeCase& c = GetParam();
    AddSwipeDetector();
    Frame();
    const glm::vec2 start(540.0f, 900.0f);
    Swipe(start, start + c.delta, c.seconds);
    const std::vector<std::string> expected =
        std::string(c.raised).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.raised};
    EXPECT_EQ(Pokes(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputHelpersSwipe,
    ::testing::Values(
        // Too short, however fast; the shortest distance itself does not count.
        SwipeCase{"FiftyNinePixelsInAMillisecond", {59, 0}, 0.001f, ""},
        SwipeCase{"ExactlySixtyPixels", {0, 60}, 0.01f, ""}, SwipeCase{"SixtyOnePixels", {0, 61}, 0.01f, "up:Poke"},
        // 1000 pixels per second is too slow, 2000 is fast enough.
        SwipeCase{"HundredPixelsInATenth", {100, 0}, 0.1f, ""},
        // The horizontal hooks are crossed: rightwards raises the left hook and leftwards the right.
        SwipeCase{"RightRaisesTheLeftHook", {100, 0}, 0.05f, "left:Poke"},
        SwipeCase{"LeftRaisesTheRightHook", {-100, 0}, 0.05f, "right:Poke"},
        SwipeCase{"Up", {0, 100}, 0.05f, "up:Poke"}, SwipeCase{"Down", {0, -100}, 0.05f, "down:Poke"},
        // Within the angle of an axis, and exactly between two axes.
        SwipeCase{"FortyDegreesAboveRight", {100, 84}, 0.05f, "left:Poke"},
        SwipeCase{"FortyDegreesRightOfUp", {84, 100}, 0.05f, "up:Poke"},
        SwipeCase{"FortyDegreesRightOfDown", {84, -100}, 0.05f, "down:Poke"},
        SwipeCase{"DiagonalUpRight", {100, 100}, 0.05f, ""}, SwipeCase{"DiagonalDownLeft", {-100, -100}, 0.05f, ""},
        SwipeCase{"DiagonalUpLeft", {-250, 250}, 0.05f, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputHelpers, SwipeTimeIsGameTime) {
    AddSwipeDetector();
    Frame();
    // At half speed, 0.2 s of real time is 0.1 s of game time: 100 px is then 1000 px/s, too slow.
    engine::Time::SetTimeScale(0.5f);
    Swipe({540, 900}, {640, 900}, 0.2f);
    EXPECT_TRUE(Pokes().empty());
    // At double speed 0.05 s of real time is 0.1 s of game time (too slow), and 0.025 s fast enough.
    engine::Time::SetTimeScale(2.0f);
    Swipe({540, 900}, {640, 900}, 0.05f);
    EXPECT_TRUE(Pokes().empty());
    Swipe({540, 900}, {640, 900}, 0.025f);
    EXPECT_EQ(Pokes(), std::vector<std::string>{"left:Poke"});
}

TEST_F(InputHelpers, SwipeMeasuresFromThePressNotFromWhereThePointerWandered) {
    AddSwipeDetector();
    Frame();
    engine::Input::PointerDown({540, 900});
    Frame();
    // Dragged far up and back: only press and release positions count, and they are 100 px apart.
    engine::Input::PointerMove({540, 1500});
    Frame(0.01f);
    engine::Input::PointerMove({440, 900});
    engine::Input::PointerUp();
    Frame(0.01f);
    EXPECT_EQ(Pokes(), std::vector<std::string>{"right:Poke"});
}

TEST_F(InputHelpers, PointerInScreenWidths) {
    engine::Input::PointerDown({540, 1920});
    engine::Input::BeginFrame();
    const glm::vec2 p = InputExtension::unescaledMousePosition();
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_NEAR(p.y, 1920.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.78f, 0.005f);
}

// ---------------------------------------------------------------- drag to steer

namespace {

struct SteerCase {
    const char* label;
    InfinityControls::Direction direction;
    glm::vec2 drag;    // pixels from the press
    glm::vec3 heading; // where the body should go (unit)
};

class InputHelpersSteer : public InputHelpers, public ::testing::WithParamInterface<SteerCase> {
protected:
    static constexpr float SPEED = 1000.0f;

    void SetUp() override {
        InputHelpers::SetUp();
        engine::Physics::Install(world());
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    }
    InfinityControls* AddSteeredBody(bool lookAt, InfinityControls::Direction direction) {
        engine::GameObject* object = engine::GameObject::Create("Ball");
        object->AddComponent<engine::Rigidbody>();
        object->AddComponent<engine::SphereCollider>();
        auto* controls = object->AddComponent<InfinityControls>();
        controls->m_speed = SPEED;
        controls->m_setLookAt = lookAt;
        controls->m_direction = direction;
        return controls;
    }
    static float Yaw(const engine::GameObject& object) {
        const glm::vec3 f = engine::Forward(object.transform().rotation());
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

} // namespace

TEST_P(InputHelpersSteer, PushesTheBodyAlongTheDragAndTurnsItThatWay) {
    const SteerCase& c = GetParam();
    InfinityControls* controls = AddSteeredBody(true, c.direction);
    engine::Rigidbody* body = controls->m_body.Get();
    ASSERT_NE(body, nullptr);
    Frame(0.02f);

    engine::Input::PointerDown({540, 960});
    Frame(0.02f);
    EXPECT_EQ(controls->GetMoveDirecrtion(), glm::vec3(0.0f)); // no drag yet
    engine::Input::PointerMove(glm::vec2(540, 960) + c.drag);
    Frame(0.02f);
    const int pushes = 25;
    for (int i = 0; i < pushes; ++i) {
        Frame(0.02f);
    }
    const glm::vec3 drag = controls->GetMoveDirecrtion();
    EXPECT_NEAR(glm::length(drag), 1.0f, 1e-5f);
    EXPECT_EQ(drag.y, 0.0f);

    // A continuous force of speed × step each step: the velocity gains speed × step² / mass per step.
    const glm::vec3 v = body->velocity();
    const float perStep = SPEED * 0.02f * 0.02f;
    EXPECT_NEAR(glm::length(v), pushes * perStep, perStep + 1e-3f);
    const glm::vec3 moved = body->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(v), c.heading), 0.9999f) << "velocity " << v.x << "," << v.z;
    EXPECT_GT(glm::dot(glm::normalize(moved), c.heading), 0.9999f);
    // Turned to face the way it goes.
    const float expectedYaw = glm::degrees(std::atan2(c.heading.x, c.heading.z));
    EXPECT_NEAR(engine::Angle(engine::Forward(body->transform().rotation()), c.heading), 0.0f, 0.1f)
        << "yaw " << Yaw(body->gameObject()) << " expected " << expectedYaw;

    // Released: no more push, the body coasts at the speed it had.
    engine::Input::PointerUp();
    Frame(0.02f);
    const glm::vec3 coasting = body->velocity();
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_EQ(controls->GetMoveDirecrtion(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(body->velocity() - coasting), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputHelpersSteer,
    ::testing::Values(SteerCase{"Right", InfinityControls::Direction::NON_INVERT, {300, 0}, {1, 0, 0}},
                      SteerCase{"RightInverted", InfinityControls::Direction::INVERT, {300, 0}, {-1, 0, 0}},
                      SteerCase{"UpScreenIsForward", InfinityControls::Direction::NON_INVERT, {0, 300}, {0, 0, 1}},
                      SteerCase{"UpScreenInverted", InfinityControls::Direction::INVERT, {0, 300}, {0, 0, -1}},
                      // Measured in viewport units: half the width and half the height is 45 degrees.
                      SteerCase{"HalfScreenDiagonal",
                                InfinityControls::Direction::NON_INVERT,
                                {540, -960},
                                glm::normalize(glm::vec3(1, 0, -1))}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InputHelpersSteer, EachStepTurnsTheBodyByTheLerpFractionOnlyWithLookAt) {
    InfinityControls* turning = AddSteeredBody(true, InfinityControls::Direction::NON_INVERT);
    InfinityControls* straight = AddSteeredBody(false, InfinityControls::Direction::NON_INVERT);
    straight->transform().SetPosition({0, 0, 10}); // apart, so the two bodies never touch
    Frame(0.02f);
    // One push to the right (yaw 90): half of the way with the default lerp of 0.5.
    turning->MoveInDirection({1, 0, 0});
    straight->MoveInDirection({1, 0, 0});
    Frame(0.02f);
    EXPECT_NEAR(Yaw(turning->gameObject()), 45.0f, 0.01f);
    EXPECT_NEAR(Yaw(straight->gameObject()), 0.0f, 1e-4f);
    EXPECT_GT(straight->m_body->velocity().x, 0.0f);
    // A push straight up has no heading on the ground: pushed, not turned.
    turning->MoveInDirection({0, 1, 0});
    Frame(0.02f);
    EXPECT_NEAR(Yaw(turning->gameObject()), 45.0f, 0.01f);
    // A zero direction neither pushes nor turns.
    const glm::vec3 before = turning->m_body->velocity();
    turning->MoveInDirection({0, 0, 0});
    Frame(0.02f);
    EXPECT_NEAR(Yaw(turning->gameObject()), 45.0f, 0.01f);
    EXPECT_NEAR(glm::length(turning->m_body->velocity() - before), 0.0f, 1e-6f);
}

TEST_F(InputHelpers, SteeringWithoutABodyOrACameraIsReportedAndDoesNothing) {
    testing_common::LogCapture log;
    engine::Physics::Install(world());
    auto* bodiless = engine::GameObject::Create("Bodiless")->AddComponent<InfinityControls>();
    EXPECT_TRUE(log.HasContaining("no rigid body", engine::LogLevel::Warning));
    EXPECT_TRUE(log.HasContaining("no main camera", engine::LogLevel::Warning));
    engine::Input::PointerDown({540, 960});
    Frame();
    engine::Input::PointerMove({840, 960});
    Frame();
    EXPECT_EQ(bodiless->GetMoveDirecrtion(), glm::vec3(0.0f));
    bodiless->MoveInDirection({1, 0, 0});
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// ---------------------------------------------------------------- placed by content

TEST_F(InputHelpers, ContentPlacesBothHelpersWithTheirFieldsAndHooks) {
    namespace fs = std::filesystem;
    RegisterUITypes();
    engine::Physics::RegisterTypes();
    engine::SceneRenderer::RegisterTypes();
    engine::Physics::Install(world());
    const fs::path root = fs::temp_directory_path() / ("patrolday-inputs-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "resources");
    std::ofstream(root / "scenes" / "Inputs.json") << R"({"objects": [
        {"name": "Camera", "components": [{"type": "engine::Camera"}]},
        {"name": "Target", "components": [{"type": "Test::LifecycleRecorder", "id": 5, "fields": {"label": "swiped"}}]},
        {"name": "Swipes", "components": [{"type": "SwipeDetector", "fields": {
            "m_maxAngleDiff": 30, "m_minDist": 20, "m_minSpeed": 100,
            "m_onSwipeUp": [], "m_onSwipeDown": [],
            "m_onSwipeLeft": [{"target": {"ref": 5}, "method": "Poke"}], "m_onSwipeRight": []}}]},
        {"name": "Ball", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"},
            {"type": "InfinityControls", "fields": {"m_speed": 4, "m_rotationLerp": 0.25,
                "m_direction": "INVERT", "m_setLookAt": true}}]}]})";
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(root);
    engine::Resources::InstallSceneSource(world());
    std::string error;
    const bool loaded = world().LoadSceneNow("Inputs", error) != nullptr;
    engine::Resources::Clear();
    fs::remove_all(root);
    ASSERT_TRUE(loaded) << error;

    const auto* swipes = world().FindByPath("Swipes")->GetComponent<SwipeDetector>();
    EXPECT_EQ(swipes->m_maxAngleDiff, 30.0f);
    EXPECT_EQ(swipes->m_minDist, 20.0f);
    EXPECT_EQ(swipes->m_minSpeed, 100.0f);
    const auto* ball = world().FindByPath("Ball")->GetComponent<InfinityControls>();
    EXPECT_EQ(ball->GetSpeed(), 4.0f);
    EXPECT_EQ(ball->m_rotationLerp, 0.25f);
    EXPECT_EQ(ball->m_direction, InfinityControls::Direction::INVERT);
    EXPECT_TRUE(ball->m_setLookAt);
    EXPECT_TRUE(ball->m_body);
    EXPECT_TRUE(ball->m_camera);

    // 30 px to the right in a tenth of a second clears the authored thresholds (and is crossed over).
    Frame();
    Swipe({100, 100}, {130, 100}, 0.1f);
    EXPECT_EQ(Pokes(), std::vector<std::string>{"swiped:Poke"});
}
