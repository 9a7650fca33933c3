/*
 * Simulates playback by keeping a position, length and pitch for each voice slot and moving the
 * positions on by the time step it is given. A voice that reaches its end is reset to a default
 * Playback, whose cleared running flag is what BackendEnded reports. Plays and stops are also kept
 * in a bounded record.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

bool NullAudioDevice::BackendCreateSlot(size_t slot) {
    if (m_playback.size() <= slot) {
        m_playback.resize(slot + 1);
    }
    return true;
}

void NullAudioDevice::BackendStart(size_t slot, const Voice& voice) {
    Playback& p = m_playback[slot];
    // Starting from a fresh Playback clears the position and the paused flag left by the slot's
    // previous use.
    p = Playback{};
    p.running = true;
    p.loop = voice.play.loop;
    p.pitch = voice.play.pitch;
    // Without a clip the length is 0, so the voice ends on the first advance that reaches it
    // unpaused, even when looping.
    p.length = voice.play.clip ? static_cast<double>(voice.play.clip->Length()) : 0.0;
}

void NullAudioDevice::BackendStop(size_t slot) {
    m_playback[slot] = Playback{};
}

void NullAudioDevice::BackendPause(size_t slot, bool paused) {
    m_playback[slot].paused = paused;
}

void NullAudioDevice::BackendSetPitch(size_t slot, float pitch) {
    m_playback[slot].pitch = pitch;
}

void NullAudioDevice::BackendSetLooping(size_t slot, bool loop) {
    m_playback[slot].loop = loop;
}

bool NullAudioDevice::BackendEnded(size_t slot) const {
    return !m_playback[slot].running;
}

double NullAudioDevice::BackendTime(size_t slot) const {
    return m_playback[slot].position;
}

void NullAudioDevice::BackendAdvance(double dt) {
    for (Playback& p : m_playback) {
        if (!p.running || p.paused) {
            continue;
        }
        p.position += dt * p.pitch;
        if (p.position < p.length) {
            continue;
        }
        if (p.loop && p.length > 0.0) {
            // Keeps the overshoot so that loops do not drift: in a 1 s clip at 0.9 s, a step of
            // 0.2 s at pitch 1 gives 1.1, which wraps to 0.1. The length test above keeps a zero
            // length out of fmod, which would return NaN.
            p.position = std::fmod(p.position, p.length);
        } else {
            p = Playback{};
        }
    }
}

void NullAudioDevice::Record(const AudioPlayRecord& record) {
    // Headless runs hear nothing; the debug log lets a run's sound be checked from its log file.
    if (record.kind != AudioEventKind::Stop) {
        Log::Debug(fmt::format("Audio (null): {} '{}' group '{}' volume {:.2f} gain {:.2f}",
                               record.kind == AudioEventKind::OneShot ? "one-shot" : "play", record.clip,
                               record.group, record.volume, record.gain));
    }
    m_records.push_back(record);
    // Trimmed after the push, so the newest record is kept and the oldest goes.
    while (m_records.size() > MAX_RECORDS) {
        m_records.pop_front();
    }
}

} // namespace engine
