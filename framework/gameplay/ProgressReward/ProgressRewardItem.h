#pragma once
// The bar of the progress-reward pop-up: the offered cosmetic's picture under a cover that shrinks as
// the percentage grows, a bar that fills, and the percentage label (m_percentageFormat, "{0}%").
//
// When configured it shows the saved percentage, then fills towards it plus what a level adds (at most
// the target), saves the new percentage and tells its pop-up whether the target was reached. A cosmetic
// already at the target when the bar opens has had its offer: it is declined and starts over.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class Routine;
} // namespace engine

namespace ZBCore::UI {
class UIAnimator;
}

namespace ZBGameplay {

class CosmeticData;
class PopUpProgressReward;

class ProgressRewardItem : public engine::Component {
public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;
    static constexpr float HAPTICS_EVERY_X_SECONDS = 0.1f;
    // Seconds the bar takes to fill to its new percentage.
    static constexpr float FILL_TIME = 1.0f;

    static void Reflect(auto& t) {
        t.Field("m_displayImage", &ProgressRewardItem::m_displayImage)
            .Field("m_fillImageDisplay", &ProgressRewardItem::m_fillImageDisplay)
            .Field("m_fillImageBar", &ProgressRewardItem::m_fillImageBar)
            .Field("m_progressDisplayText", &ProgressRewardItem::m_progressDisplayText)
            .Field("m_uiAnimator", &ProgressRewardItem::m_uiAnimator)
            .Field("m_percentageFormat", &ProgressRewardItem::m_percentageFormat);
    }

    ProgressRewardItem() = default;
    // A copy keeps the authored set-up only.
    ProgressRewardItem(const ProgressRewardItem& other);

    void Config(int levelForOverride, PopUpProgressReward* progressRewardPopup);
    // The offered cosmetic (the pop-up's unlock id, else the cosmetic manager's next unlock) and its
    // saved percentage, into m_cosmeticData and m_currentProgress.
    const CosmeticData* GetUnlockData();
    // Label = the percentage rounded half to even; bar = p / 100; cover = 1 - p / 100.
    void UpdateDisplay(float newPercentage);

    float currentProgress() const { return m_currentProgress; }
    const CosmeticData* cosmeticData() const { return m_cosmeticData; }
    bool isFilling() const { return static_cast<bool>(m_increasePercentageCorotine); }

    // Authored.
    engine::Ref<engine::Image> m_displayImage;
    engine::Ref<engine::Image> m_fillImageDisplay;
    engine::Ref<engine::Image> m_fillImageBar; // optional
    engine::Ref<engine::Text> m_progressDisplayText;
    engine::Ref<ZBCore::UI::UIAnimator> m_uiAnimator; // optional
    std::string m_percentageFormat = "{0}%";

private:
    engine::Routine IncreasePercentage(float from, float to);

    engine::Ref<PopUpProgressReward> m_progressRewardPopup;
    const CosmeticData* m_cosmeticData = nullptr;
    engine::RoutineHandle m_increasePercentageCorotine;
    float m_currentProgress = 0.0f;
    int m_levelForOverride = 0;
};

} // namespace ZBGameplay
