/*
 * Forwards sound requests to a borrowed AudioManager, checking the pointer on every call so that
 * game code need not. Requests made without a manager are dropped, not queued, and queries fall
 * back to fixed answers. Channel numbers pass through unchanged, so their meaning is settled by
 * the manager.
 */
#include "framework/core/AudioAccess.h"

#include "framework/core/Audio/AudioManager.h"

namespace ZBCore {

AudioAccess::AudioAccess(ZBAudio::AudioManager* audioManager) : m_audioManager(audioManager) {}

void AudioAccess::PlaySFX(const ZBAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                          std::function<void()> callback, int channel, float pitch) {
    // The body is the same as PlayMusic's; the two differ only in their default channel, 2 here
    // and 1 there. Without a manager the callback is discarded without being run, so nothing
    // essential should wait on it.
    if (m_audioManager != nullptr) {
        m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioAccess::PlayMusic(const ZBAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                            std::function<void()> callback, int channel, float pitch) {
    if (m_audioManager != nullptr) {
        m_audioManager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioAccess::PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    if (m_audioManager != nullptr) {
        // Volume and channel swap places: PlayOneShotSFX(clip, 0.5f, 2) becomes PlayOneShot(clip,
        // 2, 0.5f, 1.0f). Both are numbers that convert silently, so a mix-up would still compile.
        m_audioManager->PlayOneShot(clip, channel, volume, pitch);
    }
}

void AudioAccess::SetChannelVolumeInTime(int channel, float volume, float time) {
    if (m_audioManager != nullptr) {
        m_audioManager->SetChannelVolumeInTime(channel, volume, time);
    }
}

void AudioAccess::Stop(int channel) {
    if (m_audioManager != nullptr) {
        m_audioManager->Stop(channel);
    }
}

const ZBAudio::AudioSoundList* AudioAccess::AudioSoundList() const {
    return m_audioManager != nullptr ? m_audioManager->AudioSoundList() : nullptr;
}

bool AudioAccess::SFXEnabled() const {
    return m_audioManager != nullptr ? m_audioManager->SFXEnabled() : true;
}

void AudioAccess::SetSFXEnabled(bool enabled) {
    // Without a manager the new value is kept nowhere, and SFXEnabled() goes on answering true.
    if (m_audioManager != nullptr) {
        m_audioManager->SetSFXEnabled(enabled);
    }
}

bool AudioAccess::MusicEnabled() const {
    return m_audioManager != nullptr ? m_audioManager->MusicEnabled() : true;
}

void AudioAccess::SetMusicEnabled(bool enabled) {
    if (m_audioManager != nullptr) {
        m_audioManager->SetMusicEnabled(enabled);
    }
}

} // namespace ZBCore
