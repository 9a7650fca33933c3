#pragma once
// The authored record of one upgrade: its name, the price and benefit curves, the level cap, the texts
// its shop button writes and the button's place among its siblings. Shared read-only once loaded; the
// setters serve records made in code.
//
// Levels are 0-based (the price of level L is what buying level L + 1 costs). Prices are whole coins,
// computed as the curves say in single precision and truncated toward zero; a price past the 64-bit
// range reads as the largest price. A negative level with manual entries is refused (logged) and
// reads as level 0.

#include <cstdint>
#include <string>

#include "engine/content/Record.h"
#include "framework/gameplay/Upgrades/UpgradeCost.h"
#include "framework/gameplay/Upgrades/UpgradeLevelCap.h"
#include "framework/gameplay/Upgrades/UpgradeValue.h"

namespace ZBGameplay {

class UpgradeData : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("m_costFormat", &UpgradeData::m_costFormat)
            .Field("m_benefitFormat", &UpgradeData::m_benefitFormat)
            .Field("m_name", &UpgradeData::m_name)
            .Field("m_cost", &UpgradeData::m_cost)
            .Field("m_value", &UpgradeData::m_value)
            .Field("m_levelCap", &UpgradeData::m_levelCap)
            .Field("m_freeUpgradeAfterUpgrading", &UpgradeData::m_freeUpgradeAfterUpgrading)
            .Field("m_order", &UpgradeData::m_order);
    }

    // The price of `level`.
    int64_t GetCost(int level) const;
    // The benefit at `level`; `capped` stops it at the cap's maxLevel when the cap is internal.
    float GetValue(int level, bool capped) const;
    // True when the cap forbids buying at `level` (capped, not internal, level >= maxLevel).
    bool IsAtLevelCap(int level) const;
    // m_costFormat with {0} = the price written with the numeric format `formatOption` ("#,##0").
    std::string GetCostFormatted(int level, const std::string& formatOption) const;
    // m_benefitFormat with {0} = the uncapped value in its plain float text.
    std::string GetValueFormatted(int level) const;

    void SetUpgradeCostObject(const UpgradeCost& cost) { m_cost = cost; }
    void SetUpgradeLevelCapObject(const UpgradeLevelCap& cap) { m_levelCap = cap; }
    void SetUpgradeValueObject(const UpgradeValue& value) { m_value = value; }
    void SetCostFormatString(std::string format) { m_costFormat = std::move(format); }
    void SetBenefitFormatString(std::string format) { m_benefitFormat = std::move(format); }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetFreeUpgradeAfterUpgrading(bool free) { m_freeUpgradeAfterUpgrading = free; }
    void SetOrder(int32_t order) { m_order = order; }

    const std::string& GetName() const { return m_name; }
    int32_t GetOrder() const { return m_order; }
    int32_t GetAttemptsWhilstAvailableBeforeUpgradeHint() const {
        return m_cost.attemptsWhilstAvailableBeforeUpgradeHint;
    }
    bool GetForceUpgradeOnHint() const { return m_cost.forceUpgradeOnHint; }
    int32_t GetFreeUpgradeAfterUpgradingChance() const { return m_cost.freeUpgradeAfterUpgradingChance; }
    bool GetFreeUpgradeAfterUpgrading() const { return m_freeUpgradeAfterUpgrading; }
    int32_t GetGamesPlayedThisBootBeforeAdsOffered() const { return m_cost.gamesPlayedThisBootBeforeAdsOffered; }
    const UpgradeCost& GetCostObject() const { return m_cost; }
    const UpgradeValue& GetValueObject() const { return m_value; }
    const UpgradeLevelCap& GetLevelCapObject() const { return m_levelCap; }

    std::string m_costFormat = "${0}";
    std::string m_benefitFormat = "{0}s";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    bool m_freeUpgradeAfterUpgrading = false;
    int32_t m_order = -1; // sibling index of the upgrade's button; -1 leaves it where it was laid out
};

} // namespace ZBGameplay
