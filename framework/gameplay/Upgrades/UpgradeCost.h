#pragma once
// The price curve of one upgrade (part of its UpgradeData): exponential, quadratic or linear from the
// price at level 0, or an explicit price per level, plus the counters the shop button's hint uses.

#include <cstdint>
#include <vector>

namespace ZBGameplay {

struct UpgradeCost {
    static void Reflect(auto& t) {
        t.Field("exponential", &UpgradeCost::exponential)
            .Field("quadratic", &UpgradeCost::quadratic)
            .Field("initialValue", &UpgradeCost::initialValue)
            .Field("increaseValue", &UpgradeCost::increaseValue)
            .Field("gamesPlayedThisBootBeforeAdsOffered", &UpgradeCost::gamesPlayedThisBootBeforeAdsOffered)
            .Field("attemptsWhilstAvailableBeforeUpgradeHint", &UpgradeCost::attemptsWhilstAvailableBeforeUpgradeHint)
            .Field("freeUpgradeAfterUpgradingChance", &UpgradeCost::freeUpgradeAfterUpgradingChance)
            .Field("forceUpgradeOnHint", &UpgradeCost::forceUpgradeOnHint)
            .Field("manualEntry", &UpgradeCost::manualEntry);
    }

    bool exponential = false;
    bool quadratic = false; // ignored when exponential
    int64_t initialValue = 0;
    float increaseValue = 0.0f;
    int32_t gamesPlayedThisBootBeforeAdsOffered = 0;       // kept for a game's advert logic
    int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1; // affordable showings before the hint; -1: never by count
    int32_t freeUpgradeAfterUpgradingChance = 0;           // percent, 0..100
    bool forceUpgradeOnHint = false;                       // the input blocker follows whether every hint is showing
    std::vector<float> manualEntry;                        // a price per level; when not empty it replaces the curves
};

} // namespace ZBGameplay
