#include "ui/GameScreenManager.h"

#include <array>

#include "framework/core/UserInterface/ScreenManager.h"

namespace {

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

} // namespace

ZBUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind) {
    auto* screens = Screens();
    return screens != nullptr ? screens->PushScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

ZBUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind) {
    auto* screens = Screens();
    return screens != nullptr ? screens->ReplaceScreen(GetScreenDir(screen), pushBehind) : nullptr;
}

void GameScreenManager::PopScreen() {
    if (auto* screens = Screens()) {
        screens->PopScreen();
    }
}
