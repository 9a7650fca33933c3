/*
 * Resolves each sound through the authored list and sends it to the audio manager's effects or
 * music channel. A clip is a pointer to a member of that list, so it can be named before the list
 * exists and is looked up at each call. Starting music records its entry, which later fades use to
 * scale the volume.
 */
#include "game/sound/GameSounds.h"

#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/AudioAccess.h"
#include "framework/core/Umbrella.h"

namespace {

ZBCore::AudioAccess* Audio() {
    return ZBCore::Umbrella::Instance().Audio();
}

// The music entry playing (its authored volume is what a fade's share is of).
GameSounds::Clip s_music = nullptr;

} // namespace

const ZBAudio::AudioSoundList* GameSounds::List() {
    ZBCore::AudioAccess* audio = Audio();
    return audio != nullptr ? audio->AudioSoundList() : nullptr;
}

void GameSounds::Play(Clip clip, float pitch) {
    ZBCore::AudioAccess* audio = Audio();
    const ZBAudio::AudioSoundList* list = List();
    // The clip test is needed because applying a null member pointer is undefined behaviour.
    if (audio != nullptr && list != nullptr && clip != nullptr) {
        audio->PlayOneShotSFX(list->*clip, 1.0f, ZBAudio::AudioManager::CHANNEL_SFX, pitch);
    }
}

void GameSounds::PlayMusic(Clip clip) {
    ZBCore::AudioAccess* audio = Audio();
    const ZBAudio::AudioSoundList* list = List();
    if (audio == nullptr || list == nullptr || clip == nullptr) {
        return;
    }
    ZBAudio::AudioManager* manager = audio->GetAudioManager();
    // The count is checked before GetChannel(), so a manager whose channels aren't set up skips
    // the comparison.
    if (manager != nullptr && manager->ChannelCount() > ZBAudio::AudioManager::CHANNEL_MUSIC) {
        const ZBAudio::AudioSourceComponent* source =
            manager->GetChannel(ZBAudio::AudioManager::CHANNEL_MUSIC)->GetAudioSource();
        // Compares the audio clip, not the list entry. Two entries sharing a clip count as the
        // same music, and the earlier entry stays the one recorded for fades.
        if (source != nullptr && source->isPlaying() && source->clip() == (list->*clip).audioClip) {
            return;
        }
    }
    audio->PlayMusic(list->*clip, 0, true, true);
    s_music = clip;
}

void GameSounds::FadeMusic(float share, float seconds) {
    ZBCore::AudioAccess* audio = Audio();
    ZBAudio::AudioManager* manager = audio != nullptr ? audio->GetAudioManager() : nullptr;
    const ZBAudio::AudioSoundList* list = List();
    if (manager == nullptr || list == nullptr || manager->ChannelCount() <= ZBAudio::AudioManager::CHANNEL_MUSIC) {
        return;
    }
    const ZBAudio::AudioChannel* channel = manager->GetChannel(ZBAudio::AudioManager::CHANNEL_MUSIC);
    // Before any music has been started here there is no authored volume to scale, so 1 is used.
    const float authored = s_music != nullptr ? (list->*s_music).volume : 1.0f;
    // The target is a product: share 0.5, authored volume 0.8 and channel volume 0.5 give 0.2.
    audio->SetChannelVolumeInTime(ZBAudio::AudioManager::CHANNEL_MUSIC, share * authored * channel->GetVolume(),
                                  seconds);
}

int GameSounds::EffectsGroup() {
    ZBCore::AudioAccess* audio = Audio();
    ZBAudio::AudioManager* manager = audio != nullptr ? audio->GetAudioManager() : nullptr;
    if (manager == nullptr || manager->ChannelCount() <= ZBAudio::AudioManager::CHANNEL_SFX) {
        // SoundLoop::Play() takes a negative group as a sign not to start.
        return -1;
    }
    return manager->GetChannel(ZBAudio::AudioManager::CHANNEL_SFX)->GetAudioMixerGroup();
}
