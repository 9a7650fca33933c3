#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/camera/CameraSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UI.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace {

const std::filesystem::path CONTENT = PATROLDAY_TEST_CONTENT_DIR;

} // namespace

// The screens, pop-ups and transitions play these states by name; a missing one would leave a
// finished-callback waiting forever.
TEST(EngineAnimContent, ControllersHaveTheStatesTheScreensPlay) {
    struct Case {
        const char* controller;
        std::vector<std::string> states;
        const char* defaultState;
    };
    const std::vector<Case> cases = {
        {"Animations/Popup/Popup", {"Intro", "Outro", "Idle"}, "Intro"},
        {"Animations/Transitions/LevelTransition", {"Intro", "Outro", "Idle"}, "Idle"},
        {"Animations/Transitions/BlackFade", {"FadeIn", "FadeOut", "Idle"}, "Idle"},
        {"Animations/Button/Button", {"Idle", "Pressed"}, "Idle"},
        {"Animations/Toggle/Toggle", {"On", "Off", "SlideOn", "SlideOff"}, "On"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto json = engine::Resources::ReadJson(CONTENT / "resources" / (std::string(c.controller) + ".json"), error);
        ASSERT_TRUE(json) << error;
        const auto& layer = (*json)["animatorController"]["layers"][0];
        std::vector<std::string> names;
        for (const auto& state : layer["states"]) {
            names.push_back(state["name"].get<std::string>());
        }
        for (const auto& wanted : c.states) {
            EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << c.controller << " " << wanted;
        }
        EXPECT_EQ(layer.value("default", std::string()), c.defaultState) << c.controller;
    }
}

// Every clip and controller under content/resources/Animations loads strictly. The clips drive
// fields of the UI module's CanvasGroup and Image and of the camera noise (the effects demo's shake), so
// the check needs those registered.
TEST(EngineAnimContent, EveryAuthoredAnimationLoads) {
    anim_test::RegisterTypes();
    engine::UI::RegisterTypes();
    engine::CameraSystem::RegisterTypes();
    ASSERT_TRUE(std::filesystem::is_directory(CONTENT / "resources" / "Animations"));
    const auto previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(CONTENT);
    std::string error;
    EXPECT_TRUE(engine::AnimationAssets::ValidateAll(error)) << error;
    engine::AnimationAssets::Clear();
    engine::Resources::SetContentRoot(previous);
}
