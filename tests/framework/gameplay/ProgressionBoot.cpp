/*
 * Sets a fake clock before the boot scene starts, and takes it and the game's config records away
 * after the base teardown.
 */
#include "tests/framework/gameplay/ProgressionBoot.h"

#include "framework/gameplay/Numbers/NumberFormat.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "game/content/AssetsConfig.h"
#include "game/content/GameplayConfig.h"

namespace progression_test {

void ProgressionBoot::SetUp() {
    s_now = START_TIME;
    ZBGameplay::UpgradeManager::SetClock([] { return s_now; });
    ZBGameplay::NumberFormat::ResetReported();
    CoreUIBoot::SetUp();
}

void ProgressionBoot::TearDown() {
    CoreUIBoot::TearDown();
    // The boot scene's game loads these records; the content is cleared with the test.
    GameplayConfig::SetInstance(nullptr);
    AssetsConfig::SetInstance(nullptr);
    ZBGameplay::UpgradeManager::SetClock({});
}

// Adding 0.5 rounds to the nearest frame, where the cast alone cuts off: 1.6 s gives 96 frames.
void ProgressionBoot::Seconds(float seconds) {
    Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

// Gives an empty object when StoredBucket returns no value.
nlohmann::json ProgressionBoot::StoredGameplay() {
    return StoredBucket("BUCKET_GAMEPLAYSUBMODULE").value_or(nlohmann::json::object());
}

} // namespace progression_test
