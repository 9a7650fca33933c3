#pragma once
// One key slot of a prize-box screen: shows or hides its key and plays the key's states
// ("PrizeChest-KeyIdle", "PrizeChest-KeyAwarded", "PrizeChest-KeyLocked", "PrizeChest-KeyUnlocked").
// The awarded state ends with the key sound, then the caller's callback.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZBCore::UI {
class UIAnimator;
}

namespace ZBGameplay {

class PrizeBoxKeyCell : public engine::Component {
public:
    static constexpr const char* ANIM_PRIZECHEST_KEYIDLE = "PrizeChest-KeyIdle";
    static constexpr const char* ANIM_PRIZECHEST_KEYAWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_PRIZECHEST_KEYLOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_PRIZECHEST_KEYUNLOCKED = "PrizeChest-KeyUnlocked";

    static void Reflect(auto& t) {
        t.Field("m_anim", &PrizeBoxKeyCell::m_anim)
            .Method("UseKey", &PrizeBoxKeyCell::UseKey)
            .Method("ShowKey", &PrizeBoxKeyCell::ShowKey)
            .Method("PlayLockedAnim", &PrizeBoxKeyCell::PlayLockedAnim)
            .Method("PlayUnlockedAnim", &PrizeBoxKeyCell::PlayUnlockedAnim);
    }

    // Hides / shows the cell's object.
    void UseKey();
    void ShowKey();
    void PlayRewardedAnim(std::function<void()> callBack);
    void PlayLockedAnim();
    void PlayUnlockedAnim();

    engine::Ref<ZBCore::UI::UIAnimator> m_anim;
};

} // namespace ZBGameplay
