#include "framework/core/AudioAccess.h"

namespace ZBCore {

// The audio manager attaches here when it is written; until then its pointer can only be null.

AudioAccess::AudioAccess(ZBAudio::AudioManager* audioManager) : m_audioManager(audioManager) {}

void AudioAccess::PlaySFX(const ZBAudio::AudioClipReference&, uint64_t, bool, bool, std::function<void()>, int, float) {
}

void AudioAccess::PlayMusic(const ZBAudio::AudioClipReference&, uint64_t, bool, bool, std::function<void()>, int,
                            float) {}

void AudioAccess::PlayOneShotSFX(const ZBAudio::AudioClipReference&, float, int, float) {}

void AudioAccess::SetChannelVolumeInTime(int, float, float) {}

void AudioAccess::Stop(int) {}

const ZBAudio::AudioSoundList* AudioAccess::AudioSoundList() const {
    return nullptr;
}

bool AudioAccess::SFXEnabled() const {
    return true;
}

void AudioAccess::SetSFXEnabled(bool) {}

bool AudioAccess::MusicEnabled() const {
    return true;
}

void AudioAccess::SetMusicEnabled(bool) {}

} // namespace ZBCore
