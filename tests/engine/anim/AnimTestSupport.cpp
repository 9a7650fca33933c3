/*
 * Gives the animation tests a component that records calls, builders for clips and controllers
 * made in code, and a fixture with a temporary content folder. Calls on the probes land in one
 * shared journal, which the fixture empties before each test, so a test can compare what was
 * called and in which order. The builders report bad input as test failures, and a track on a
 * component field needs RegisterTypes to have run first. The fixture swaps the global content root
 * on the way in and puts the old one back on the way out.
 */
#include "tests/engine/anim/AnimTestSupport.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace anim_test {

std::vector<std::string>& Probe::Journal() {
    // One list for the whole process, created on first use. Entries stay until someone clears it,
    // so a test without AnimFixture has to do that itself.
    static std::vector<std::string> s_journal;
    return s_journal;
}

void Probe::Ping() {
    // With the default label, a call in frame 12 is noted as "p:Ping@12".
    Journal().push_back(m_label + ":Ping@" + std::to_string(engine::Time::frameCount()));
}
void Probe::Say(const std::string& text) {
    Journal().push_back(m_label + ":Say(" + text + ")@" + std::to_string(engine::Time::frameCount()));
}
void Probe::DestroyObject() {
    // Noted before the destroy call, so the entry does not depend on what is left of this probe
    // afterwards.
    Journal().push_back(m_label + ":DestroyObject");
    engine::World::Current()->Destroy(&gameObject());
}
void Probe::Deactivate() {
    Journal().push_back(m_label + ":Deactivate");
    gameObject().SetActive(false);
}
void Probe::DestroyAnimator() {
    Journal().push_back(m_label + ":DestroyAnimator");
    // Removed at once and not later, so an event that calls this takes the animator away while
    // that event is still being handled.
    engine::World::Current()->DestroyImmediate(GetComponent<engine::Animator>());
}

void RegisterTypes() {
    engine::Animation::RegisterTypes();
    engine::RegisterComponent<Probe>("Test::AnimProbe");
    engine::RegisterComponent<Echo>("Test::AnimEcho");
}

std::shared_ptr<engine::AnimationClip> Clip(std::string name, float length, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
}

engine::AnimationTrack& Track(engine::AnimationClip& clip, const std::string& path, const std::string& property,
                              engine::AnimationInterpolation interpolation) {
    engine::AnimationTrack track;
    track.path = path;
    track.interpolation = interpolation;
    std::string error;
    // A failed parse marks the test as failed but does not stop it; the track is still added.
    EXPECT_TRUE(engine::AnimatedProperty::Parse(property, track.property, error)) << error;
    clip.tracks.push_back(std::move(track));
    // The reference points into the clip's vector. Another Track call on the same clip may
    // reallocate it and leave the reference dangling, so add the keys before the next track.
    return clip.tracks.back();
}

void Event(engine::AnimationClip& clip, float time, std::string function, std::string argument) {
    clip.events.push_back({time, std::move(function), std::move(argument)});
    // The stable sort keeps events of equal time in the order they were added: A at 0.5, B at 0.1
    // and C at 0.5 end up as B, A, C.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const engine::AnimationEvent& a, const engine::AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<engine::AnimatorController> Controller(std::vector<LayerSpec> layers) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "test";
    for (auto& layerDesc : layers) {
        engine::AnimatorLayerDef layer;
        layer.name = layerDesc.name;
        layer.defaultState = layerDesc.defaultState;
        for (auto& s : layerDesc.states) {
            engine::AnimatorStateDef state;
            state.name = s.name;
            state.clip = s.clip;
            state.next = s.next;
            state.speed = s.speed;
            layer.states.push_back(std::move(state));
        }
        controller->layers.push_back(std::move(layer));
    }
    std::string error;
    // Runs last because states refer to one another by name, and a name may belong to a state that
    // comes later in the layer.
    EXPECT_TRUE(controller->Finalize(error)) << error;
    return controller;
}

void AnimFixture::SetUp() {
    // The base set-up comes first, as Install below needs its world.
    TestWorld::SetUp();
    RegisterTypes();
    engine::Animation::Install(world());
    Probe::Journal().clear();
    m_previousRoot = engine::Resources::ContentRoot();
    // The process id and test name keep the folders of test processes running side by side apart.
    m_contentRoot =
        std::filesystem::temp_directory_path() / ("patrolday-anim-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run that ended before its TearDown and happened to have the
    // same process id.
    std::filesystem::remove_all(m_contentRoot);
    std::filesystem::create_directories(m_contentRoot / "resources");
    engine::Resources::SetContentRoot(m_contentRoot);
}

void AnimFixture::TearDown() {
    TestWorld::TearDown();
    // Templates loaded by a test die with the test, not at exit after the handle table.
    engine::Resources::Clear();
    engine::AnimationAssets::Clear();
    // The old root is back in place before the scratch folder is deleted, so the global setting
    // does not point at a folder that is gone.
    engine::Resources::SetContentRoot(m_previousRoot);
    std::filesystem::remove_all(m_contentRoot);
}

engine::GameObject* AnimFixture::Animated(std::shared_ptr<const engine::AnimatorController> controller,
                                          const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<Probe>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    return object;
}

void AnimFixture::WriteResource(const std::string& path, const std::string& text) {
    const std::filesystem::path file = m_contentRoot / "resources" / (path + ".json");
    // The path may contain folders of its own, such as Animations/Test/Show, and opening an output
    // stream does not create them.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is flushed before a
    // test loads the file.
    std::ofstream(file) << text;
}

} // namespace anim_test
