/*
 * Keeps a pair of on and off objects in step with the music setting, which is read at Start and
 * again on each press.
 */
#include "framework/gameplay/Widgets/SoundToggleWidget.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/core/Umbrella.h"

namespace ZBGameplay {

void SoundToggleWidget::Start() {
    const ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    // Without audio the widget shows its off state.
    Show(audio != nullptr && audio->MusicEnabled());
}

void SoundToggleWidget::OnMusicTooglePressed() {
    ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    if (audio == nullptr) {
        return;
    }
    const bool enabled = !audio->MusicEnabled();
    audio->SetMusicEnabled(enabled);
    // Effects follow the new music value, not their own inverse: with music on and effects off, a
    // press leaves both off.
    audio->SetSFXEnabled(enabled);
    engine::Log::Message(fmt::format("Sound switch: music and effects {}", enabled ? "on" : "off"));
    Show(enabled);
}

void SoundToggleWidget::Show(bool on) {
    if (engine::GameObject* object = m_on.Get()) {
        object->SetActive(on);
    }
    if (engine::GameObject* object = m_off.Get()) {
        object->SetActive(!on);
    }
}

} // namespace ZBGameplay
