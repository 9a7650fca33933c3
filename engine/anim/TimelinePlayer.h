#pragma once
// Plays several clips on several objects along one time line (a staged sequence): each entry puts a
// clip on one bound object from a start time, and signals call a method by name on a bound object
// when playback passes them. Advanced by the animation system after the animators, so where both
// drive one property the timeline wins.
//
// An entry plays its clip once from `start` and then holds the clip's last pose (a looping clip keeps
// looping) until the timeline ends. Events of the entry's clip fire on its bound object like signals.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/content/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

enum class TimelineWrapMode : int32_t {
    None = 0, // stops at the end: the last pose stays, isPlaying() turns false and time returns to 0
    Hold = 1, // stays at the end, still playing, holding the last pose
    Loop = 2, // starts over
};

template <> struct EnumNames<TimelineWrapMode> {
    static std::vector<std::pair<const char*, TimelineWrapMode>> Get() {
        return {{"None", TimelineWrapMode::None}, {"Hold", TimelineWrapMode::Hold}, {"Loop", TimelineWrapMode::Loop}};
    }
};

struct TimelineClip {
    int binding = 0;                            // index into TimelinePlayer::m_bindings
    std::string clip;                           // resource path of the clip
    float start = 0.0f;                         // seconds on the timeline
    std::shared_ptr<const AnimationClip> asset; // set in code instead of `clip`; not authored

    static void Reflect(auto& t) {
        t.Field("binding", &TimelineClip::binding)
            .Field("clip", &TimelineClip::clip)
            .Field("start", &TimelineClip::start);
    }
};

struct TimelineSignal {
    float time = 0.0f; // seconds on the timeline
    int binding = 0;   // index into TimelinePlayer::m_bindings
    std::string function;
    std::string argument;

    static void Reflect(auto& t) {
        t.Field("time", &TimelineSignal::time)
            .Field("binding", &TimelineSignal::binding)
            .Field("function", &TimelineSignal::function)
            .Field("argument", &TimelineSignal::argument);
    }
};

class TimelinePlayer : public Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_bindings", &TimelinePlayer::m_bindings)
            .Field("m_clips", &TimelinePlayer::m_clips)
            .Field("m_signals", &TimelinePlayer::m_signals)
            .Field("m_playOnAwake", &TimelinePlayer::m_playOnAwake)
            .Field("m_wrapMode", &TimelinePlayer::m_wrapMode)
            .Field("m_updateMode", &TimelinePlayer::m_updateMode)
            .Field("m_duration", &TimelinePlayer::m_duration);
    }

    TimelinePlayer() = default;
    // Copies the authored setup; the copy is stopped at time 0.
    TimelinePlayer(const TimelinePlayer& other);

    // Starts from the current time (0 after Stop or at the end of a None timeline); resumes when paused.
    void Play();
    // Keeps the time and the pose.
    void Pause();
    // Back to time 0, not playing; the pose stays as last written.
    void Stop();
    bool isPlaying() const { return m_playing; }
    double time() const { return m_time; }
    // Jumps without firing signals; the pose follows at the next advance or Evaluate().
    void SetTime(double seconds);
    // m_duration when set, otherwise the end of the last clip or signal.
    double duration() const;
    // Writes the pose at the current time, firing nothing.
    void Evaluate();
    // Loads the clips and resolves the bindings again (after m_bindings or m_clips changed).
    void Rebind() { Prepare(); }
    using Component::Update;
    // Advances a playing timeline by `deltaSeconds`: pose first, then the signals and clip events
    // passed, in time order.
    void Update(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Authored.
    std::vector<Ref<GameObject>> m_bindings;
    std::vector<TimelineClip> m_clips;
    std::vector<TimelineSignal> m_signals;
    bool m_playOnAwake = true;
    TimelineWrapMode m_wrapMode = TimelineWrapMode::Hold;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    float m_duration = 0.0f; // seconds; 0 = from the clips and signals

private:
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<PropertyBinding> props; // one per track; unbound where the target is missing
    };
    struct Pending {
        double key;
        int entry; // -1 for a signal
        int index; // signal or clip event
    };

    void Prepare();
    GameObject* Target(int binding) const;
    void Collect(double from, double to, bool inclusive, double baseKey, std::vector<Pending>& out) const;
    void Fire(std::vector<Pending>& pending);

    std::vector<Entry> m_entries;
    bool m_prepared = false;
    bool m_playing = false;
    bool m_entered = false; // signals at exactly the current time still fire
    bool m_autoPlayed = false;
    double m_time = 0.0;
};

} // namespace engine
