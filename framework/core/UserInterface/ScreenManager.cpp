/*
 * Builds screens from templates and moves them on and off the stack. Each push or replace first
 * creates the new screen, so a failure leaves the stack alone, then changes the stack and ends in
 * DoScreenSwap, which hides the previous top and destroys what was queued. Screens that leave the
 * stack must be put in m_screensToDestory before that swap. Entries are weak in effect: one
 * destroyed elsewhere reads as null, so the code checks each before use.
 */
#include "framework/core/UserInterface/ScreenManager.h"

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "framework/core/Log/Debugger.h"

namespace ZBUserInterface {

void ScreenManager::SetRootCanvas(engine::Canvas* canvas) {
    m_canvas = canvas;
    // Looked up once here; a scaler added to the object later is not seen until this is called
    // again.
    m_canvasScaler = canvas != nullptr ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
}

glm::vec2 ScreenManager::GetCanvasRefResolution() const {
    const engine::CanvasScaler* scaler = m_canvasScaler.Get();
    return scaler != nullptr ? scaler->m_referenceResolution : glm::vec2(0.0f);
}

glm::vec2 ScreenManager::GetCanvasResolution() const {
    const engine::Canvas* canvas = m_canvas.Get();
    return canvas != nullptr ? canvas->size() : glm::vec2(0.0f);
}

std::vector<Screen*> ScreenManager::GetScreenStack() const {
    std::vector<Screen*> screens;
    screens.reserve(m_screenStack.size());
    for (const auto& screen : m_screenStack) {
        // Null entries are kept, so an index here matches the stack level that
        // ReplaceScreenAtStackLevel takes.
        screens.push_back(screen.Get());
    }
    return screens;
}

Screen* ScreenManager::GetCurrentScreen() const {
    return m_screenStack.empty() ? nullptr : m_screenStack.back().Get();
}

Screen* ScreenManager::GetScreenModel(const std::string& path) const {
    std::string error;
    const engine::GameObject* model = engine::Resources::LoadTemplate(path, error);
    if (model == nullptr) {
        ZB_LOG_ERROR(ZBCore::LogSystem::SCREEN_MANAGER, "Screen manager: {}", error);
        return nullptr;
    }
    // This Screen belongs to the template itself; pass it to a push or replace to get an instance
    // to show.
    Screen* screen = model->GetComponent<Screen>();
    if (screen == nullptr) {
        ZB_LOG_ERROR(ZBCore::LogSystem::SCREEN_MANAGER, "Screen manager: template '{}' has no Screen", path);
    }
    return screen;
}

Screen* ScreenManager::CreateScreen(const Screen* model) const {
    engine::Canvas* canvas = m_canvas.Get();
    if (model == nullptr) {
        return nullptr;
    }
    if (canvas == nullptr) {
        ZB_LOG_ERROR(ZBCore::LogSystem::SCREEN_MANAGER,
                     "Screen manager: no root canvas; call SetRootCanvas before the first screen");
        return nullptr;
    }
    engine::GameObject* instance =
        engine::World::Current()->Instantiate(model->gameObject(), &canvas->transform(), false);
    return instance != nullptr ? instance->GetComponent<Screen>() : nullptr;
}

Screen* ScreenManager::Pop() {
    if (m_screenStack.empty()) {
        return nullptr;
    }
    Screen* top = m_screenStack.back().Get();
    m_screenStack.pop_back();
    return top;
}

Screen* ScreenManager::PushScreen(const std::string& screenDir, bool pushBehind) {
    return PushScreen(GetScreenModel(screenDir), pushBehind);
}

Screen* ScreenManager::PushScreen(const Screen* screen, bool pushBehind) {
    Screen* created = CreateScreen(screen);
    if (created == nullptr) {
        return nullptr;
    }
    // Read before the new screen goes on the stack; afterwards this would return the new one.
    Screen* previous = GetCurrentScreen();
    m_screenStack.emplace_back(created);
    if (pushBehind && previous != nullptr) {
        // Takes the covered screen's place among the canvas's children instead of the one it was
        // created at.
        created->transform().SetSiblingIndex(previous->transform().GetSiblingIndex());
    }
    DoScreenSwap(previous, created);
    return created;
}

Screen* ScreenManager::ReplaceScreen(const std::string& screenDir, bool pushBehind) {
    return ReplaceScreen(GetScreenModel(screenDir), pushBehind);
}

Screen* ScreenManager::ReplaceScreen(const Screen* screen, bool pushBehind) {
    Screen* created = CreateScreen(screen);
    if (created == nullptr) {
        return nullptr;
    }
    Screen* previous = Pop();
    if (pushBehind && previous != nullptr) {
        // The old screen is off the stack but still exists, so its sibling index can still be
        // read.
        created->transform().SetSiblingIndex(previous->transform().GetSiblingIndex());
    }
    if (previous != nullptr) {
        m_screensToDestory.emplace_back(previous);
    }
    m_screenStack.emplace_back(created);
    DoScreenSwap(previous, created);
    return created;
}

void ScreenManager::ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel) {
    ReplaceScreenAtStackLevel(GetScreenModel(screenDir), stackLevel);
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(const Screen* screen, int stackLevel) {
    Screen* created = CreateScreen(screen);
    if (created == nullptr) {
        return nullptr;
    }
    Screen* previous = GetCurrentScreen();
    // Levels count from the bottom and negative ones act as 0. With A, B, C on the stack, level 1
    // removes C and B and leaves A and the new screen; level 3 or more removes nothing, so the
    // call acts as a push.
    const size_t level = stackLevel < 0 ? 0 : static_cast<size_t>(stackLevel);
    while (m_screenStack.size() > level) {
        // A screen already destroyed comes back null and needs no queueing, but its entry is still
        // removed.
        if (Screen* removed = Pop()) {
            m_screensToDestory.emplace_back(removed);
        }
    }
    m_screenStack.emplace_back(created);
    DoScreenSwap(previous, created);
    return created;
}

Screen* ScreenManager::ReplaceAllScreens(const std::string& screenDir) {
    return ReplaceAllScreens(GetScreenModel(screenDir));
}

Screen* ScreenManager::ReplaceAllScreens(const Screen* screen) {
    return ReplaceScreenAtStackLevel(screen, 0);
}

void ScreenManager::PopScreen() {
    if (m_screenStack.empty()) {
        ZB_LOG_WARNING(ZBCore::LogSystem::SCREEN_MANAGER, "Screen manager: PopScreen with no screen on the stack");
        return;
    }
    Screen* popped = Pop();
    if (popped != nullptr) {
        m_screensToDestory.emplace_back(popped);
    }
    // The swap runs before the screen beneath is shown, so the popped page is hidden first.
    DoScreenSwap(popped, nullptr);
    // Going back shows the page the popped one covered.
    if (Screen* top = GetCurrentScreen()) {
        top->gameObject().SetActive(true);
    }
}

void ScreenManager::DoScreenSwap(Screen* prevScreen, Screen* /*newScreen*/) {
    if (prevScreen != nullptr) {
        // Destruction lands at the end of the frame, so hiding the screen here takes it off the
        // display at once. After a push the queue is empty, and hiding is all that happens to the
        // covered screen.
        prevScreen->gameObject().SetActive(false);
    }
    engine::World* world = engine::World::Current();
    for (const auto& screen : m_screensToDestory) {
        if (Screen* s = screen.Get(); s != nullptr && world != nullptr) {
            world->Destroy(&s->gameObject());
        }
    }
    m_screensToDestory.clear();
}

} // namespace ZBUserInterface
