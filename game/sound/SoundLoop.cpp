/*
 * Creates one audio source on demand and reuses it for later clips, holding it weakly because the
 * owner's object carries it.
 */
#include "game/sound/SoundLoop.h"

#include "engine/core/GameObject.h"

void SoundLoop::Play(engine::GameObject& owner, GameSounds::Clip clip) {
    const ZBAudio::AudioSoundList* list = GameSounds::List();
    const int group = GameSounds::EffectsGroup();
    // All conditions are checked before a source is added, so a failed start leaves the owner
    // unchanged.
    if (list == nullptr || clip == nullptr || group < 0 || !(list->*clip).audioClip) {
        return;
    }
    ZBAudio::AudioSourceComponent* source = m_source.Get();
    // A stopped source fails this test, so the same clip restarts after Stop().
    if (source != nullptr && m_clip == clip && source->isPlaying()) {
        return;
    }
    if (source == nullptr) {
        source = owner.AddComponent<ZBAudio::AudioSourceComponent>();
        // Set only at creation; changing clips keeps the group.
        source->SetOutputAudioMixerGroup(group);
        m_source = source;
    }
    m_clip = clip;
    source->SetClip((list->*clip).audioClip);
    source->SetVolume((list->*clip).volume);
    source->SetLoop(true);
    source->Play();
}

void SoundLoop::Stop() {
    if (ZBAudio::AudioSourceComponent* source = m_source.Get()) {
        source->Stop();
    }
}

bool SoundLoop::playing() const {
    const ZBAudio::AudioSourceComponent* source = m_source.Get();
    return source != nullptr && source->isPlaying();
}
