#pragma once
// A looping sound on a source of its own, made on its owner's object the first time it plays and routed
// to the effects group (so the effects switch mutes it): the laser's hum, a police siren. A copy (the
// owner's template copied) owns no source.

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "framework/core/Audio/AudioSourceComponent.h"
#include "game/sound/GameSounds.h"

class SoundLoop {
public:
    SoundLoop() = default;
    SoundLoop(const SoundLoop&) {}
    SoundLoop& operator=(const SoundLoop&) { return *this; }

    // Starts `clip` looping from the top unless it already loops here.
    void Play(engine::GameObject& owner, GameSounds::Clip clip);
    void Stop();
    bool playing() const;

private:
    engine::Ref<ZBAudio::AudioSourceComponent> m_source;
    GameSounds::Clip m_clip = nullptr;
};
