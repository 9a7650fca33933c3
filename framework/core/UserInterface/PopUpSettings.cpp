/*
 * Shows the stored sound and haptics settings when the pop-up starts, and on each press flips one,
 * stores it, slides its switch, reports an event and plays a sound. Services are fetched from the
 * hub at each use and may be null; a missing one skips its own step and the rest still runs.
 * Without audio the effects count as on, while without haptics the vibration counts as off.
 */
#include "framework/core/UserInterface/PopUpSettings.h"

#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/Umbrella.h"

namespace ZBUserInterface {
namespace {

// Every button sound of the pop-up: on the sound-effects channel, forced, once, at normal pitch.
void PlayButtonSound(const ZBAudio::AudioClipReference ZBAudio::AudioSoundList::*clip) {
    // The pointer to member lets a caller name a clip before knowing whether a sound list exists;
    // without one the call does nothing.
    ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    const ZBAudio::AudioSoundList* sounds = audio != nullptr ? audio->AudioSoundList() : nullptr;
    if (sounds != nullptr) {
        audio->PlaySFX(sounds->*clip, 0, true, false, {}, 2, 1.0f);
    }
}

void SendEvent(const char* name, const char* status = nullptr) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        // A null status sends the bare event; otherwise the value goes out under the "status" key.
        if (status == nullptr) {
            analytics->SendEvent(name);
        } else {
            analytics->SendEvent(name, "status", status);
        }
    }
}

bool SFXEnabled() {
    ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    return audio != nullptr ? audio->SFXEnabled() : true;
}

} // namespace

void PopUpSettings::Start() {
    // Its "player_popup" record, closed with the pop-up ("Close" when its close button closed it).
    CreateSchema();
    if (ZBCore::UI::UIAnimator* sound = m_soundToggle.Get()) {
        sound->PlayAnimation(SFXEnabled() ? ANIM_ON : ANIM_OFF);
    }
    ZBCore::HapticsAccess* haptics = ZBCore::Umbrella::Instance().Haptics();
    const bool supported = haptics != nullptr && haptics->GetSupported();
    // Done before the activeInHierarchy test below, so a switch inside a hidden group is already
    // inactive there and is not asked to play.
    if (engine::GameObject* group = m_hapticToggleGroup.Get()) {
        group->SetActive(supported);
    }
    if (ZBCore::UI::UIAnimator* toggle = m_hapticToggle.Get();
        toggle != nullptr && toggle->gameObject().activeInHierarchy()) {
        // On and Off show the setting at opening; a press plays SlideOn or SlideOff instead.
        toggle->PlayAnimation(haptics != nullptr && haptics->GetEnabled() ? ANIM_ON : ANIM_OFF);
    }
    if (engine::GameObject* feedback = m_feedbackButton.Get()) {
        feedback->SetActive(false);
    }
    if (engine::GameObject* privacy = m_privacyPolicyButton.Get()) {
        privacy->SetActive(false);
    }
    SendEvent("settings_pressed");
    PlayButtonSound(&ZBAudio::AudioSoundList::ButtonPositive);
}

void PopUpSettings::OnSoundTogglePressed() {
    ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    const bool enabled = !SFXEnabled();
    if (audio != nullptr) {
        // Stored before the sound at the end, so that sound is requested under the new setting.
        audio->SetSFXEnabled(enabled);
    }
    SendEvent("sound_toggled", enabled ? "on" : "off");
    if (ZBCore::UI::UIAnimator* sound = m_soundToggle.Get()) {
        sound->PlayAnimation(enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    }
    PlayButtonSound(enabled ? &ZBAudio::AudioSoundList::ButtonPositive : &ZBAudio::AudioSoundList::ButtonNegative);
}

void PopUpSettings::OnHapticTogglePressed() {
    ZBCore::HapticsAccess* haptics = ZBCore::Umbrella::Instance().Haptics();
    const bool enabled = !(haptics != nullptr && haptics->GetEnabled());
    if (haptics != nullptr) {
        haptics->SetEnabled(enabled);
    }
    if (ZBCore::UI::UIAnimator* toggle = m_hapticToggle.Get()) {
        toggle->PlayAnimation(enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    }
    PlayButtonSound(enabled ? &ZBAudio::AudioSoundList::ButtonPositive : &ZBAudio::AudioSoundList::ButtonNegative);
    SendEvent("haptic_toggled", enabled ? "on" : "off");
}

void PopUpSettings::OnClosePressed() {
    Close();
    PlayButtonSound(&ZBAudio::AudioSoundList::ButtonNegative);
}

void PopUpSettings::OnEmailPressed() {
    ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    // A missing core access takes the same path as airplane mode, with the negative sound but no
    // info pop-up.
    if (core != nullptr && !core->IsAirplaneMode()) {
        PlayButtonSound(&ZBAudio::AudioSoundList::ButtonPositive);
        return;
    }
    if (core != nullptr) {
        core->ShowPopUpInfo({});
    }
    PlayButtonSound(&ZBAudio::AudioSoundList::ButtonNegative);
}

std::string PopUpSettings::MyEscapeURL(const std::string& url) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // An escaped byte grows to three characters, the worst case, so the string never reallocates
    // in the loop.
    out.reserve(url.size() * 3);
    for (const char ch : url) {
        // Where char is signed, bytes from 0x80 up are negative and the shift below would index
        // before HEX. As unsigned, "é" (bytes C3 A9) gives 0xC3 >> 4 = 12, 'C', and 0xC3 & 0x0F =
        // 3, so the result is "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '*';
        if (kept) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            // Form encoding writes a space as "+"; mail clients read that literally, hence "%20".
            out += "%20";
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0x0F]);
        }
    }
    return out;
}

} // namespace ZBUserInterface
