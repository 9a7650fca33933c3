/*
 * Binds each audio type to the name it is registered under, so a renamed string no longer matches
 * content that uses the old one.
 */
#include "framework/core/Audio/AudioRegistration.h"

#include "engine/content/Reflect.h"
#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioInterface.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/Audio/AudioSourceComponent.h"
#include "framework/core/Utils/CoroutineHelper.h"

namespace ZBAudio {

// Must run before content naming these types is read. AudioSoundList derives from engine::Record,
// hence its different call.
void RegisterAudioTypes() {
    engine::RegisterRecord<AudioSoundList>("ZBAudio::AudioSoundList");
    engine::RegisterComponent<AudioInterface>("ZBAudio::AudioInterface");
    engine::RegisterComponent<AudioChannel>("ZBAudio::AudioChannel");
    engine::RegisterComponent<AudioSourceComponent>("ZBAudio::AudioSourceComponent");
    engine::RegisterComponent<ZBCore::Utils::CoroutineHelper>("ZBCore::Utils::CoroutineHelper");
}

} // namespace ZBAudio
