#pragma once
// Components used by many tests: one that records its lifecycle calls, and one that holds references.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace testing_common {

// Appends "<label>:<Hook>" to a shared journal for every lifecycle call.
class LifecycleRecorder : public engine::Component {
public:
    static std::vector<std::string>& Journal();

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    static void Reflect(auto& t) { t.Field("label", &LifecycleRecorder::label).Method("Poke", &LifecycleRecorder::Poke); }
    void Poke() { Note("Poke"); }

    std::string label = "r";
    bool recordFrames = true;  // FixedUpdate / Update / LateUpdate noted only while set

private:
    void Note(const char* hook);
};

// Holds references to another object and to a component, for clone and weak-reference tests.
class Holder : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("target", &Holder::target).Field("recorder", &Holder::recorder).Field("count", &Holder::count);
    }
    engine::Ref<engine::GameObject> target;
    engine::Ref<LifecycleRecorder> recorder;
    int count = 0;
};

void RegisterTestComponents();

}  // namespace testing_common
