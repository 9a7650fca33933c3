#pragma once
// The boot scene's authored audio set-up for the audio manager: the mixer file (resource path), the
// names of its four snapshots and the sound list. The mixer is loaded into the program's sound output
// (AudioOutput) when the manager first asks for it.

#include <string>

#include "engine/core/Component.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"

namespace ZBAudio {

class AudioInterface : public engine::Component, public AudioManager::IDelegate {
public:
    static void Reflect(auto& t) {
        t.Field("m_audioMixer", &AudioInterface::m_audioMixer)
            .Field("m_allSnapshot", &AudioInterface::m_allSnapshot)
            .Field("m_noneSnapshot", &AudioInterface::m_noneSnapshot)
            .Field("m_musicSnapshot", &AudioInterface::m_musicSnapshot)
            .Field("m_sfxSnapshot", &AudioInterface::m_sfxSnapshot)
            .Field("m_audioSoundList", &AudioInterface::m_audioSoundList);
    }

    // Null (error logged) when the mixer file is missing or malformed.
    engine::AudioMixer* GetAudioMixer() override;
    std::string GetAllSnapshot() const override { return m_allSnapshot; }
    std::string GetNoneSnapshot() const override { return m_noneSnapshot; }
    std::string GetMusicSnapshot() const override { return m_musicSnapshot; }
    std::string GetSFXSnapshot() const override { return m_sfxSnapshot; }
    const AudioSoundList* GetAudioSoundList() const override { return m_audioSoundList; }

    std::string m_audioMixer = "Audio/Mixer";
    std::string m_allSnapshot = "All";
    std::string m_noneSnapshot = "None";
    std::string m_musicSnapshot = "Music";
    std::string m_sfxSnapshot = "SFX";
    const AudioSoundList* m_audioSoundList = nullptr;
};

} // namespace ZBAudio
