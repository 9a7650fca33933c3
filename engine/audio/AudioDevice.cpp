/*
 * Keeps the voice table and drives a backend through hooks that take a slot index. Calls on a
 * voice resolve its id with Find, change the stored Voice, and reach the backend only while
 * `started` is set, because BackendStart later receives the whole Voice anyway. Play and
 * PlayOneShot both go through Begin, which starts the slot at once or leaves it delayed for Update
 * to start. Stopping goes through StopSlot, and Release then frees the slot if it was pooled. The
 * methods share m_voices, whose slots are reset in place and reused, so slot numbers stay in step
 * with the backend's objects.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

// NaN and infinities become 0, so a bad volume is silent; std::clamp alone would let NaN through.
float ClampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float ClampPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, AudioDevice::MIN_PITCH, AudioDevice::MAX_PITCH) : 1.0f;
}

} // namespace

AudioDevice::Voice* AudioDevice::Find(AudioVoiceId voice) {
    // Index 0 must be rejected before the subtraction below, which is unsigned and would wrap to a
    // huge slot.
    if (voice.index == 0 || voice.index > m_voices.size()) {
        return nullptr;
    }
    Voice& v = m_voices[voice.index - 1];
    // An id {3, 1} kept after slot 2 was freed fails here, because that slot now holds generation
    // 2 or later.
    return (v.used && v.generation == voice.generation) ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(AudioVoiceId voice) const {
    return const_cast<AudioDevice*>(this)->Find(voice);
}

AudioVoiceId AudioDevice::IdOf(size_t slot) const {
    return AudioVoiceId{static_cast<uint32_t>(slot + 1), m_voices[slot].generation};
}

// An index outside the table, such as -1 or one set before SetGroupGains was called, counts as
// gain 1.
float AudioDevice::GroupGain(int group) const {
    if (group < 0 || static_cast<size_t>(group) >= m_groupGains.size()) {
        return 1.0f;
    }
    return m_groupGains[static_cast<size_t>(group)];
}

// Takes the lowest free slot and grows the table only when there is none. Growing can move
// m_voices, so no Voice pointer or reference may be held across this call.
AudioVoiceId AudioDevice::Allocate(bool oneShot) {
    size_t slot = m_voices.size();
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (!m_voices[i].used) {
            slot = i;
            break;
        }
    }
    if (slot == m_voices.size()) {
        if (m_voices.size() >= static_cast<size_t>(MAX_VOICES)) {
            Log::Error(fmt::format("Audio: no free voice ({} in use)", m_voices.size()));
            return {};
        }
        m_voices.emplace_back();
        if (!BackendCreateSlot(slot)) {
            // Dropping the entry again keeps the table from listing a slot that has no backend
            // object.
            m_voices.pop_back();
            Log::Error(fmt::format("Audio: the {} device could not create voice {}", Name(), slot + 1));
            return {};
        }
    }
    Voice& v = m_voices[slot];
    // The generation must survive the reset, or ids from the slot's earlier use would match again.
    const uint32_t generation = v.generation;
    v = Voice{};
    v.generation = generation;
    v.used = true;
    v.oneShot = oneShot;
    return IdOf(slot);
}

void AudioDevice::Release(size_t slot) {
    Voice& v = m_voices[slot];
    if (v.started) {
        BackendStop(slot);
    }
    // Generation 0 is skipped on wrap-around, so a live slot never carries the generation of a
    // default id.
    const uint32_t next = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v = Voice{};
    v.generation = next;
}

AudioVoiceId AudioDevice::CreateVoice() {
    return Allocate(false);
}

void AudioDevice::DestroyVoice(AudioVoiceId voice) {
    if (Find(voice) == nullptr) {
        return;
    }
    Stop(voice);
    Release(voice.index - 1);
}

void AudioDevice::Start(size_t slot) {
    Voice& v = m_voices[slot];
    v.delayed = false;
    // `started` stays false for an empty clip, so Update frees such a one-shot on its next pass.
    if (!v.play.clip || v.play.clip->Frames() == 0) {
        return; // nothing to hear; the voice reads as not playing
    }
    BackendStart(slot, v);
    v.started = true;
    if (v.paused) {
        BackendPause(slot, true);
    }
}

// Clears the playing state but keeps the slot and its id. `record` is false when Play replaces a
// sound, so that the restart logs one Play entry without a Stop before it.
void AudioDevice::StopSlot(size_t slot, bool record) {
    Voice& v = m_voices[slot];
    // Read before the flags are cleared; stopping an idle voice leaves no record.
    const bool wasActive = v.started || v.delayed;
    if (v.started) {
        BackendStop(slot);
    }
    v.started = false;
    v.delayed = false;
    v.paused = false;
    if (record && wasActive) {
        AudioPlayRecord r;
        r.kind = AudioEventKind::Stop;
        r.clip = v.play.clip ? v.play.clip->Name() : std::string();
        r.group = v.play.groupName;
        r.volume = v.play.volume;
        r.gain = v.gain;
        r.pitch = v.play.pitch;
        r.loop = v.play.loop;
        r.time = m_clock;
        Record(r);
    }
}

// Stores a cleaned copy of the request, so later gain and pitch changes work from clamped values.
// With volume 0.5 and a group gain of 0.8 the voice gets gain 0.4, while the record keeps both
// numbers. The record is written now, even if a delay holds back the sound.
void AudioDevice::Begin(size_t slot, const AudioVoicePlay& play, AudioEventKind kind) {
    Voice& v = m_voices[slot];
    v.play = play;
    v.play.volume = ClampVolume(play.volume);
    v.play.pitch = ClampPitch(play.pitch);
    v.play.delaySeconds = std::isfinite(play.delaySeconds) ? std::max(0.0, play.delaySeconds) : 0.0;
    v.gain = v.play.volume * GroupGain(v.play.group);
    v.paused = false;
    v.serial = ++m_serial;

    AudioPlayRecord r;
    r.kind = kind;
    r.clip = v.play.clip ? v.play.clip->Name() : std::string();
    r.group = v.play.groupName;
    r.volume = v.play.volume;
    r.gain = v.gain;
    r.pitch = v.play.pitch;
    r.loop = v.play.loop;
    r.delaySeconds = v.play.delaySeconds;
    r.time = m_clock;
    Record(r);

    if (v.play.delaySeconds > 0.0) {
        v.delayed = true;
        v.delayLeft = v.play.delaySeconds;
    } else {
        Start(slot);
    }
}

void AudioDevice::Play(AudioVoiceId voice, const AudioVoicePlay& play) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    if (v->oneShot) {
        return; // pooled voices are started by PlayOneShot only
    }
    StopSlot(voice.index - 1, false);
    Begin(voice.index - 1, play, AudioEventKind::Play);
}

AudioVoiceId AudioDevice::PlayOneShot(const AudioVoicePlay& play, AudioVoiceId owner) {
    if (!play.clip) {
        return {};
    }
    // With 32 pooled voices in use, the one with the lowest serial gives way: among serials 7, 3
    // and 9, 3 is stopped, recorded and released. Paused and delayed one-shots count too.
    if (PlayingOneShots() >= ONE_SHOT_VOICES) {
        size_t oldest = m_voices.size();
        for (size_t i = 0; i < m_voices.size(); ++i) {
            if (m_voices[i].used && m_voices[i].oneShot &&
                (oldest == m_voices.size() || m_voices[i].serial < m_voices[oldest].serial)) {
                oldest = i;
            }
        }
        if (oldest < m_voices.size()) {
            StopSlot(oldest, true);
            Release(oldest);
        }
    }
    const AudioVoiceId id = Allocate(true);
    if (!id) {
        return {};
    }
    // Set between the two calls because Allocate wipes the slot, while Begin leaves `owner` alone.
    m_voices[id.index - 1].owner = owner;
    Begin(id.index - 1, play, AudioEventKind::OneShot);
    return id;
}

void AudioDevice::Stop(AudioVoiceId voice) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    // One-shots without an owner hold the null id, which Find has already turned away, so they
    // never match here.
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (m_voices[i].used && m_voices[i].oneShot && m_voices[i].owner == voice) {
            StopSlot(i, true);
            Release(i);
        }
    }
    StopSlot(voice.index - 1, true);
    if (v->oneShot) {
        Release(voice.index - 1);
    }
}

void AudioDevice::SetPaused(AudioVoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    for (size_t i = 0; i < m_voices.size(); ++i) {
        Voice& child = m_voices[i];
        // Each child is compared by its own flag, since a one-shot begun while its owner was
        // paused starts unpaused.
        if (child.used && child.oneShot && child.owner == voice && child.paused != paused) {
            child.paused = paused;
            if (child.started) {
                BackendPause(i, paused);
            }
        }
    }
    if (v->paused == paused) {
        return;
    }
    v->paused = paused;
    if (v->started) {
        BackendPause(voice.index - 1, paused);
    }
}

void AudioDevice::SetVolume(AudioVoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    v->play.volume = ClampVolume(volume);
    // Recomputed from the stored volume, not scaled from the old gain, so a group gain of 0 loses
    // nothing.
    const float gain = v->play.volume * GroupGain(v->play.group);
    if (gain != v->gain) {
        v->gain = gain;
        if (v->started) {
            BackendSetGain(voice.index - 1, gain);
        }
    }
}

void AudioDevice::SetPitch(AudioVoiceId voice, float pitch) {
    if (Find(voice) == nullptr) {
        return;
    }
    const float clamped = ClampPitch(pitch);
    for (size_t i = 0; i < m_voices.size(); ++i) {
        Voice& v = m_voices[i];
        // IdOf also matches by generation, and the `used` test below skips free slots.
        const bool target = IdOf(i) == voice || (v.oneShot && v.owner == voice);
        if (v.used && target) {
            v.play.pitch = clamped;
            if (v.started) {
                BackendSetPitch(i, clamped);
            }
        }
    }
}

void AudioDevice::SetLooping(AudioVoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    v->play.loop = loop;
    if (v->started) {
        BackendSetLooping(voice.index - 1, loop);
    }
}

void AudioDevice::SetGroup(AudioVoiceId voice, int group, std::string groupName) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    v->play.group = group;
    v->play.groupName = std::move(groupName);
    const float gain = v->play.volume * GroupGain(group);
    if (gain != v->gain) {
        v->gain = gain;
        if (v->started) {
            BackendSetGain(voice.index - 1, gain);
        }
    }
}

bool AudioDevice::IsPlaying(AudioVoiceId voice, bool includeOneShots) const {
    const Voice* v = Find(voice);
    if (v == nullptr) {
        return false;
    }
    if (!v->paused && (v->started || v->delayed)) {
        return true;
    }
    if (includeOneShots) {
        for (const Voice& child : m_voices) {
            if (child.used && child.oneShot && child.owner == voice && !child.paused &&
                (child.started || child.delayed)) {
                return true;
            }
        }
    }
    return false;
}

bool AudioDevice::IsPaused(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->paused;
}

// Reads 0 for a voice that is delayed, stopped or ended, without asking the backend.
double AudioDevice::Time(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr || !v->started) {
        return 0.0;
    }
    return BackendTime(voice.index - 1);
}

float AudioDevice::Gain(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->gain : 0.0f;
}

// The gains are copied, so the caller's span need not outlive the call. Delayed and idle voices
// get their new gain stored and use it when they start.
void AudioDevice::SetGroupGains(std::span<const float> gains) {
    m_groupGains.assign(gains.begin(), gains.end());
    for (size_t i = 0; i < m_voices.size(); ++i) {
        Voice& v = m_voices[i];
        if (!v.used) {
            continue;
        }
        const float gain = v.play.volume * GroupGain(v.play.group);
        if (gain != v.gain) {
            v.gain = gain;
            if (v.started) {
                BackendSetGain(i, gain);
            }
        }
    }
}

// A bad or negative step counts as 0, so the clock never runs backwards.
void AudioDevice::Update(double dt) {
    if (!std::isfinite(dt) || dt < 0.0) {
        dt = 0.0;
    }
    m_clock += dt;
    // The backend advances before delays run out, so a voice started in this pass is not moved on
    // by the same step.
    BackendAdvance(dt);
    for (size_t i = 0; i < m_voices.size(); ++i) {
        Voice& v = m_voices[i];
        // Skipping paused voices freezes their remaining delay and keeps paused one-shots from
        // being freed.
        if (!v.used || v.paused) {
            continue;
        }
        if (v.delayed) {
            v.delayLeft -= dt;
            if (v.delayLeft <= 0.0) {
                Start(i);
            }
        } else if (v.started && BackendEnded(i)) {
            v.started = false;
        }
        if (v.oneShot && !v.started && !v.delayed) {
            Release(i);
        }
    }
}

int AudioDevice::PlayingOneShots() const {
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.used && v.oneShot; }));
}

// Must be called while the backend's own hooks still exist, since a base destructor can't reach
// them. Slots stay in use and nothing is recorded; dropping the clips releases this table's share
// of them.
void AudioDevice::StopAllVoices() {
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (m_voices[i].started) {
            BackendStop(i);
            m_voices[i].started = false;
        }
        m_voices[i].play.clip.reset();
    }
}

} // namespace engine
