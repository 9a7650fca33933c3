#include "ui/GameScreenManager.h"

#include <array>

#include "engine/log/Log.h"

#include "framework/core/UserInterface/ScreenManager.h"
#include "game/screens/GameScreens.h"

namespace {

constexpr std::array<const char*, 6> SCREEN_NAMES = {
    "NONE", "START_SCREEN", "GAME_SCREEN", "LEVEL_COMPLETE", "GAME_OVER", "LEVEL_SELECT",
};

constexpr std::array<const char*, 6> SCREEN_DIRS = {
    "NONE",
    "Prefabs/Screens/StartScreen",
    "Prefabs/Screens/GameScreen",
    "Prefabs/Screens/LevelCompleteScreen",
    "Prefabs/Screens/GameOverScreen",
    "Prefabs/Screens/LevelSelectScreen",
};

} // namespace

std::string GameScreenManager::GetScreenDir(ScreenID screen) {
    const auto index = static_cast<size_t>(screen);
    return index < SCREEN_DIRS.size() ? SCREEN_DIRS[index] : SCREEN_DIRS[0];
}

namespace {

// The screen manager, when the game has screens: a game scene without a root canvas plays the rules
// alone (a developer set-up), and its screen calls do nothing.
ZBUserInterface::ScreenManager* Screens() {
    auto* screens = ZBUserInterface::ScreenManager::Instance();
    return screens != nullptr && screens->GetCanvas() != nullptr ? screens : nullptr;
}

// A trace of which page is up, for reading a run back from its log.
ZBUserInterface::Screen* Shown(GameScreenManager::ScreenID screen, ZBUserInterface::Screen* created) {
    if (created != nullptr) {
        const auto index = static_cast<size_t>(screen);
        engine::Log::Debug(std::string("Screen: ") + (index < SCREEN_NAMES.size() ? SCREEN_NAMES[index] : "NONE"));
    }
    return created;
}

} // namespace

ZBUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    auto* screens = Screens();
    return Shown(screen, screens != nullptr ? screens->PushScreen(GetScreenDir(screen), pushBehind) : nullptr);
}

ZBUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    auto* screens = Screens();
    return Shown(screen, screens != nullptr ? screens->ReplaceScreen(GetScreenDir(screen), pushBehind) : nullptr);
}

void GameScreenManager::PopScreen() {
    if (auto* screens = Screens()) {
        screens->PopScreen();
    }
}

namespace {

// The pages the rules open, by their screen ids.
class Pages : public GameScreens {
public:
    void PushStartScreen() override { GameScreenManager::PushScreen(GameScreenManager::ScreenID::START_SCREEN, false); }
    void ReplaceWithStartScreen() override {
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN, false);
    }
    void ReplaceWithLevelComplete() override {
        GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    }
};

} // namespace

void GameScreenManager::Install() {
    static Pages s_pages;
    GameScreens::Set(&s_pages);
}
