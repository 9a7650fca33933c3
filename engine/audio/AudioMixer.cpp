/*
 * Holds a tree of volume groups and named snapshots that fade those volumes. Load parses a file
 * and hands it to FromJson, which builds the mixer through AddGroup, AddSnapshot and TransitionTo,
 * and returns it only if the whole document passed. Groups live in one list where a parent
 * precedes its children; the gain and path walks depend on that order. TransitionTo captures the
 * start and target volumes, and Update, called with each time step, moves the groups between them.
 * EffectiveGains turns the result into one gain per group.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Check.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Reports the first problem of a mixer file: the file, the JSON path and what was expected.
struct MixerReader {
    // A view, so the text passed as the source must outlive the reader.
    std::string_view source;
    bool ok = true;

    // Only the first call logs; later ones merely keep `ok` false. Callers can therefore add a
    // general message after a precise one without a second log line.
    void Fail(std::string_view path, std::string_view what) {
        if (ok) {
            Log::Error(fmt::format("Audio mixer \"{}\": {}: {}", source, path, what));
        }
        ok = false;
    }

    // Turns a misspelt key into an error instead of a setting that is silently ignored. The
    // reported path includes the key, as in "/groups/2/volumeDB".
    bool OnlyKeys(const nlohmann::json& object, std::string_view path, std::initializer_list<std::string_view> keys) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                Fail(fmt::format("{}/{}", path, key), "unknown key");
                return false;
            }
        }
        return true;
    }

    // Has an upper limit but no lower one, because DbToLinear maps anything at or below SILENCE_DB
    // to 0.
    std::optional<float> Db(const nlohmann::json& value, std::string_view path) {
        if (!value.is_number()) {
            Fail(path, "expected a number of decibels");
            return std::nullopt;
        }
        const double db = value.get<double>();
        if (!std::isfinite(db) || db > AudioMixer::MAX_DB) {
            Fail(path, fmt::format("expected decibels up to {}", AudioMixer::MAX_DB));
            return std::nullopt;
        }
        return static_cast<float>(db);
    }
};

} // namespace

// Amplitude decibels: 0 dB gives 1, and -6 dB gives 10^(-6/20), about 0.5, provided that lies
// above SILENCE_DB. Positive infinity gives MAX_GAIN, while NaN and negative infinity give 0.
float AudioMixer::DbToLinear(float db) {
    if (!std::isfinite(db) && db > 0.0f) {
        return MAX_GAIN;
    }
    if (std::isnan(db) || db <= SILENCE_DB) {
        return 0.0f;
    }
    return std::min(MAX_GAIN, std::pow(10.0f, std::min(db, MAX_DB) / 20.0f));
}

float AudioMixer::LinearToDb(float gain) {
    // The threshold sits just above silence, so zero, negative and barely audible gains all return
    // SILENCE_DB and log10 never sees zero. For comparison, a gain of 0.5 gives about -6.02 dB.
    if (std::isnan(gain) || gain <= DbToLinear(SILENCE_DB + 0.001f)) {
        return SILENCE_DB;
    }
    return std::clamp(20.0f * std::log10(gain), SILENCE_DB, MAX_DB);
}

std::optional<AudioMixer> AudioMixer::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("Audio mixer \"{}\" could not be opened", path));
        return std::nullopt;
    }
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // checked next.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Error(fmt::format("Audio mixer \"{}\": not valid JSON", path));
        return std::nullopt;
    }
    return FromJson(json, path);
}

// Stops at the first problem and returns nothing, so a caller never gets a half-built mixer.
// Groups are read before snapshots, and snapshots before the start snapshot, because each step
// looks up names added by the one before.
std::optional<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, std::string_view source) {
    MixerReader reader{source};
    AudioMixer mixer;
    if (!json.is_object()) {
        reader.Fail("", "expected an object");
        return std::nullopt;
    }
    if (!reader.OnlyKeys(json, "", {"groups", "snapshots", "startSnapshot"})) {
        return std::nullopt;
    }
    const auto groups = json.find("groups");
    if (groups == json.end() || !groups->is_array() || groups->empty()) {
        reader.Fail("/groups", "expected a list of at least one group");
        return std::nullopt;
    }
    for (size_t i = 0; i < groups->size() && reader.ok; ++i) {
        const nlohmann::json& g = (*groups)[i];
        const std::string path = fmt::format("/groups/{}", i);
        if (!g.is_object() || !reader.OnlyKeys(g, path, {"name", "parent", "volumeDb"})) {
            // When OnlyKeys has already reported an unknown key, this call logs nothing more.
            reader.Fail(path, "expected an object with name, parent, volumeDb");
            break;
        }
        const auto name = g.find("name");
        if (name == g.end() || !name->is_string() || name->get<std::string>().empty()) {
            reader.Fail(path + "/name", "expected a group name");
            break;
        }
        int parent = NO_GROUP;
        if (const auto p = g.find("parent"); p != g.end()) {
            // Looks only among groups added so far. A group naming itself or a later one as parent
            // is therefore refused, which rules out cycles.
            parent = p->is_string() ? mixer.FindGroup(p->get<std::string>()) : NO_GROUP;
            if (parent == NO_GROUP) {
                reader.Fail(path + "/parent", "expected the name of a group listed earlier");
                break;
            }
        }
        // A group without volumeDb plays at gain 1, which is 0 dB.
        float volume = 1.0f;
        if (const auto v = g.find("volumeDb"); v != g.end()) {
            const auto db = reader.Db(*v, path + "/volumeDb");
            if (!db) {
                break;
            }
            volume = DbToLinear(*db);
        }
        // Checked here, ahead of AddGroup's own test, so that the error can name the file and the
        // JSON path.
        if (mixer.FindGroup(name->get<std::string>()) != NO_GROUP) {
            reader.Fail(path + "/name", fmt::format("duplicate group \"{}\"", name->get<std::string>()));
            break;
        }
        mixer.AddGroup(name->get<std::string>(), parent, volume);
    }
    if (const auto snapshots = json.find("snapshots"); reader.ok && snapshots != json.end()) {
        if (!snapshots->is_array()) {
            reader.Fail("/snapshots", "expected a list");
        }
        for (size_t i = 0; reader.ok && i < snapshots->size(); ++i) {
            const nlohmann::json& s = (*snapshots)[i];
            const std::string path = fmt::format("/snapshots/{}", i);
            if (!s.is_object() || !reader.OnlyKeys(s, path, {"name", "volumesDb"})) {
                reader.Fail(path, "expected an object with name, volumesDb");
                break;
            }
            const auto name = s.find("name");
            if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
                reader.Fail(path + "/name", "expected a snapshot name");
                break;
            }
            if (mixer.FindSnapshot(name->get<std::string>()) != nullptr) {
                reader.Fail(path + "/name", fmt::format("duplicate snapshot \"{}\"", name->get<std::string>()));
                break;
            }
            AudioMixerSnapshot snapshot{name->get<std::string>(), {}};
            const auto volumes = s.find("volumesDb");
            if (volumes == s.end() || !volumes->is_object()) {
                reader.Fail(path + "/volumesDb", "expected an object of group name → decibels");
                break;
            }
            for (const auto& [groupName, value] : volumes->items()) {
                const std::string valuePath = fmt::format("{}/volumesDb/{}", path, groupName);
                const int group = mixer.FindGroup(groupName);
                if (group == NO_GROUP) {
                    reader.Fail(valuePath, "unknown group");
                    break;
                }
                const auto db = reader.Db(value, valuePath);
                if (!db) {
                    break;
                }
                snapshot.volumes.emplace_back(group, DbToLinear(*db));
            }
            // Mixer order keeps transitions and dumps readable whatever order the file used.
            std::sort(snapshot.volumes.begin(), snapshot.volumes.end());
            if (reader.ok) {
                mixer.AddSnapshot(std::move(snapshot));
            }
        }
    }
    if (const auto start = json.find("startSnapshot"); reader.ok && start != json.end()) {
        if (!start->is_string() || mixer.FindSnapshot(start->get<std::string>()) == nullptr) {
            reader.Fail("/startSnapshot", "expected the name of a snapshot");
        } else {
            // Zero seconds applies the volumes at once, so the mixer is returned with the start
            // snapshot in effect. It overrides volumeDb for the groups it lists and leaves the
            // others alone.
            mixer.TransitionTo(start->get<std::string>(), 0.0f);
        }
    }
    if (!reader.ok) {
        return std::nullopt;
    }
    return mixer;
}

// Returns the new group's index, or NO_GROUP if it was refused. `parent` must be NO_GROUP or an
// existing index, which keeps parents ahead of children. A volume that isn't finite becomes 0,
// even positive infinity, unlike in DbToLinear.
int AudioMixer::AddGroup(std::string name, int parent, float volume) {
    ENGINE_FAIL_COND_V(name.empty(), NO_GROUP);
    ENGINE_FAIL_COND_V(FindGroup(name) != NO_GROUP, NO_GROUP);
    ENGINE_FAIL_COND_V(parent < NO_GROUP || parent >= GroupCount(), NO_GROUP);
    const float gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, MAX_GAIN) : 0.0f;
    m_groups.push_back(AudioMixerGroup{std::move(name), parent, gain});
    return GroupCount() - 1;
}

const AudioMixerGroup& AudioMixer::Group(int index) const {
    ENGINE_ASSERT(index >= 0 && index < GroupCount());
    return m_groups[static_cast<size_t>(index)];
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return NO_GROUP;
}

std::string AudioMixer::GroupPath(int index) const {
    if (index < 0 || index >= GroupCount()) {
        return {};
    }
    std::string path = m_groups[static_cast<size_t>(index)].name;
    // Climbs to the root, putting each parent in front: a group "Steps" under "Effects" under
    // "Master" gives "Master/Effects/Steps".
    for (int p = m_groups[static_cast<size_t>(index)].parent; p != NO_GROUP;
         p = m_groups[static_cast<size_t>(p)].parent) {
        path = m_groups[static_cast<size_t>(p)].name + "/" + path;
    }
    return path;
}

// Matches any part of the full path, with case counting, so a parent's name also returns all the
// groups below it. Results come in index order.
std::vector<int> AudioMixer::FindMatchingGroups(std::string_view text) const {
    std::vector<int> result;
    for (int i = 0; i < GroupCount(); ++i) {
        if (text.empty() || GroupPath(i).find(text) != std::string::npos) {
            result.push_back(i);
        }
    }
    return result;
}

// Changes the group's own volume only. If a running transition includes this group, the next
// Update step overwrites the value.
void AudioMixer::SetVolume(int group, float gain) {
    ENGINE_FAIL_COND(group < 0 || group >= GroupCount());
    m_groups[static_cast<size_t>(group)].volume = std::isfinite(gain) ? std::clamp(gain, 0.0f, MAX_GAIN) : 0.0f;
}

float AudioMixer::Volume(int group) const {
    ENGINE_FAIL_COND_V(group < 0 || group >= GroupCount(), 0.0f);
    return m_groups[static_cast<size_t>(group)].volume;
}

// Multiplies the volumes from the group up to its root. NO_GROUP means straight to the output, so
// it gives 1, while any other bad index gives 0.
float AudioMixer::EffectiveGain(int group) const {
    if (group == NO_GROUP) {
        return 1.0f;
    }
    ENGINE_FAIL_COND_V(group < 0 || group >= GroupCount(), 0.0f);
    float gain = 1.0f;
    // Parents come before children, so this walk always ends at a root.
    for (int g = group; g != NO_GROUP; g = m_groups[static_cast<size_t>(g)].parent) {
        gain *= m_groups[static_cast<size_t>(g)].volume;
    }
    return gain;
}

// One pass is enough because a parent's product is finished before its children need it. With a
// root at 0.5, a child at 0.8 and a grandchild at 0.5, the gains are 0.5, 0.4 and 0.2.
std::vector<float> AudioMixer::EffectiveGains() const {
    std::vector<float> gains(m_groups.size(), 1.0f);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const int parent = m_groups[i].parent;
        gains[i] = m_groups[i].volume * (parent == NO_GROUP ? 1.0f : gains[static_cast<size_t>(parent)]);
    }
    return gains;
}

// Checks all the entries before storing anything, so a refused snapshot leaves the mixer
// unchanged. An existing snapshot of the same name is replaced; a transition already running to it
// keeps its own copy of the targets.
bool AudioMixer::AddSnapshot(AudioMixerSnapshot snapshot) {
    ENGINE_FAIL_COND_V(snapshot.name.empty(), false);
    for (auto& [group, gain] : snapshot.volumes) {
        ENGINE_FAIL_COND_V(group < 0 || group >= GroupCount(), false);
        gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, MAX_GAIN) : 0.0f;
    }
    for (AudioMixerSnapshot& existing : m_snapshots) {
        if (existing.name == snapshot.name) {
            existing = std::move(snapshot);
            return true;
        }
    }
    m_snapshots.push_back(std::move(snapshot));
    return true;
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const AudioMixerSnapshot& s : m_snapshots) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// Starting from the current volumes lets a new transition take over from an unfinished one without
// a jump. Groups the new snapshot doesn't list stay where they are, even if they were halfway
// through the old one. An unknown name changes nothing.
bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
    const AudioMixerSnapshot* target = FindSnapshot(snapshot);
    if (target == nullptr) {
        Log::Error(fmt::format("Audio mixer: no snapshot \"{}\"", snapshot));
        return false;
    }
    m_current = target->name;
    m_to = target->volumes;
    m_from.clear();
    // Built in the same order as m_to, since Update pairs the two lists by index.
    for (const auto& [group, gain] : m_to) {
        m_from.emplace_back(group, m_groups[static_cast<size_t>(group)].volume);
    }
    m_elapsed = 0.0f;
    m_duration = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    // Applied here because Update takes a duration of 0 to mean that no transition is running.
    if (m_duration == 0.0f) {
        for (const auto& [group, gain] : m_to) {
            m_groups[static_cast<size_t>(group)].volume = gain;
        }
    }
    return true;
}

void AudioMixer::Update(float unscaledDt) {
    if (m_duration <= 0.0f || !std::isfinite(unscaledDt) || unscaledDt <= 0.0f) {
        return;
    }
    m_elapsed += unscaledDt;
    const float t = std::min(1.0f, m_elapsed / m_duration);
    for (size_t i = 0; i < m_to.size(); ++i) {
        const float from = m_from[i].second;
        const float to = m_to[i].second;
        // The last step lands exactly on the target, not on from + (to - from) × 1 in floats.
        m_groups[static_cast<size_t>(m_to[i].first)].volume = t >= 1.0f ? to : from + (to - from) * t;
    }
    if (t >= 1.0f) {
        // Marks the transition as finished, so later calls return early and no longer overwrite
        // volumes set by hand.
        m_duration = 0.0f;
    }
}

} // namespace engine
