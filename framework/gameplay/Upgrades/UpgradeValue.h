#pragma once
// The benefit curve of one upgrade (part of its UpgradeData): exponential, quadratic or linear from
// the value at level 0, or an explicit value per level.

#include <vector>

namespace ZBGameplay {

struct UpgradeValue {
    static void Reflect(auto& t) {
        t.Field("exponential", &UpgradeValue::exponential)
            .Field("quadratic", &UpgradeValue::quadratic)
            .Field("initialValue", &UpgradeValue::initialValue)
            .Field("increaseValue", &UpgradeValue::increaseValue)
            .Field("manualEntry", &UpgradeValue::manualEntry);
    }

    bool exponential = false;
    bool quadratic = false; // ignored when exponential
    float initialValue = 0.0f;
    float increaseValue = 0.0f;
    std::vector<float> manualEntry;
};

} // namespace ZBGameplay
