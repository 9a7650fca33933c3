#pragma once
// The mixer: named groups in a tree (Master → Music, SFX) and named snapshots of group volumes with
// timed transitions. A group's volume is a linear gain (0 = silent, 1 = as authored, up to MAX_GAIN);
// files author it in decibels. The gain a source hears is the product of the volumes along the path
// from its group to the root. Transitions run on real time: Update takes the unscaled frame time, so
// a paused game (time scale 0) still fades.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct AudioMixerGroup {
    std::string name;
    int parent = -1;     // index of the parent group; -1 for the root
    float volume = 1.0f; // linear gain
};

struct AudioMixerSnapshot {
    std::string name;
    std::vector<std::pair<int, float>> volumes; // group index → linear gain; groups not named keep theirs
};

class AudioMixer {
public:
    static constexpr int NO_GROUP = -1;
    static constexpr float SILENCE_DB = -80.0f; // at or below: gain 0
    static constexpr float MAX_DB = 20.0f;
    static constexpr float MAX_GAIN = 10.0f; // +20 dB

    // dB ↔ linear gain. DbToLinear(≤ -80) = 0; LinearToDb(0) = -80. Results are clamped to the ranges above.
    static float DbToLinear(float db);
    static float LinearToDb(float gain);

    // Reads a mixer record (see content/resources/Audio/Mixer.json). Strict: an unknown key, a wrong type,
    // a duplicate or unknown group name, or a parent listed after its child logs an error naming the file
    // and the JSON path, and returns nothing.
    static std::optional<AudioMixer> Load(const std::string& path);
    static std::optional<AudioMixer> FromJson(const nlohmann::json& json, std::string_view source);

    // Adds a group under `parent` (an earlier group, or NO_GROUP for a root). Returns its index, or
    // NO_GROUP with an error for an empty or duplicate name or a bad parent.
    int AddGroup(std::string name, int parent = NO_GROUP, float volume = 1.0f);
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    const AudioMixerGroup& Group(int index) const; // index must be valid (asserts)
    int FindGroup(std::string_view name) const;    // NO_GROUP when absent
    std::string GroupPath(int index) const;        // "Master/Music"
    // Groups whose path contains `text`, in mixer order; "" matches every group.
    std::vector<int> FindMatchingGroups(std::string_view text) const;

    // Out-of-range indexes log an error and do nothing (setters) or read 0 (getters).
    void SetVolume(int group, float gain);
    float Volume(int group) const;
    void SetVolumeDb(int group, float db) { SetVolume(group, DbToLinear(db)); }
    float VolumeDb(int group) const { return LinearToDb(Volume(group)); }
    // Product of the volumes from `group` up to the root; 1 for NO_GROUP.
    float EffectiveGain(int group) const;
    // EffectiveGain of every group, by index (what the device needs each frame).
    std::vector<float> EffectiveGains() const;

    // Adds or replaces a snapshot. False with an error for an empty name or an unknown group index.
    bool AddSnapshot(AudioMixerSnapshot snapshot);
    int SnapshotCount() const { return static_cast<int>(m_snapshots.size()); }
    const AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Moves every group the snapshot names from its current volume to the snapshot's, linearly in gain,
    // over `seconds` of real time (≤ 0: at once, before this returns). A new transition starts from where
    // the previous one had got to. Unknown snapshot: error, false, nothing changes.
    bool TransitionTo(std::string_view snapshot, float seconds);
    const std::string& CurrentSnapshot() const { return m_current; } // the latest target; "" before any
    bool InTransition() const { return m_duration > 0.0f; }

    // Advances a running transition by `unscaledDt` seconds.
    void Update(float unscaledDt);

private:
    std::vector<AudioMixerGroup> m_groups;
    std::vector<AudioMixerSnapshot> m_snapshots;
    std::string m_current;
    std::vector<std::pair<int, float>> m_from; // start volumes of the running transition
    std::vector<std::pair<int, float>> m_to;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f; // 0 when no transition runs
};

} // namespace engine
