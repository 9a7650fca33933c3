#pragma once
// One authored sound: a clip (may be empty: playing it does nothing) and its own volume (0..1), which
// multiplies the channel's volume when it plays.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "framework/core/Audio/AudioAssets.h"

namespace ZBAudio {

struct AudioClipReference {
    static void Reflect(auto& t) {
        t.Field("audioClip", &AudioClipReference::audioClip).Field("volume", &AudioClipReference::volume);
    }

    std::shared_ptr<const engine::AudioClip> audioClip;
    float volume = 1.0f;
};

} // namespace ZBAudio
