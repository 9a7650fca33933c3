/*
 * Polls for a button press once a frame and plays the shared click when the event system's
 * selected object is a Selectable without the opt-out tag.
 */
#include "framework/core/UserInterface/AudioAutoButton.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/Umbrella.h"

namespace ZBUserInterface {

void AudioAutoButton::LateUpdate() {
    ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    const ZBAudio::AudioSoundList* sounds = audio != nullptr ? audio->AudioSoundList() : nullptr;
    // The sound list is non-null only when the audio access is, so this first test also guards the
    // audio calls after it.
    if (sounds == nullptr || !audio->SFXEnabled() || sounds->AutoButton.audioClip == nullptr ||
        !engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    if (selected != nullptr && selected->GetComponent<engine::Selectable>() != nullptr &&
        !selected->CompareTag(DONT_TRIGGER_AUTO_SOUND_TAG)) {
        audio->PlayOneShotSFX(sounds->AutoButton, 1.0f, 2, 1.0f);
    }
}

} // namespace ZBUserInterface
