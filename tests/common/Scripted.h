#pragma once
// A component whose hooks are lambdas set by the test, journaled like LifecycleRecorder
// ("<label>:<Hook>" into LifecycleRecorder::Journal()) so that both kinds interleave in one order.
// Lambdas must only capture state that outlives the world (fixture members, statics): the world is
// torn down after the test body, and OnDisable / OnDestroy run then.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/common/TestComponents.h"

namespace testing_common {

class Scripted : public engine::Component {
public:
    using Hook = std::function<void(Scripted&)>;

    void Awake() override { Run("Awake", awake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", start); }
    void FixedUpdate() override { Run("FixedUpdate", fixedUpdate, recordFrames); }
    void Update() override { Run("Update", update, recordFrames); }
    void LateUpdate() override { Run("LateUpdate", lateUpdate, recordFrames); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }

    // Adds a Scripted labelled `label` to `object`; `setup` runs before the component is attached, so
    // hooks set there already see Awake.
    static Scripted* Add(engine::GameObject& object, std::string label, const std::function<void(Scripted&)>& setup = {}) {
        auto component = std::make_unique<Scripted>();
        component->label = std::move(label);
        if (setup) {
            setup(*component);
        }
        return static_cast<Scripted*>(object.AttachComponent(std::move(component)));
    }

    std::string label = "s";
    bool recordFrames = false;  // FixedUpdate / Update / LateUpdate journaled only while set
    Hook awake, onEnable, start, fixedUpdate, update, lateUpdate, onDisable, onDestroy;

private:
    void Run(const char* hook, const Hook& fn, bool note = true) {
        if (note) {
            LifecycleRecorder::Journal().push_back(label + ":" + hook);
        }
        if (fn) {
            fn(*this);
        }
    }
};

// Adds a LifecycleRecorder labelled `label` (set before Awake, unlike AddComponent).
// Registers Scripted as "Test::Scripted", so that Instantiate can clone it.
void RegisterScripted();

inline LifecycleRecorder* AddRecorder(engine::GameObject& object, std::string label, bool recordFrames = false) {
    auto component = std::make_unique<LifecycleRecorder>();
    component->label = std::move(label);
    component->recordFrames = recordFrames;
    return static_cast<LifecycleRecorder*>(object.AttachComponent(std::move(component)));
}

// Journal entries with this label prefix ("A:"), in order.
inline std::vector<std::string> JournalOf(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& e : LifecycleRecorder::Journal()) {
        if (e.rfind(label + ":", 0) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

// Journal entries that start with `prefix` ("Level" matches "Level:Awake" and "Level.child:Awake").
inline std::vector<std::string> JournalStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : LifecycleRecorder::Journal()) {
        if (e.rfind(prefix, 0) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

// Position of `entry` in the journal, or -1.
inline int JournalIndex(const std::string& entry) {
    const auto& j = LifecycleRecorder::Journal();
    for (size_t i = 0; i < j.size(); ++i) {
        if (j[i] == entry) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace testing_common
