#pragma once
// Runs an AnimatorController on its object: one current state per layer (plus the target of a
// cross-fade), advanced once a frame by the animation system or by hand with Update(dt), writing the
// pose of its clips to the object and its children and firing their events.
//
// Time: state time counts seconds of playback (animator speed × state speed); normalizedTime is state
// time ÷ clip length and keeps growing past 1 (looping clips wrap only their pose). A disabled
// animator is not advanced and holds its pose; its states are kept for when it is enabled again.
// Play and CrossFade take effect at once in the state info; the pose follows at the next advance.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/EnumNames.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode : int32_t {
    Normal = 0,       // scaled game time: frozen at time scale 0
    UnscaledTime = 1, // real time: keeps playing while the game is frozen (tutorial hints)
};

template <> struct EnumNames<AnimatorUpdateMode> {
    static std::vector<std::pair<const char*, AnimatorUpdateMode>> Get() {
        return {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
    }
};

struct AnimatorStateInfo {
    int shortNameHash = 0;       // Animator::StringToHash("Intro"); 0 when the layer plays nothing
    int fullPathHash = 0;        // Animator::StringToHash("Base Layer.Intro")
    float normalizedTime = 0.0f; // 1 = one full play; grows past 1; 1 for a state of length 0
    float length = 0.0f;         // seconds of the state's clip (0 for an empty state)
    bool loop = false;
    float speed = 1.0f; // the state's own speed (the animator's speed multiplies it)

    bool IsName(std::string_view name) const; // short name or "Layer.State"
};

class Animator : public Component {
public:
    // Play's normalizedTime meaning "keep the time when the state already plays, else start at 0".
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

    static void Reflect(auto& t) {
        t.Field("m_controller", &Animator::m_controller)
            .Field("m_speed", &Animator::m_speed)
            .Field("m_updateMode", &Animator::m_updateMode)
            .Field("m_applyOnEnable", &Animator::m_applyOnEnable);
    }

    Animator() = default;
    // Copies the authored setup; the copy starts from the default states.
    Animator(const Animator& other);

    // The state-name hash: 32-bit FNV-1a of the UTF-8 bytes, as a signed int. Equal to the hashes
    // the state info reports.
    static int StringToHash(std::string_view text);

    // Plays `stateName` on `layer` (-1: the first layer that has it) from `normalizedTime` (KEEP_TIME:
    // keep the time when it already plays). Cancels a cross-fade on that layer. Unknown states log a
    // warning and change nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KEEP_TIME);
    void Play(int stateHash, int layer = -1, float normalizedTime = KEEP_TIME);
    // Blends linearly from the current pose to `stateName` over `normalizedDuration` × the current
    // state's duration (the target's when the current one has none); the target starts at
    // `normalizedTimeOffset`. A duration of 0 is Play. The current state stays current until the
    // blend ends.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The cross-fade target; empty (hash 0) when the layer is not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // True when `layer` (-1: any layer) has a state whose short or full-path hash is `stateHash`.
    bool HasState(int layer, int stateHash) const;
    int layerCount() const;
    // Index of the layer named `name`; -1 when none.
    int GetLayerIndex(std::string_view name) const;

    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

    using Component::Update;
    // Advances every layer by `deltaSeconds` × speed, writes the pose, then fires the events passed,
    // in time order. Works on a disabled animator too (a first-frame evaluation).
    void Update(float deltaSeconds);
    // Resolves the tracks' objects and components again (after children were added or replaced) and
    // restarts every layer at its default state.
    void Rebind();

    // Replaces the controller (a resource path, or one built in code) and restarts at the defaults.
    void SetController(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controllerAsset.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Authored.
    std::string m_controller; // resource path: "Animations/Popup/Popup"
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_applyOnEnable = true; // write the current pose (no time passes, no events) when enabled

private:
    struct Playback {
        int state = -1;
        double time = 0.0;    // seconds of state time
        bool entered = false; // events at exactly `time` still fire at the next advance
    };
    struct LayerState {
        Playback current;
        Playback next;
        bool inTransition = false;
        double fadeElapsed = 0.0;
        double fadeDuration = 0.0;
    };
    struct LayerBinding {
        std::vector<PropertyBinding> props;
        std::vector<int> offsets;                // first float of each property in the buffers
        std::vector<std::vector<int>> trackProp; // [state][track] → property, -1 when unbound
        std::vector<float> snapshot;             // the pose when a cross-fade started
        std::vector<float> from;
        std::vector<float> to;
        std::vector<uint8_t> hasFrom;
        std::vector<uint8_t> hasTo;
    };
    struct PendingEvent {
        double key; // seconds into this advance when playback passed the event
        int layer;
        int state;
        int event;
    };

    void EnsureController();
    void ResetPlayback();
    void Bind();
    int ResolveLayer(int hash, int layer, const char* operation, std::string_view stateName) const;
    AnimatorStateInfo InfoOf(int layer, const Playback& p) const;
    void AdvanceLayer(int layer, double dt, std::vector<PendingEvent>& events);
    void AdvancePlayback(int layer, Playback& p, double dt, double baseKey, std::vector<PendingEvent>& events);
    void CollectEvents(int layer, int state, double from, double to, bool inclusive, double baseKey,
                       std::vector<PendingEvent>& events) const;
    void ApplyPose();
    void ApplyLayer(int layer);
    void Dispatch(std::vector<PendingEvent>& events);

    std::shared_ptr<const AnimatorController> m_controllerAsset;
    std::vector<LayerState> m_layers;
    std::vector<LayerBinding> m_bindings;
    bool m_bound = false;
    bool m_loadFailed = false;
    bool m_inUpdate = false;
};

} // namespace engine
