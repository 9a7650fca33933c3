#include "framework/gameplay/GameplayRegistration.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/GameProgressManager.h"
#include "framework/gameplay/ResourcesManager.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/TouchArea.h"
#include "framework/gameplay/Upgrades/AndroidAdIcon.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "framework/gameplay/Upgrades/RewardAdOfferedTrigger.h"
#include "framework/gameplay/Upgrades/UpgradeButton.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"

namespace engine {
template <> struct EnumNames<ZBGameplay::UpgradeButton::CostType> {
    static std::vector<std::pair<const char*, ZBGameplay::UpgradeButton::CostType>> Get() {
        return {{"MONEY", ZBGameplay::UpgradeButton::CostType::MONEY}};
    }
};
} // namespace engine

namespace ZBGameplay {

void RegisterGameplayTypes() {
    engine::RegisterComponent<SimpleBank>("ZBGameplay::SimpleBank");
    engine::RegisterComponent<ResourcesManager>("ZBGameplay::ResourcesManager");
    engine::RegisterComponent<GameProgressManager>("ZBGameplay::GameProgressManager");
    engine::RegisterComponent<TouchArea>("ZBGameplay::TouchArea");
    SceneHandler::RegisterTypes();

    engine::RegisterRecord<UpgradeData>("ZBGameplay::UpgradeData");
    engine::RegisterComponent<UpgradeManager>("ZBGameplay::UpgradeManager");
    engine::RegisterComponent<UpgradeButton>("ZBGameplay::UpgradeButton");
    engine::RegisterComponent<OfflineEarningsPopUp>("ZBGameplay::OfflineEarningsPopUp");
    engine::RegisterComponent<RewardAdOfferedTrigger>("ZBGameplay::RewardAdOfferedTrigger");
    engine::RegisterComponent<AndroidAdIcon>("ZBGameplay::AndroidAdIcon");
}

} // namespace ZBGameplay
