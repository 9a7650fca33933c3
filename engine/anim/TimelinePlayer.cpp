/*
 * Plays clips and signals against one clock, m_time. Prepare builds m_entries with one entry per
 * element of m_clips, and the other methods pair the two lists by index. Update moves the clock
 * while Collect gathers the events passed, then writes the pose through Evaluate. Fire comes last
 * because its receivers may change or destroy the player.
 */
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Limits the full passes collected in one advance. A 0.01 s timeline advanced by 1 s would wrap
// 100 times; events of the passes beyond the limit are dropped.
constexpr int MAX_LOOPS_PER_ADVANCE = 64;
}

// Playback state is left at its initial values, m_autoPlayed included, so a copy prepares its own
// entries and can auto-play once itself.
TimelinePlayer::TimelinePlayer(const TimelinePlayer& other)
    : Component(other), m_bindings(other.m_bindings), m_clips(other.m_clips), m_signals(other.m_signals),
      m_playOnAwake(other.m_playOnAwake), m_wrapMode(other.m_wrapMode), m_updateMode(other.m_updateMode),
      m_duration(other.m_duration) {}

void TimelinePlayer::Awake() {
    Prepare();
}

void TimelinePlayer::OnEnable() {
    Animation::Track(*this);
    // Auto-play happens once per instance; disabling and enabling again does not restart the
    // timeline.
    if (m_playOnAwake && !m_autoPlayed) {
        m_autoPlayed = true;
        Play();
    }
}

void TimelinePlayer::OnDisable() {
    Animation::Untrack(*this);
}

GameObject* TimelinePlayer::Target(int binding) const {
    if (binding < 0 || binding >= static_cast<int>(m_bindings.size())) {
        return nullptr;
    }
    return m_bindings[binding].Get();
}

// Leaves m_time and m_playing alone, so it can run in the middle of playback. An entry is pushed
// even when its clip or target is missing, which keeps the indices in step with m_clips.
void TimelinePlayer::Prepare() {
    m_prepared = true;
    m_entries.clear();
    for (size_t i = 0; i < m_clips.size(); ++i) {
        const TimelineClip& c = m_clips[i];
        Entry entry;
        entry.clip = c.asset;
        if (entry.clip == nullptr && !c.clip.empty()) {
            std::string error;
            entry.clip = AnimationAssets::LoadClip(c.clip, error);
            if (entry.clip == nullptr) {
                Log::Error(error);
            }
        }
        GameObject* target = Target(c.binding);
        if (entry.clip != nullptr && target == nullptr) {
            Log::Warning(fmt::format("TimelinePlayer on '{}': clip {} binds to {} of {} bindings, which is empty",
                                     gameObject().Path(), i, c.binding, m_bindings.size()));
        }
        if (entry.clip != nullptr && target != nullptr) {
            for (const auto& track : entry.clip->tracks) {
                std::string problem;
                // Unbound tracks are pushed as well, since Evaluate pairs props[k] with tracks[k].
                entry.props.push_back(PropertyBinding::Bind(*target, track.path, track.property, problem));
                if (!entry.props.back().bound()) {
                    Log::Warning(fmt::format("TimelinePlayer on '{}': clip '{}' track {}: {}", gameObject().Path(),
                                             entry.clip->name, track.property.text, problem));
                }
            }
        }
        m_entries.push_back(std::move(entry));
    }
}

// A positive m_duration wins even when clips run past it. Otherwise a 2 s clip starting at 1.5 and
// a signal at 3 give 3.5. A looping clip counts for one pass.
double TimelinePlayer::duration() const {
    if (m_duration > 0.0f) {
        return m_duration;
    }
    double end = 0.0;
    for (size_t i = 0; i < m_clips.size(); ++i) {
        const AnimationClip* clip = i < m_entries.size() ? m_entries[i].clip.get() : m_clips[i].asset.get();
        if (clip != nullptr) {
            end = std::max(end, static_cast<double>(m_clips[i].start) + clip->length);
        }
    }
    for (const auto& s : m_signals) {
        end = std::max(end, static_cast<double>(s.time));
    }
    return end;
}

void TimelinePlayer::Play() {
    if (!m_prepared) {
        Prepare();
    }
    // Calling Play while already playing must not set m_entered again, or signals at the current
    // time would repeat.
    if (!m_playing) {
        m_playing = true;
        m_entered = true;
    }
}

void TimelinePlayer::Pause() {
    m_playing = false;
}

void TimelinePlayer::Stop() {
    m_playing = false;
    m_time = 0.0;
}

void TimelinePlayer::SetTime(double seconds) {
    m_time = std::clamp(seconds, 0.0, duration());
    m_entered = false;
}

// Entries are written in list order, so where two started clips drive the same property the later
// one wins. An entry whose start is still ahead writes nothing.
void TimelinePlayer::Evaluate() {
    if (!m_prepared) {
        Prepare();
    }
    float value[4];
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const double local = m_time - m_clips[i].start;
        if (e.clip == nullptr || local < 0.0) {
            continue;
        }
        const float t = e.clip->ClipTime(local, e.clip->loop);
        for (size_t k = 0; k < e.props.size(); ++k) {
            if (e.props[k].bound()) {
                e.clip->tracks[k].Sample(t, value);
                e.props[k].Write(value);
            }
        }
    }
}

// The window excludes `from` unless `inclusive` is set, so an event at 1.0 fires in the advance
// from 0.9 to 1.0 and not again in the next. Each key is seconds into the whole advance; baseKey
// adds the passes already played.
void TimelinePlayer::Collect(double from, double to, bool inclusive, double baseKey, std::vector<Pending>& out) const {
    auto passed = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
    for (size_t s = 0; s < m_signals.size(); ++s) {
        if (passed(m_signals[s].time)) {
            out.push_back({baseKey + m_signals[s].time - from, -1, static_cast<int>(s)});
        }
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const AnimationClip* clip = m_entries[i].clip.get();
        if (clip == nullptr) {
            continue;
        }
        for (size_t k = 0; k < clip->events.size(); ++k) {
            const double at = m_clips[i].start + static_cast<double>(clip->events[k].time);
            if (passed(at)) {
                out.push_back({baseKey + at - from, static_cast<int>(i), static_cast<int>(k)});
            }
        }
    }
}

void TimelinePlayer::Update(float deltaSeconds) {
    if (!m_playing) {
        return;
    }
    if (!m_prepared) {
        Prepare();
    }
    const double end = duration();
    std::vector<Pending> pending;
    double from = m_time;
    // A negative delta counts as 0, so an advance never moves time backwards.
    double to = m_time + std::max(0.0f, deltaSeconds);
    bool inclusive = m_entered;
    m_entered = false;
    bool finished = false;
    double baseKey = 0.0;
    // A looping timeline of length 0 takes the other branch: here `to` would never shrink and fmod
    // by 0 gives NaN.
    if (m_wrapMode == TimelineWrapMode::Loop && end > 0.0) {
        // With end 2, time 1.5 and a delta of 3, `to` is 4.5: the passes are 1.5 to 2 and 0 to 2,
        // then 0 to 0.5 is collected below. Restarted passes are inclusive so that events at time
        // 0 fire each time round.
        for (int loops = 0; to >= end && loops < MAX_LOOPS_PER_ADVANCE; ++loops) {
            Collect(from, end, inclusive, baseKey, pending);
            baseKey += end - from;
            to -= end;
            from = 0.0;
            inclusive = true;
        }
        // Changes `to` only when the loop stopped at its limit.
        to = std::fmod(to, end);
        Collect(from, to, inclusive, baseKey, pending);
        m_time = to;
    } else {
        // Under Hold, later advances run from end to end with an exclusive start, so events at the
        // end are not fired again.
        if (to >= end) {
            to = end;
            finished = m_wrapMode == TimelineWrapMode::None;
        }
        Collect(from, to, inclusive, baseKey, pending);
        m_time = to;
    }
    Evaluate();
    // Evaluate reads m_time, so the reset has to follow it for the last pose to be written. It
    // also precedes Fire, so a receiver that calls Play() restarts the timeline without being
    // undone.
    if (finished) {
        m_playing = false;
        m_time = 0.0;
    }
    if (!pending.empty()) {
        Fire(pending);
    }
}

void TimelinePlayer::Fire(std::vector<Pending>& pending) {
    // The stable sort keeps ties in collection order: events at the end of one pass come before
    // those at time 0 of the next, though both have the same key.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.key < b.key; });
    const Ref<TimelinePlayer> self(this);
    const bool wasLive = isActiveAndEnabled();
    // Copies: a receiver may edit the lists or prepare again.
    const std::vector<Entry> entries = m_entries;
    const std::vector<TimelineSignal> signals = m_signals;
    const std::vector<TimelineClip> clips = m_clips;
    for (const Pending& p : pending) {
        const int binding = p.entry < 0 ? signals[p.index].binding : clips[p.entry].binding;
        const std::string& function =
            p.entry < 0 ? signals[p.index].function : entries[p.entry].clip->events[p.index].function;
        const std::string& argument =
            p.entry < 0 ? signals[p.index].argument : entries[p.entry].clip->events[p.index].argument;
        // Unlike the copied lists, m_bindings is read live, so a receiver that rebinds an object
        // affects the events still to come.
        GameObject* target =
            binding >= 0 && binding < static_cast<int>(m_bindings.size()) ? m_bindings[binding].Get() : nullptr;
        if (target == nullptr) {
            Log::Error(fmt::format("TimelinePlayer on '{}': signal '{}' has no bound object (binding {})",
                                   gameObject().Path(), function, binding));
        } else if (SendAnimationEvent(*target, function, argument) == 0) {
            Log::Error(fmt::format("TimelinePlayer on '{}': signal '{}' on '{}': no component has that method",
                                   gameObject().Path(), function, target->Path()));
        }
        // `self` is tested first because a receiver may have destroyed this player. If it was live
        // and a receiver disabled it, the remaining events are dropped; a player already disabled
        // when Fire began still sends them all.
        if (self.Get() == nullptr || (wasLive && !isActiveAndEnabled())) {
            return;
        }
    }
}

} // namespace engine
