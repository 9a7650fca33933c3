#include "framework/core/Audio/AudioChannel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Check.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace ZBAudio {

AudioChannel::AudioChannel(const AudioChannel& other)
    : engine::Component(other), m_baseVolume(other.m_baseVolume), m_audioMixerGroup(other.m_audioMixerGroup) {}

void AudioChannel::Init(int mixerGroup) {
    m_audioMixerGroup = mixerGroup;
    AudioSourceComponent* source = gameObject().AddComponent<AudioSourceComponent>();
    source->SetOutputAudioMixerGroup(mixerGroup);
    m_audioSource = source;
}

void AudioChannel::SetLooping(bool looping) {
    if (AudioSourceComponent* source = m_audioSource.Get()) {
        source->SetLoop(looping);
    }
}

void AudioChannel::Play(const AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, float pitch) {
    AudioSourceComponent* source = m_audioSource.Get();
    ENGINE_FAIL_COND(source == nullptr);
    if (!clipRef.audioClip) {
        return;
    }
    if (source->isPlaying() && !force) {
        return;
    }
    source->SetClip(clipRef.audioClip);
    source->SetPitch(pitch);
    m_callback = std::move(callback);
    source->SetVolume(clipRef.volume * m_baseVolume);
    source->SetLoop(looping);
    // The replaced play's timer would otherwise run on and call this play's callback at the old clip's end.
    StopRoutine(m_endTimer);
    m_endTimer = StartRoutine(EndTimer(clipRef.audioClip->Length()));
    source->Play(delay);
}

engine::Routine AudioChannel::EndTimer(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    m_endTimer = {};
    if (m_callback) {
        // Copied first: the callback may start the next play, which replaces m_callback.
        std::function<void()> callback = m_callback;
        callback();
    }
}

void AudioChannel::PlayOneShot(const AudioClipReference& clipRef, float volume, float pitch) {
    AudioSourceComponent* source = m_audioSource.Get();
    ENGINE_FAIL_COND(source == nullptr);
    if (!clipRef.audioClip) {
        return;
    }
    // The one-shot follows the source's pitch from its first sample either way; setting it first makes
    // the record of the play show the pitch it is heard at.
    source->SetPitch(pitch);
    source->PlayOneShot(clipRef.audioClip, clipRef.volume * volume);
}

void AudioChannel::Stop() {
    if (AudioSourceComponent* source = m_audioSource.Get()) {
        source->Stop();
    }
}

void AudioChannel::StopPauseFade() {
    StopRoutine(m_pauseFn);
    m_pauseFn = {};
}

void AudioChannel::Pause(float time) {
    m_channelPaused = true;
    // An instant request also ends a running fade, which would otherwise undo it when it finishes.
    StopPauseFade();
    if (engine::Mathf::Approximately(time, 0.0f)) {
        if (AudioSourceComponent* source = m_audioSource.Get()) {
            source->Pause();
        }
        return;
    }
    m_pauseFn = StartRoutine(PauseFade(0.0f, time));
}

void AudioChannel::Unpause(float time) {
    m_channelPaused = false;
    StopPauseFade();
    if (engine::Mathf::Approximately(time, 0.0f)) {
        if (AudioSourceComponent* source = m_audioSource.Get()) {
            source->UnPause();
        }
        return;
    }
    m_pauseFn = StartRoutine(PauseFade(m_baseVolume, time));
}

engine::Routine AudioChannel::PauseFade(float targetVolume, float time) {
    AudioSourceComponent* source = m_audioSource.Get();
    if (source == nullptr) {
        co_return;
    }
    const float startVolume = source->volume();
    // A source paused at once (not by a fade) keeps its volume; it must resume too, or the fade would
    // bring the volume back on a source that stays silent.
    if (targetVolume > 0.0f && (startVolume <= 0.0f || source->isPaused())) {
        source->UnPause();
    }
    const float step = std::fabs(startVolume - targetVolume) / time;
    while (true) {
        source = m_audioSource.Get();
        if (source == nullptr) {
            co_return;
        }
        if (engine::Mathf::Approximately(source->volume(), targetVolume)) {
            source->SetVolume(targetVolume);
            if (targetVolume <= 0.0f) {
                source->Pause();
            }
            m_pauseFn = {};
            co_return;
        }
        source->SetVolume(
            engine::Mathf::MoveTowards(source->volume(), targetVolume, step * engine::Time::unscaledDeltaTime()));
        co_await engine::NextFrame{};
    }
}

} // namespace ZBAudio
