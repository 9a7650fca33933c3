#pragma once
// The game's sounds by purpose (the authored sound list), played through the audio manager so that the
// music and effects switches and the mixer snapshots apply to all of them: one-shots over the effects
// channel, the two music loops on the music channel. Loops of the road (the laser's hum, a siren) play
// on sources of their own (SoundLoop): the effects channel holds one source, and a loop there would be
// cut by the next sound played on it or cut it. Nothing plays without the audio manager.

#include "framework/core/Audio/AudioClipReference.h"
#include "framework/core/Audio/AudioSoundList.h"

struct GameSounds {
    using Clip = ZBAudio::AudioClipReference ZBAudio::AudioSoundList::*;

    // The authored sound list; null without the audio manager.
    static const ZBAudio::AudioSoundList* List();
    // Once over whatever plays, on the effects channel, at the entry's volume.
    static void Play(Clip clip, float pitch = 1.0f);
    // Loops on the music channel; a loop already playing that clip goes on undisturbed.
    static void PlayMusic(Clip clip);
    // The music's loudness as a share of its authored volume (1: as authored, 0: silent), faded over
    // `seconds` of real time (0: at once).
    static void FadeMusic(float share, float seconds);
    // The mixer group the effects channel plays into (where SoundLoop routes its source); -1 when none.
    static int EffectsGroup();
};
