/*
 * Keeps one menu registered across scene loads and shows one of its pages at a time. AddPage hands
 * each new page to AttachPage, which puts it on a template copy and appends it to m_pages;
 * m_currentPage indexes that list, and SetActivePage() turns the index into visibility, so it must
 * follow every change to either. Update() polls the toggle key and feeds the smoothed frame time
 * to the read-out.
 */
#include "debugmenu/ZorbelDebugMenu.h"

#include <cmath>

#include <fmt/format.h>

#include "debugmenu/ZorbelDebugPage.h"
#include "debugmenu/pages/DebugMenuDebugPage.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/text/TextFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {
namespace {

engine::Ref<ZorbelDebugMenu>& Registered() {
    static engine::Ref<ZorbelDebugMenu> s_menu;
    return s_menu;
}

} // namespace

ZorbelDebugMenu* ZorbelDebugMenu::Instance() {
    return Registered().Get();
}

void ZorbelDebugMenu::Awake() {
    // A later menu removes its own object and returns before touching the registration or the
    // button, leaving the first in charge.
    if (ZorbelDebugMenu* other = Registered().Get(); other != nullptr && other != this) {
        engine::World::Current()->Destroy(&gameObject());
        return;
    }
    Registered() = this;
    engine::World::Current()->DontDestroyOnLoad(&gameObject());
    m_canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (m_menuContainer) {
        m_menuContainer->SetActive(false);
    }
    // Needs both the run's request and the page's switch; OnTogglePressed() later checks the
    // switch alone.
    SetMenuButtonVisible(s_buttonRequested && DebugMenuDebugPage::s_buttonVisible);
}

void ZorbelDebugMenu::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the menu that stays.
    if (Registered().Get() == this) {
        Registered() = nullptr;
    }
}

// Takes ownership of the page. On failure it is destroyed on return, which is why AddPage then
// gives null instead of its raw pointer.
bool ZorbelDebugMenu::AttachPage(std::unique_ptr<ZorbelDebugPage> page, const std::string& pageName) {
    engine::World* world = engine::World::Current();
    engine::GameObject* parent = m_pageContainerTransform.Get();
    if (world == nullptr || !m_prefabDebugPage || parent == nullptr) {
        engine::Log::Error(
            fmt::format("Debug menu: page '{}' needs the page template and the page container", pageName));
        return false;
    }
    engine::GameObject* copy = world->Instantiate(*m_prefabDebugPage.get(), &parent->transform(), false);
    auto* added = static_cast<ZorbelDebugPage*>(copy->AttachComponent(std::move(page)));
    added->Config(pageName);
    m_pages.push_back(added);
    // Applies visibility to the new copy too: with m_currentPage at 0, a third page is hidden at
    // once.
    SetActivePage();
    return true;
}

engine::Canvas* ZorbelDebugMenu::canvas() const {
    return m_canvas.Get();
}

ZorbelDebugPage* ZorbelDebugMenu::CurrentPage() const {
    if (m_currentPage < 0 || m_currentPage >= static_cast<int>(m_pages.size())) {
        return nullptr;
    }
    return m_pages[static_cast<size_t>(m_currentPage)].Get();
}

void ZorbelDebugMenu::SetActivePage() {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // A page that is gone is skipped but keeps its slot, so the other indices don't shift.
        if (ZorbelDebugPage* page = m_pages[i].Get()) {
            page->gameObject().SetActive(static_cast<int>(i) == m_currentPage);
        }
    }
}

void ZorbelDebugMenu::OnPrevPagePressed() {
    if (m_pages.empty()) {
        return;
    }
    // Wraps by moving one past the end before the decrement: from page 0 of 7, the index becomes
    // 7, then 6.
    if (m_currentPage <= 0) {
        m_currentPage = static_cast<int>(m_pages.size());
    }
    --m_currentPage;
    SetActivePage();
}

void ZorbelDebugMenu::OnNextPagePressed() {
    if (m_pages.empty()) {
        return;
    }
    ++m_currentPage;
    if (m_currentPage >= static_cast<int>(m_pages.size())) {
        m_currentPage = 0;
    }
    SetActivePage();
}

void ZorbelDebugMenu::OnTogglePressed() {
    if (engine::GameObject* container = m_menuContainer.Get()) {
        container->SetActive(!container->activeSelf());
    }
    SetMenuButtonVisible(DebugMenuDebugPage::s_buttonVisible);
}

void ZorbelDebugMenu::SetMenuButtonVisible(bool visible) {
    if (engine::GameObject* visual = m_menuButtonVisual.Get()) {
        visual->SetActive(visible);
    }
}

bool ZorbelDebugMenu::isOpen() const {
    const engine::GameObject* container = m_menuContainer.Get();
    // Unlike the toggle, which flips the container's own flag, this also reports closed when a
    // parent is inactive.
    return container != nullptr && container->activeInHierarchy();
}

std::string ZorbelDebugMenu::FrameTimeText(float seconds) {
    // The negated comparison also catches NaN, and isfinite catches infinity. A time of 0.02 gives
    // "20.0 ms (50 fps)".
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        return "0.0 ms (0 fps)";
    }
    return engine::TextFormat::FormatFixed(static_cast<double>(seconds) * 1000.0, 1) + " ms (" +
           engine::TextFormat::FormatFixed0(1.0 / static_cast<double>(seconds)) + " fps)";
}

void ZorbelDebugMenu::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F1)) {
        OnTogglePressed();
    }
    const float dt = engine::Time::unscaledDeltaTime();
    // A frame time that is no number (or negative) would poison the average for good.
    if (std::isfinite(dt) && dt >= 0.0f) {
        // Moves a tenth of the way to the new time each frame. From 0 with steady 0.016 s frames
        // it reads 0.0016, then 0.00304, so the read-out starts low and takes about 22 frames to
        // reach 90%.
        m_deltaTime += (dt - m_deltaTime) * 0.1f;
    }
    engine::Text* fps = m_fpsText.Get();
    if (fps != nullptr && fps->gameObject().activeInHierarchy()) {
        std::string text = FrameTimeText(m_deltaTime);
        // Sets the text only when the rounded string differs, sparing the element needless
        // updates.
        if (text != fps->text()) {
            fps->SetText(std::move(text));
        }
    }
}

} // namespace ZBDebug::DebugMenu
