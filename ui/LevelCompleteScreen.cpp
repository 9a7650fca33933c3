#include "ui/LevelCompleteScreen.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/session/GameManager.h"
#include "game/session/SceneController.h"

namespace {

std::vector<std::string> SplitAtSlash(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        pieces.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) {
            return pieces;
        }
        start = slash + 1;
    }
}

} // namespace

int LevelCompleteScreen::GoodLinesShown(int goodCount) {
    return std::clamp(goodCount, 0, MAX_GOOD_LINES);
}

int LevelCompleteScreen::BadLinesShown(int goodCount, int badCount) {
    // With four good lines the upper bound would be negative; no bad line is shown then.
    const int room = std::max(0, MAX_LINES_WITH_BAD - GoodLinesShown(goodCount));
    return std::clamp(badCount, 0, room);
}

void LevelCompleteScreen::Awake() {
    UpdateText();
}

void LevelCompleteScreen::UpdateText() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const std::vector<std::string>& good = manager->levelCompleteDetailsGood();
    const std::vector<std::string>& bad = manager->levelCompleteDetailsBad();
    const int goodShown = GoodLinesShown(static_cast<int>(good.size()));
    const int badShown = BadLinesShown(static_cast<int>(good.size()), static_cast<int>(bad.size()));
    // The summary as shown is traced so that a run can be read back from its log.
    for (int i = 0; i < goodShown; ++i) {
        SpawnNewTab(m_goodTabModel.Get(), good[static_cast<size_t>(i)]);
        engine::Log::Debug("Summary good: " + good[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < badShown; ++i) {
        SpawnNewTab(m_badTabModel.Get(), bad[static_cast<size_t>(i)]);
        engine::Log::Debug("Summary bad: " + bad[static_cast<size_t>(i)]);
    }
    const std::string earned = "$" + std::to_string(manager->moneyEarnedThisLevel());
    if (engine::Text* money = m_moneyEarnedText.Get()) {
        money->SetText(earned);
    }
    engine::Log::Debug("Summary earned: " + earned);
}

LvlCompleteScreenDisplayTab* LevelCompleteScreen::SpawnNewTab(const engine::GameObject* model,
                                                              const std::string& info) {
    engine::World* world = engine::World::Current();
    engine::GameObject* parent = m_tabParent.Get();
    if (model == nullptr || parent == nullptr || world == nullptr) {
        return nullptr;
    }
    engine::GameObject* line = world->Instantiate(*model, &parent->transform());
    const std::vector<std::string> pieces = SplitAtSlash(info);
    auto* tab = line->GetComponent<LvlCompleteScreenDisplayTab>();
    if (tab != nullptr) {
        if (engine::Text* details = tab->DetailsText()) {
            details->SetText(pieces.size() > 0 ? pieces[0] : std::string());
        }
        if (engine::Text* money = tab->MoneyText()) {
            money->SetText(pieces.size() > 1 ? pieces[1] : std::string());
        }
    }
    line->SetActive(true);
    return tab;
}

void LevelCompleteScreen::ResetGame() {
    GameManager* manager = GameManager::Instance();
    if (SceneController* scenes = manager != nullptr ? manager->sceneController() : nullptr) {
        scenes->LoadNextLevelTransition();
    }
}
