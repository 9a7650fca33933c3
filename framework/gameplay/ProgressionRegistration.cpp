/*
 * Registers the progression types with the engine under fixed text names, and supplies the text
 * names of three widget and button enums. RegisterProgressionTypes instantiates the registration
 * templates for each type, which is why the full class headers are included here. The engine UI
 * headers and UIAnimator come in as well, since component headers such as ProgressRewardItem.h
 * only forward-declare those types.
 */
#include "framework/gameplay/ProgressionRegistration.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBinding.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/Cosmetics/PopUpCosmeticUnlock.h"
#include "framework/gameplay/Experience/ExpData.h"
#include "framework/gameplay/Experience/Experience.h"
#include "framework/gameplay/Experience/ExperienceManager.h"
#include "framework/gameplay/Experience/ScoreManager.h"
#include "framework/gameplay/ProgressReward/PopUpProgressReward.h"
#include "framework/gameplay/ProgressReward/PrizeBoxKeyCell.h"
#include "framework/gameplay/ProgressReward/ProgressRewardItem.h"
#include "framework/gameplay/ProgressReward/ProgressRewardManager.h"
#include "framework/gameplay/Upgrades/AndroidAdIcon.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "framework/gameplay/Upgrades/RewardAdOfferedTrigger.h"
#include "framework/gameplay/Upgrades/UpgradeButton.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "framework/gameplay/Widgets/CoinWidget.h"
#include "framework/gameplay/Widgets/ExperienceWidget.h"
#include "framework/gameplay/Widgets/ResourcesWidget.h"
#include "framework/gameplay/Widgets/ScoreWidget.h"
#include "framework/gameplay/Widgets/SoundToggleWidget.h"
#include "framework/gameplay/Widgets/TimerWidget.h"

namespace engine {
// The specialisations sit in namespace engine, where the primary template lives, and above
// RegisterProgressionTypes, because C++ requires an explicit specialisation to be declared before
// any use that would instantiate the template.
template <> struct EnumNames<ZBGameplay::UpgradeButton::CostType> {
    static std::vector<std::pair<const char*, ZBGameplay::UpgradeButton::CostType>> Get() {
        return {{"MONEY", ZBGameplay::UpgradeButton::CostType::MONEY}};
    }
};
// Each row pairs a text name with its enumerator. The list is written by hand, so a new enumerator
// needs its own row here to get a name.
template <> struct EnumNames<ZBGameplay::ScoreWidget::TYPE> {
    static std::vector<std::pair<const char*, ZBGameplay::ScoreWidget::TYPE>> Get() {
        return {{"START", ZBGameplay::ScoreWidget::TYPE::START},
                {"GAME", ZBGameplay::ScoreWidget::TYPE::GAME},
                {"GAMEOVER", ZBGameplay::ScoreWidget::TYPE::GAMEOVER}};
    }
};
// The text is independent of the C++ identifier: renaming an enumerator does not change the name
// in its row, and the two have to be kept in step by hand.
template <> struct EnumNames<ZBGameplay::TimerWidget::Format> {
    static std::vector<std::pair<const char*, ZBGameplay::TimerWidget::Format>> Get() {
        return {{"MINUTES_SECONDS", ZBGameplay::TimerWidget::Format::MINUTES_SECONDS},
                {"SECONDS", ZBGameplay::TimerWidget::Format::SECONDS},
                {"SECONDS_PLUS_1", ZBGameplay::TimerWidget::Format::SECONDS_PLUS_1}};
    }
};
} // namespace engine

namespace ZBGameplay {

// The names are string literals, so renaming or moving a class leaves its registered name as it
// was. A new progression type needs its own line here.
void RegisterProgressionTypes() {
    engine::RegisterRecord<UpgradeData>("ZBGameplay::UpgradeData");
    engine::RegisterComponent<UpgradeManager>("ZBGameplay::UpgradeManager");
    engine::RegisterComponent<UpgradeButton>("ZBGameplay::UpgradeButton");
    engine::RegisterComponent<OfflineEarningsPopUp>("ZBGameplay::OfflineEarningsPopUp");
    engine::RegisterComponent<RewardAdOfferedTrigger>("ZBGameplay::RewardAdOfferedTrigger");
    engine::RegisterComponent<AndroidAdIcon>("ZBGameplay::AndroidAdIcon");

    // Plain data types go through RegisterRecord, as UpgradeData and ExpData do; classes that sit
    // on objects go through RegisterComponent.
    engine::RegisterRecord<CosmeticData>("ZBGameplay::CosmeticData");
    engine::RegisterComponent<CosmeticManager>("ZBGameplay::CosmeticManager");
    engine::RegisterComponent<PopUpCosmeticUnlock>("ZBGameplay::PopUpCosmeticUnlock");

    // No prefix because the class is in the global namespace; the unqualified name still resolves
    // from inside ZBGameplay.
    engine::RegisterComponent<ProgressRewardManager>("ProgressRewardManager");
    // The pop-up's Reflect lists its button handlers by name as well as its authored fields.
    // Runtime state such as m_choiceOffered is left out.
    engine::RegisterComponent<PopUpProgressReward>("ZBGameplay::PopUpProgressReward");
    // Only what Reflect lists is described to the registry: m_percentageFormat is, while
    // m_currentProgress is not.
    engine::RegisterComponent<ProgressRewardItem>("ZBGameplay::ProgressRewardItem");
    engine::RegisterComponent<PrizeBoxKeyCell>("ZBGameplay::PrizeBoxKeyCell");

    engine::RegisterRecord<ExpData>("ZBGameplay::ExpData");
    engine::RegisterComponent<Experience>("ZBGameplay::Experience");
    engine::RegisterComponent<ExperienceManager>("ZBGameplay::ExperienceManager");
    engine::RegisterComponent<ScoreManager>("ZBGameplay::ScoreManager");

    engine::RegisterComponent<CoinWidget>("ZBGameplay::CoinWidget");
    engine::RegisterComponent<ResourcesWidget>("ZBGameplay::ResourcesWidget");
    engine::RegisterComponent<ExperienceWidget>("ZBGameplay::ExperienceWidget");
    engine::RegisterComponent<ScoreWidget>("ZBGameplay::ScoreWidget");
    engine::RegisterComponent<TimerWidget>("ZBGameplay::TimerWidget");
    engine::RegisterComponent<SoundToggleWidget>("ZBGameplay::SoundToggleWidget");
}

} // namespace ZBGameplay
