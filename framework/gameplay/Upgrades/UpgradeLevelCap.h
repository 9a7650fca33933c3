#pragma once
// The level cap of one upgrade (part of its UpgradeData). Capped and not internal: it cannot be bought
// at or beyond maxLevel. Capped and internal: buying goes on, but the value stops growing at maxLevel.

#include <cstdint>

namespace ZBGameplay {

struct UpgradeLevelCap {
    static void Reflect(auto& t) {
        t.Field("isCapped", &UpgradeLevelCap::isCapped)
            .Field("cappedInternal", &UpgradeLevelCap::cappedInternal)
            .Field("maxLevel", &UpgradeLevelCap::maxLevel);
    }

    bool isCapped = false;
    bool cappedInternal = false;
    int32_t maxLevel = 0;
};

} // namespace ZBGameplay
