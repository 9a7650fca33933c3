/*
 * Prepares the content folder and the session that the screen tests run in. Before each test it
 * lays the shipped pictures, animations, sounds and templates into the session's own folder,
 * mostly as links, so that a session started afterwards loads the real screens. Play is reached by
 * way of the start screen, whose start method is called directly. Lookups go down from the current
 * screen and give null when the screen or the path is missing.
 */
#include "tests/ui/ScreensFixture.h"

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "game/session/GameStateController.h"
#include "tests/common/ShippedContent.h"
#include "ui/StartScreen.h"

namespace fs = std::filesystem;

namespace ui_tests {

void ScreensFixture::SetUp() {
    SessionFixture::SetUp();
    testing_common::RegisterShippedContentTypes();
    const fs::path real = fs::path(PATROLDAY_TEST_CONTENT_DIR) / "resources";
    const fs::path mine = m_dir / "content" / "resources";
    for (const char* folder : {"Sprites", "Animations", "Audio"}) {
        fs::create_directory_symlink(real / folder, mine / folder);
    }
    // Copied, not linked: a folder that is listed (LoadAll) must lie inside the content folder.
    fs::copy(real / "Drivers", mine / "Drivers", fs::copy_options::recursive);
    // Every template folder, the real screens in place of the session's bare ones.
    fs::create_directories(mine / "Prefabs");
    // The bare screens have to go before the loop: making a link where the name already exists
    // throws.
    fs::remove_all(mine / "Prefabs" / "Screens");
    for (const auto& entry : fs::directory_iterator(real / "Prefabs")) {
        fs::create_directory_symlink(entry.path(), mine / "Prefabs" / entry.path().filename());
    }

    m_rulesRound.drivers = {&m_innocent, &m_speeder};
    m_rulesLevel.rounds = {&m_rulesRound};
}

void ScreensFixture::UseRulesLevels(int count) {
    // Every entry points at the same record, so a flag set on m_rulesRound applies to all levels.
    m_config.levels.assign(static_cast<size_t>(count), &m_rulesLevel);
}

void ScreensFixture::StartAtStartScreen(int levelNumber) {
    // A world that is already up is kept rather than started again.
    if (!m_world) {
        StartWorld("Boot");
    }
    engine::Animation::Install(world());
    StartSession(levelNumber);
}

GameScreen* ScreensFixture::StartPlaying(int levelNumber) {
    StartAtStartScreen(levelNumber);
    auto* start = dynamic_cast<StartScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    if (start == nullptr) {
        return nullptr;
    }
    // Stands in for a press of the start button.
    start->StartGame();
    Seconds(DT);
    return dynamic_cast<GameScreen*>(ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen());
}

engine::GameObject* ScreensFixture::InScreen(const std::string& path) {
    ZBUserInterface::Screen* screen = ZBUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    if (screen == nullptr) {
        return nullptr;
    }
    engine::Transform* found = screen->transform().Find(path);
    return found != nullptr ? &found->gameObject() : nullptr;
}

engine::CanvasGroup* ScreensFixture::GroupAt(const std::string& path) {
    engine::GameObject* object = InScreen(path);
    return object != nullptr ? object->GetComponent<engine::CanvasGroup>() : nullptr;
}

engine::GameObject* ScreensFixture::Spawn(const std::string& path) {
    engine::GameObject* model = engine::Resources::LoadTemplate(path);
    return model != nullptr ? world().Instantiate(*model) : nullptr;
}

} // namespace ui_tests
