/*
 * Plays the states of a controller layer by layer and writes the sampled clip values to the bound
 * properties. Update drives it: AdvanceLayer moves each layer's playback and collects the events
 * it passes, ApplyPose samples and blends the tracks, and Dispatch then calls the receivers. The
 * controller is shared and only read; m_layers holds this animator's playback and m_bindings its
 * resolved properties, both indexed like the controller's layers. A new controller makes both out
 * of date, so m_layers is reset and m_bound is cleared to have Bind run before the next pose.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/log/Check.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// A pass over a looping clip longer than this many loops in one advance fires the events of the
// last loops only: a near-zero clip length must not turn one frame into millions of calls.
constexpr int MAX_LOOPS_PER_ADVANCE = 64;
// Chains of self-driven transitions followed in one advance (zero-length states pass on at once).
constexpr int MAX_CHAINED_TRANSITIONS = 8;

} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

// Takes over the settings and the shared controller only. Playback and bindings are left out,
// since bindings refer to the other object; Awake finds m_layers empty and starts the copy in its
// default states.
Animator::Animator(const Animator& other)
    : Component(other), m_controller(other.m_controller), m_speed(other.m_speed), m_updateMode(other.m_updateMode),
      m_applyOnEnable(other.m_applyOnEnable), m_controllerAsset(other.m_controllerAsset) {}

// 32-bit FNV-1a. Bytes are taken as unsigned so that non-ASCII names hash the same whether char is
// signed or not. A negative result is a normal hash, not an error: an empty text gives 2166136261,
// returned as -2128831035.
int Animator::StringToHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle and setup

void Animator::Awake() {
    EnsureController();
    // Still empty in a copy, where EnsureController returns early because the asset is already
    // there. Layers set up by an earlier Play call are left alone.
    if (m_layers.empty()) {
        ResetPlayback();
    }
}

void Animator::OnEnable() {
    Animation::Track(*this);
    if (m_applyOnEnable) {
        EnsureController();
        if (!m_bound) {
            Bind();
        }
        ApplyPose();
    }
}

void Animator::OnDisable() {
    Animation::Untrack(*this);
}

void Animator::EnsureController() {
    // m_loadFailed keeps a bad path from being loaded and logged again on every Update;
    // SetController clears it.
    if (m_controllerAsset != nullptr || m_controller.empty() || m_loadFailed) {
        return;
    }
    std::string error;
    m_controllerAsset = AnimationAssets::LoadController(m_controller, error);
    if (m_controllerAsset == nullptr) {
        m_loadFailed = true;
        Log::Error(error);
        return;
    }
    ResetPlayback();
}

void Animator::SetController(const std::string& path) {
    m_controller = path;
    m_controllerAsset = nullptr;
    m_loadFailed = false;
    m_bound = false;
    m_layers.clear();
    EnsureController();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controllerAsset = std::move(controller);
    m_loadFailed = false;
    m_bound = false;
    ResetPlayback();
}

void Animator::ResetPlayback() {
    m_layers.clear();
    if (m_controllerAsset == nullptr) {
        return;
    }
    for (const auto& def : m_controllerAsset->layers) {
        LayerState layer;
        layer.current.state = def.defaultIndex;
        // Lets the first advance fire events at time 0. A layer with a negative default index
        // stays idle until a state is played.
        layer.current.entered = def.defaultIndex >= 0;
        m_layers.push_back(layer);
    }
}

// Restarts every layer in its default state and looks up the track paths again. Needed after the
// children they name have changed, since bindings are otherwise kept.
void Animator::Rebind() {
    EnsureController();
    ResetPlayback();
    m_bound = false;
    Bind();
}

// Resolves the tracks of each layer to property indices, so that posing needs no lookup by path.
// States that animate the same property share one index and one slot in the float buffers, which
// is what lets them blend. A 3-float property followed by a 1-float one gets offsets 0 and 3 in
// buffers of 4 floats.
void Animator::Bind() {
    m_bindings.clear();
    m_bound = true;
    if (m_controllerAsset == nullptr) {
        return;
    }
    for (const auto& def : m_controllerAsset->layers) {
        LayerBinding lb;
        std::map<std::string, int> known; // "<path>\n<property>" → property index, -1 unbound
        int floats = 0;
        lb.trackProp.resize(def.states.size());
        for (size_t s = 0; s < def.states.size(); ++s) {
            const AnimationClip* clip = def.states[s].clip.get();
            if (clip == nullptr) {
                continue;
            }
            for (const auto& track : clip->tracks) {
                const std::string key = track.path + "\n" + track.property.text;
                auto it = known.find(key);
                if (it == known.end()) {
                    std::string problem;
                    PropertyBinding binding = PropertyBinding::Bind(gameObject(), track.path, track.property, problem);
                    // Failures are remembered as -1 too, so a property is reported once per layer
                    // and not once per state.
                    int index = -1;
                    if (binding.bound()) {
                        index = static_cast<int>(lb.props.size());
                        lb.props.push_back(std::move(binding));
                        lb.offsets.push_back(floats);
                        floats += track.property.floatCount;
                    } else {
                        Log::Warning(fmt::format("Animator on '{}': clip '{}' track {}: {}", gameObject().Path(),
                                                 clip->name, track.property.text, problem));
                    }
                    it = known.emplace(key, index).first;
                }
                // Pushed for unbound tracks as well: trackProp[s] must match the clip's tracks
                // index by index, as ApplyLayer reads both with the same i.
                lb.trackProp[s].push_back(it->second);
            }
        }
        lb.snapshot.assign(floats, 0.0f);
        lb.from.assign(floats, 0.0f);
        lb.to.assign(floats, 0.0f);
        lb.hasFrom.assign(lb.props.size(), 0);
        lb.hasTo.assign(lb.props.size(), 0);
        m_bindings.push_back(std::move(lb));
    }
}

// ---------------------------------------------------------------------------------------------
// Playing states

int Animator::ResolveLayer(int hash, int layer, const char* operation, std::string_view stateName) const {
    const std::string label = stateName.empty() ? fmt::format("#{}", hash) : fmt::format("'{}'", stateName);
    if (m_controllerAsset == nullptr) {
        Log::Warning(
            fmt::format("Animator on '{}': {} {} without a controller", gameObject().Path(), operation, label));
        return -1;
    }
    const auto& layers = m_controllerAsset->layers;
    if (layer < -1 || layer >= static_cast<int>(layers.size())) {
        Log::Warning(fmt::format("Animator on '{}': {} {}: no layer {}", gameObject().Path(), operation, label, layer));
        return -1;
    }
    // Layer -1 picks the first layer, in controller order, that has the state. Each -1 result has
    // been logged, so callers can just return.
    if (layer == -1) {
        for (size_t l = 0; l < layers.size(); ++l) {
            if (layers[l].FindState(hash) >= 0) {
                return static_cast<int>(l);
            }
        }
    } else if (layers[layer].FindState(hash) >= 0) {
        return layer;
    }
    Log::Warning(fmt::format("Animator on '{}': {}: no state {} in {}", gameObject().Path(), operation, label,
                             layer == -1 ? std::string("any layer") : fmt::format("layer {}", layer)));
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureController();
    const int hash = StringToHash(stateName);
    const int l = ResolveLayer(hash, layer, "Play", stateName);
    if (l >= 0) {
        Play(hash, l, normalizedTime);
    }
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    EnsureController();
    int l = layer;
    // A valid layer that has the state skips ResolveLayer and its label formatting. Other input,
    // layer -1 included, goes there for the search or the warning.
    if (m_controllerAsset == nullptr || layer < 0 || layer >= layerCount() ||
        m_controllerAsset->layers[layer].FindState(stateHash) < 0) {
        l = ResolveLayer(stateHash, layer, "Play", {});
    }
    if (l < 0) {
        return;
    }
    const AnimatorLayerDef& def = m_controllerAsset->layers[l];
    const int s = def.FindState(stateHash);
    LayerState& ls = m_layers[l];
    // Negative infinity leaves a state that already plays untouched, where 0 would restart it. For
    // another state, or during a fade, it means a start at 0.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    if (keep && ls.current.state == s && !ls.inTransition) {
        return;
    }
    ls.inTransition = false;
    ls.next = {};
    ls.current.state = s;
    ls.current.time = keep ? 0.0 : std::max(0.0, static_cast<double>(normalizedTime) * def.states[s].Length());
    ls.current.entered = true;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTimeOffset) {
    EnsureController();
    const int hash = StringToHash(stateName);
    const int l = ResolveLayer(hash, layer, "CrossFade", stateName);
    if (l < 0) {
        return;
    }
    const AnimatorLayerDef& def = m_controllerAsset->layers[l];
    const int s = def.FindState(hash);
    LayerState& ls = m_layers[l];
    if (ls.inTransition) {
        // A new fade cuts the running one short: its target becomes the state we fade from.
        ls.current = ls.next;
        ls.inTransition = false;
    }
    double seconds = 0.0;
    // Seconds the state takes at its own speed: a length of 2 at speed 2 lasts 1 s. Without a
    // positive speed there is no usable duration, hence 0.
    auto durationOf = [](const AnimatorStateDef& st) {
        return st.speed > 0.0f ? static_cast<double>(st.Length()) / st.speed : 0.0;
    };
    if (ls.current.state >= 0) {
        seconds = durationOf(def.states[ls.current.state]);
    }
    // The fade is a share of the state being left, or of the target if that one has no duration: 1
    // s with normalizedDuration 0.25 fades for 0.25 s.
    if (seconds <= 0.0) {
        seconds = durationOf(def.states[s]);
    }
    seconds *= std::max(0.0f, normalizedDuration);
    const float offset = std::isfinite(normalizedTimeOffset) ? std::max(0.0f, normalizedTimeOffset) : 0.0f;
    if (seconds <= 0.0 || ls.current.state < 0) {
        Play(hash, l, offset);
        return;
    }
    if (!m_bound) {
        Bind();
    }
    LayerBinding& lb = m_bindings[l];
    // Captures the live values at the start of the fade. ApplyLayer fades from them for properties
    // that only the target state animates.
    for (size_t p = 0; p < lb.props.size(); ++p) {
        lb.props[p].Read(lb.snapshot.data() + lb.offsets[p]);
    }
    // The old state stays in current and plays on during the fade. The target is marked entered so
    // that an event exactly at its offset fires.
    ls.next = {s, static_cast<double>(offset) * def.states[s].Length(), true};
    ls.inTransition = true;
    ls.fadeElapsed = 0.0;
    ls.fadeDuration = seconds;
}

// ---------------------------------------------------------------------------------------------
// State queries

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) {
        return info;
    }
    const AnimatorStateDef& st = m_controllerAsset->layers[layer].states[p.state];
    info.shortNameHash = st.shortNameHash;
    info.fullPathHash = st.fullPathHash;
    info.length = st.Length();
    info.loop = st.Loops();
    info.speed = st.speed;
    // Not wrapped or capped: 3 s into a 2-second state gives 1.5. A state without length reports
    // 1, as if it had ended.
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(p.time / info.length) : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (m_controllerAsset == nullptr) {
        return {};
    }
    ENGINE_FAIL_COND_V(layer < 0 || layer >= static_cast<int>(m_layers.size()), AnimatorStateInfo{});
    return InfoOf(layer, m_layers[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (m_controllerAsset == nullptr) {
        return {};
    }
    ENGINE_FAIL_COND_V(layer < 0 || layer >= static_cast<int>(m_layers.size()), AnimatorStateInfo{});
    return m_layers[layer].inTransition ? InfoOf(layer, m_layers[layer].next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(m_layers.size()) && m_layers[layer].inTransition;
}

bool Animator::HasState(int layer, int stateHash) const {
    if (m_controllerAsset == nullptr) {
        return false;
    }
    const auto& layers = m_controllerAsset->layers;
    for (size_t l = 0; l < layers.size(); ++l) {
        if ((layer == -1 || layer == static_cast<int>(l)) && layers[l].FindState(stateHash) >= 0) {
            return true;
        }
    }
    return false;
}

int Animator::layerCount() const {
    return m_controllerAsset != nullptr ? static_cast<int>(m_controllerAsset->layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int l = 0; l < layerCount(); ++l) {
        if (m_controllerAsset->layers[l].name == name) {
            return l;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Advancing

void Animator::Update(float deltaSeconds) {
    EnsureController();
    if (m_controllerAsset == nullptr) {
        return;
    }
    if (m_inUpdate) {
        Log::Warning(fmt::format("Animator on '{}': Update from inside its own event is ignored", gameObject().Path()));
        return;
    }
    m_inUpdate = true;
    if (!m_bound) {
        Bind();
    }
    std::vector<PendingEvent> events;
    const double dt = static_cast<double>(deltaSeconds) * m_speed;
    for (int l = 0; l < static_cast<int>(m_layers.size()); ++l) {
        AdvanceLayer(l, dt, events);
    }
    // The pose is written before events go out, so receivers see the object as this step leaves
    // it. Calling them during AdvanceLayer would let a Play or SetController change m_layers under
    // its references.
    ApplyPose();
    m_inUpdate = false;
    if (!events.empty()) {
        Dispatch(events);
    }
}

void Animator::AdvanceLayer(int layer, double dt, std::vector<PendingEvent>& events) {
    LayerState& ls = m_layers[layer];
    if (ls.current.state < 0) {
        return;
    }
    const AnimatorLayerDef& def = m_controllerAsset->layers[layer];
    AdvancePlayback(layer, ls.current, dt, 0.0, events);
    if (ls.inTransition) {
        AdvancePlayback(layer, ls.next, dt, 0.0, events);
        ls.fadeElapsed += std::max(0.0, dt);
        if (ls.fadeElapsed >= ls.fadeDuration) {
            // The target keeps the time it gained while fading, so it plays on without a jump. Its
            // nextIndex is first looked at in the next advance.
            ls.current = ls.next;
            ls.next = {};
            ls.inTransition = false;
        }
        return;
    }
    // Self-driven transitions: the state's time past its end carries into the next state.
    for (int chain = 0; chain < MAX_CHAINED_TRANSITIONS; ++chain) {
        const AnimatorStateDef& st = def.states[ls.current.state];
        const double length = st.Length();
        if (st.nextIndex < 0 || ls.current.time < length) {
            break;
        }
        // In seconds before the state's speed, so the next state can apply its own. Length 1,
        // speed 2 and time 1.1 leave 0.05 s; with dt 0.1 the next state's events then start at key
        // 0.05, when the old state ended. A state started past its end can overshoot by more than
        // dt, hence the clamp to 0.
        const double overshoot = st.speed > 0.0f ? (ls.current.time - length) / st.speed : 0.0;
        ls.current = {st.nextIndex, 0.0, true};
        AdvancePlayback(layer, ls.current, overshoot, std::max(0.0, dt - overshoot), events);
    }
}

void Animator::AdvancePlayback(int layer, Playback& p, double dt, double baseKey, std::vector<PendingEvent>& events) {
    if (p.state < 0) {
        return;
    }
    const AnimatorStateDef& st = m_controllerAsset->layers[layer].states[p.state];
    const double from = p.time;
    const double to = std::max(0.0, from + dt * st.speed);
    const bool inclusive = p.entered;
    p.time = to;
    // Cleared after one advance. The range is normally open at its start, so an event that ended
    // the last step doesn't fire twice; just after entry it is closed, so an event right at the
    // start isn't lost.
    p.entered = false;
    // Playing backwards moves the time but fires no events.
    if (to >= from) {
        CollectEvents(layer, p.state, from, to, inclusive, baseKey, events);
    }
}

void Animator::CollectEvents(int layer, int state, double from, double to, bool inclusive, double baseKey,
                             std::vector<PendingEvent>& events) const {
    const AnimatorStateDef& st = m_controllerAsset->layers[layer].states[state];
    const AnimationClip* clip = st.clip.get();
    if (clip == nullptr || clip->events.empty()) {
        return;
    }
    const double length = clip->length;
    // A state that hands over at its end never plays past it, so no events of a second pass.
    if (st.nextIndex >= 0) {
        to = std::min(to, length);
    }
    // Seconds into this advance at which the event is passed, comparable across layers because
    // they share dt. From 0.2 at speed 2, an event at 0.5 gets baseKey + 0.15.
    auto keyOf = [&](double at) { return baseKey + (st.speed > 0.0f ? (at - from) / st.speed : 0.0); };
    auto passed = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
    if (st.Loops() && length > 0.0) {
        // State time is not wrapped, so each event is placed once per loop k. For length 1 and a
        // step from 0.9 to 2.1, an event at 0.5 is tried at 0.5, 1.5 and 2.5 and fires only at
        // 1.5.
        const double first = std::floor(from / length);
        const double last = std::floor(to / length);
        for (double k = std::max(first, last - MAX_LOOPS_PER_ADVANCE); k <= last; k += 1.0) {
            for (size_t e = 0; e < clip->events.size(); ++e) {
                const double at = k * length + clip->events[e].time;
                if (passed(at)) {
                    events.push_back({keyOf(at), layer, state, static_cast<int>(e)});
                }
            }
        }
        return;
    }
    for (size_t e = 0; e < clip->events.size(); ++e) {
        const double at = clip->events[e].time;
        if (passed(at)) {
            events.push_back({keyOf(at), layer, state, static_cast<int>(e)});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Pose and events

void Animator::ApplyPose() {
    if (m_controllerAsset == nullptr || !m_bound) {
        return;
    }
    // Layers write in order, so the last one wins where two animate the same property.
    for (int l = 0; l < static_cast<int>(m_layers.size()) && l < static_cast<int>(m_bindings.size()); ++l) {
        ApplyLayer(l);
    }
}

void Animator::ApplyLayer(int layer) {
    const LayerState& ls = m_layers[layer];
    if (ls.current.state < 0) {
        return;
    }
    const AnimatorLayerDef& def = m_controllerAsset->layers[layer];
    LayerBinding& lb = m_bindings[layer];
    // Holds one blended property, which may therefore have at most 4 floats.
    float value[4];
    // Fills and flags only the slots this state animates. The others keep values from earlier
    // poses, so a slot may be read only where its flag is set.
    auto sample = [&](const Playback& p, std::vector<float>& out, std::vector<uint8_t>& has) {
        const AnimatorStateDef& st = def.states[p.state];
        if (st.clip == nullptr) {
            return;
        }
        const float t = st.clip->ClipTime(p.time, st.Loops());
        const auto& tracks = st.clip->tracks;
        for (size_t i = 0; i < tracks.size(); ++i) {
            const int prop = lb.trackProp[p.state][i];
            if (prop >= 0) {
                tracks[i].Sample(t, out.data() + lb.offsets[prop]);
                has[prop] = 1;
            }
        }
    };
    std::fill(lb.hasFrom.begin(), lb.hasFrom.end(), 0);
    sample(ls.current, lb.from, lb.hasFrom);
    if (!ls.inTransition) {
        for (size_t p = 0; p < lb.props.size(); ++p) {
            if (lb.hasFrom[p]) {
                lb.props[p].Write(lb.from.data() + lb.offsets[p]);
            }
        }
        return;
    }
    std::fill(lb.hasTo.begin(), lb.hasTo.end(), 0);
    sample(ls.next, lb.to, lb.hasTo);
    const float w =
        ls.fadeDuration > 0.0 ? static_cast<float>(std::clamp(ls.fadeElapsed / ls.fadeDuration, 0.0, 1.0)) : 1.0f;
    for (size_t p = 0; p < lb.props.size(); ++p) {
        if (!lb.hasFrom[p] && !lb.hasTo[p]) {
            continue;
        }
        const int n = lb.props[p].floatCount();
        // Where the old state lacks the property, the snapshot stands in; where the target lacks
        // it, b equals a and the old state's value is written unblended. With w 0.25, 10 to 20
        // gives 12.5.
        const float* a = lb.hasFrom[p] ? lb.from.data() + lb.offsets[p] : lb.snapshot.data() + lb.offsets[p];
        const float* b = lb.hasTo[p] ? lb.to.data() + lb.offsets[p] : a;
        for (int i = 0; i < n; ++i) {
            value[i] = a[i] + (b[i] - a[i]) * w;
        }
        lb.props[p].Write(value);
    }
}

void Animator::Dispatch(std::vector<PendingEvent>& events) {
    // Events arrive grouped by layer, and the key puts them in the order they were passed. At
    // equal keys the stable sort keeps lower layers first and, within a fade, the old state before
    // the target.
    std::stable_sort(events.begin(), events.end(),
                     [](const PendingEvent& a, const PendingEvent& b) { return a.key < b.key; });
    // The controller stays alive for the whole dispatch even if a receiver replaces it.
    const std::shared_ptr<const AnimatorController> controller = m_controllerAsset;
    const Ref<Animator> self(this);
    // An animator updated while inactive still sends its events; only going from live to not live
    // stops them.
    const bool wasLive = isActiveAndEnabled();
    for (const PendingEvent& pending : events) {
        const AnimationClip& clip = *controller->layers[pending.layer].states[pending.state].clip;
        const AnimationEvent& event = clip.events[pending.event];
        GameObject& object = gameObject();
        // A count of 0 means no receiver ran, so the object is still there for the log line.
        if (SendAnimationEvent(object, event.function, event.argument) == 0) {
            Log::Error(fmt::format("Animation event '{}' of clip '{}' on '{}': no component has that method",
                                   event.function, clip.name, object.Path()));
        }
        // A receiver may have destroyed or switched off the animator or its object: the rest of
        // this frame's events are dropped then.
        if (self.Get() == nullptr || (wasLive && !isActiveAndEnabled())) {
            return;
        }
    }
}

} // namespace engine
