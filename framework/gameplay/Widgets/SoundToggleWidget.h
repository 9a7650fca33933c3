#pragma once
// One switch for music and sound effects together: it shows m_on when music is enabled, m_off otherwise,
// and a press sets both to the opposite of the music setting.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace ZBGameplay {

class SoundToggleWidget : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_on", &SoundToggleWidget::m_on)
            .Field("m_off", &SoundToggleWidget::m_off)
            .Method("OnMusicTooglePressed", &SoundToggleWidget::OnMusicTooglePressed);
    }

    void OnMusicTooglePressed();

    void Start() override;

    // Authored.
    engine::Ref<engine::GameObject> m_on;
    engine::Ref<engine::GameObject> m_off;

private:
    void Show(bool on);
};

} // namespace ZBGameplay
