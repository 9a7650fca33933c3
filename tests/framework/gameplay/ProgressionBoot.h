#pragma once
// The real boot scene (core canvas, save store, sounds on the null device) with the progression
// modules' real content (pop-up templates, the showcase's upgrade, paint-job and level records), and a
// fake clock for the offline earnings that starts at START_TIME (Unix seconds).

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "tests/framework/core/UI/CoreUIBoot.h"

namespace progression_test {

// An upgrade record made in code: linear price and linear value.
inline ZBGameplay::UpgradeData LinearUpgrade(int64_t initialCost, float costStep, float initialValue, float valueStep) {
    ZBGameplay::UpgradeData data;
    ZBGameplay::UpgradeCost cost;
    cost.initialValue = initialCost;
    cost.increaseValue = costStep;
    data.SetUpgradeCostObject(cost);
    data.SetUpgradeValueObject(ZBGameplay::UpgradeValue{false, false, initialValue, valueStep, {}});
    return data;
}

class ProgressionBoot : public coreui_test::CoreUIBoot {
protected:
    static constexpr int64_t START_TIME = 1'700'000'000;

    void SetUp() override;
    void TearDown() override;

    // Steps whole seconds of game time (60 frames each).
    void Seconds(float seconds);
    // The pop-up of that type on the core canvas ("Bootstrap/CoreCanvas/<name>"), or null.
    engine::GameObject* PopUp(const std::string& name) { return Find("Bootstrap/CoreCanvas/" + name); }
    // The decoded stored gameplay bucket.
    static nlohmann::json StoredGameplay();

    static inline int64_t s_now = START_TIME;
};

} // namespace progression_test
