#pragma once
// Shared pieces of the animation tests: a probe component whose fields tracks drive and whose
// methods events call, code builders for clips and controllers, and a fixture with the animation
// system installed and a scratch content folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "tests/common/TestWorld.h"

namespace anim_test {

// Notes "<label>:<Method>[(<argument>)]@<frame>" for each call.
class Probe : public engine::Component {
public:
    static std::vector<std::string>& Journal();
    static void Reflect(auto& t) {
        t.Field("m_value", &Probe::m_value)
            .Field("m_tint", &Probe::m_tint)
            .Field("m_flag", &Probe::m_flag)
            .Field("m_offset", &Probe::m_offset)
            .Field("m_label", &Probe::m_label)
            .Method("Ping", &Probe::Ping)
            .Method("Say", &Probe::Say)
            .Method("DestroyObject", &Probe::DestroyObject)
            .Method("Deactivate", &Probe::Deactivate)
            .Method("DestroyAnimator", &Probe::DestroyAnimator);
    }
    void Ping();
    void Say(const std::string& text);
    void DestroyObject();
    void Deactivate();
    void DestroyAnimator();

    float m_value = 0.0f;
    engine::Color m_tint = engine::Color::White();
    bool m_flag = false;
    glm::vec2 m_offset{0.0f};
    std::string m_label = "p"; // not animatable
};

// A second receiver type, to check that every component with the method hears an event.
class Echo : public engine::Component {
public:
    static void Reflect(auto& t) { t.Method("Ping", &Echo::Ping); }
    void Ping() { Probe::Journal().push_back("echo:Ping"); }
};

void RegisterTypes();

std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length, bool loop = false);
// Adds a track; the property must parse.
engine::AnimationTrack& Track(engine::AnimationClip& clip, const std::string& path, const std::string& property,
                              engine::AnimationInterpolation interpolation = engine::AnimationInterpolation::Linear);
void Event(engine::AnimationClip& clip, float time, std::string function, std::string argument = {});

struct StateSpec {
    StateSpec(std::string n, std::shared_ptr<const engine::AnimationClip> c, std::string nx = {}, float s = 1.0f)
        : name(std::move(n)), clip(std::move(c)), next(std::move(nx)), speed(s) {}
    std::string name;
    std::shared_ptr<const engine::AnimationClip> clip;
    std::string next;
    float speed;
};
struct LayerSpec {
    LayerSpec(std::string n, std::vector<StateSpec> s, std::string d = {})
        : name(std::move(n)), states(std::move(s)), defaultState(std::move(d)) {}
    std::string name;
    std::vector<StateSpec> states;
    std::string defaultState;
};
std::shared_ptr<engine::AnimatorController> Controller(std::vector<LayerSpec> layers);

class AnimFixture : public testing_common::TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // An object with a Probe and an Animator running `controller`.
    engine::GameObject* Animated(std::shared_ptr<const engine::AnimatorController> controller,
                                 const std::string& name = "Animated");
    // Writes `text` to <scratch content>/resources/<path>.json.
    void WriteResource(const std::string& path, const std::string& text);

    std::filesystem::path m_contentRoot;
    std::filesystem::path m_previousRoot;
};

} // namespace anim_test
