/*
 * Start and OnEnable both lead to IncrementCounter, each behind its own flag, so with both set an
 * object that is enabled and started counts two offers.
 */
#include "framework/gameplay/Upgrades/RewardAdOfferedTrigger.h"

#include "framework/gameplay/Upgrades/UpgradeAnalytics.h"

namespace ZBGameplay {

void RewardAdOfferedTrigger::IncrementCounter() {
    UpgradeAnalytics::CountRewardAdOffered();
}

void RewardAdOfferedTrigger::Start() {
    if (m_triggerOnStart) {
        IncrementCounter();
    }
}

void RewardAdOfferedTrigger::OnEnable() {
    if (m_triggerOnEnable) {
        IncrementCounter();
    }
}

} // namespace ZBGameplay
