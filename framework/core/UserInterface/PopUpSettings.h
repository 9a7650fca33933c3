#pragma once
// The settings pop-up: the sound-effects switch and the haptics switch (the row is shown only where the
// device can vibrate). The switches show the stored settings each time the pop-up opens; the settings
// themselves are stored by the audio and haptics managers. Feedback and privacy-policy buttons are
// always hidden in this game.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/UI/UIAnimator.h"

namespace ZBUserInterface {

class PopUpSettings : public ZBCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    static void Reflect(auto& t) {
        t.template Base<ZBCore::UI::PopUpBase>()
            .Field("m_soundToggle", &PopUpSettings::m_soundToggle)
            .Field("m_hapticToggleGroup", &PopUpSettings::m_hapticToggleGroup)
            .Field("m_hapticToggle", &PopUpSettings::m_hapticToggle)
            .Field("m_feedbackButton", &PopUpSettings::m_feedbackButton)
            .Field("m_privacyPolicyButton", &PopUpSettings::m_privacyPolicyButton)
            .Method("OnSoundTogglePressed", &PopUpSettings::OnSoundTogglePressed)
            .Method("OnHapticTogglePressed", &PopUpSettings::OnHapticTogglePressed)
            .Method("OnClosePressed", &PopUpSettings::OnClosePressed)
            .Method("OnEmailPressed", &PopUpSettings::OnEmailPressed)
            .Method("OnPrivacyPolicyPressed", &PopUpSettings::OnPrivacyPolicyPressed);
    }

    void Start() override;

    void OnSoundTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    void OnPrivacyPolicyPressed() {}
    void CreateEmail() {}
    // Form-encodes `url` (UTF-8 bytes; letters, digits and "-_.*" kept; others as %XX) with spaces as
    // "%20", never "+".
    static std::string MyEscapeURL(const std::string& url);

    engine::Ref<ZBCore::UI::UIAnimator> m_soundToggle; // optional
    engine::Ref<engine::GameObject> m_hapticToggleGroup;
    engine::Ref<ZBCore::UI::UIAnimator> m_hapticToggle;
    engine::Ref<engine::GameObject> m_feedbackButton;
    engine::Ref<engine::GameObject> m_privacyPolicyButton;
};

} // namespace ZBUserInterface
