/*
 * Builds the log page around the viewer and console that sit on the menu's object, and keeps its
 * text and scroll bar in step with them. Config lays out the widgets first and connects the viewer
 * second, because the viewer is handed the text that the layout creates. After that a viewer event
 * just sets m_dirty, and LateUpdate turns the flag into one refresh, so a burst of messages costs
 * one redraw. The scroll buttons and the "Go To" options bypass the flag: they move the viewer's
 * window and refresh the bar at once.
 */
#include "debugmenu/logger/DebugLoggerDebugPage.h"

#include <fstream>

#include <fmt/format.h>

#include "debugmenu/ZorbelDebugMenu.h"
#include "debugmenu/logger/DebugLogger.h"
#include "debugmenu/logger/DebugLoggerScrollButton.h"
#include "debugmenu/logger/LoggerWidgets.h"
#include "debugmenu/logger/OnScreenDebugConsole.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu {
namespace {

using namespace LoggerWidgets;

constexpr float SCROLLBAR_WIDTH = 15.0f;
constexpr float SCROLL_BUTTON_WIDTH = 44.0f;
constexpr float PADDING = 15.0f;

// The rect of `child` (a direct child of `parent`) in the parent's own units.
engine::Rect RectInParent(const engine::RectTransform& child, const engine::RectTransform& parent) {
    // ComputeRect gives the child's rect around its own pivot, so the pivot's place in the parent
    // is added. With the pivot at (100, 50) and own.min at (-20, -10), the result starts at (80,
    // 40).
    const engine::Rect p = parent.rect();
    const engine::Rect own = child.ComputeRect(p);
    const glm::vec2 pivot = child.AnchorReference(p) + child.m_anchoredPosition;
    return {pivot + own.min, own.size};
}

} // namespace

engine::Text* DebugLoggerDebugPage::loggerText() const {
    return m_loggerText.Get();
}
engine::Scrollbar* DebugLoggerDebugPage::scrollbar() const {
    return m_scrollbar.Get();
}
DebugLogger* DebugLoggerDebugPage::logger() const {
    return m_logger.Get();
}
OnScreenDebugConsole* DebugLoggerDebugPage::console() const {
    return m_console.Get();
}
engine::Text* DebugLoggerDebugPage::consoleCaption() const {
    return m_consoleCaption.Get();
}

void DebugLoggerDebugPage::Config(const std::string& title) {
    ZorbelDebugPage::Config(title);
    BuildLayout();
    SetUpLogger();
}

void DebugLoggerDebugPage::BuildLayout() {
    engine::World* world = engine::World::Current();
    auto* pageRect = GetComponent<engine::RectTransform>();
    engine::ScrollRect* scroll = m_scrollView.Get();
    if (world == nullptr || pageRect == nullptr) {
        return;
    }
    // The scroll view's place in the page, or the whole page without one.
    engine::Rect area = pageRect->rect();
    if (scroll != nullptr) {
        // RectInParent holds for a direct child alone; a scroll view nested deeper leaves the area
        // at the whole page.
        if (const auto* rt = scroll->GetComponent<engine::RectTransform>();
            rt != nullptr && scroll->transform().parent() == &transform()) {
            area = RectInParent(*rt, *pageRect);
        }
    }
    // The grid has to go before the new children are made, or it could arrange them in its cells.
    // The scroll view's rect was read above, so it can go too; it is switched off first so it does
    // not show while its destruction is pending.
    if (engine::GridLayoutGroup* grid = m_grid.Get()) {
        world->DestroyImmediate(grid);
    }
    if (scroll != nullptr) {
        scroll->gameObject().SetActive(false);
        world->Destroy(&scroll->gameObject());
    }
    const engine::Rect page = pageRect->rect();
    const float left = area.min.x - page.min.x;
    const float right = page.max().x - area.max().x;
    const float top = page.max().y - area.max().y;
    const float bottom = area.min.y - page.min.y;
    // The panel takes the top nine tenths of the area and the options row the rest. On a page 800
    // tall with insets of 50 above and 150 below, the area is 600: the panel is 540 tall with a
    // bottom inset of 210, and the row is 60 tall with a top inset of 590, so they meet at height
    // 210.
    const float panelHeight = area.size.y * 0.9f;

    engine::GameObject* panel =
        MakeInset("LoggerPanel", &gameObject(), left, right, top, page.size.y - top - panelHeight);
    AddImage(panel, DARK_GREY, true, 12.0f);
    // The right inset is 15 + 44 + 15 = 74, which keeps the text clear of the scroll buttons,
    // whose strip ends 63 from the panel's right edge.
    engine::GameObject* content =
        MakeInset("ContentPanel", panel, PADDING, PADDING + SCROLL_BUTTON_WIDTH + SCROLLBAR_WIDTH, PADDING, PADDING);
    engine::GameObject* textObject = MakeInset("LoggerText", content, 0, 0, 0, 0);
    engine::Text* text = AddText(textObject, "", 25, LIGHT_GREY, engine::TextAnchor::LowerLeft);
    text->m_verticalOverflow = engine::Text::VerticalOverflow::Truncate;
    // The viewer wraps the lines itself, to this width: the text must not wrap them again.
    text->m_horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    m_loggerText = text;

    // The two scroll buttons share the strip left of the bar: up over the top half, down the bottom half.
    const float buttonX = -(SCROLLBAR_WIDTH + 4.0f);
    const float halfHeight = panelHeight * 0.5f;
    // The two buttons use different pivots but cover the same strip. Up has its right edge at -19;
    // down has its left edge at -19 - 44 = -63, and so its right edge at -19 as well.
    for (int direction : {-1, 1}) {
        const bool up = direction < 0;
        engine::GameObject* button =
            up ? MakeRect("ScrollButtonUp", panel, {1, 1}, {1, 1}, {1, 1}, {buttonX, 0},
                          {SCROLL_BUTTON_WIDTH, halfHeight})
               : MakeRect("ScrollButtonDown", panel, {1, 0}, {1, 0}, {0, 0}, {buttonX - SCROLL_BUTTON_WIDTH, 0},
                          {SCROLL_BUTTON_WIDTH, halfHeight});
        AddImage(button, engine::Color(1, 1, 1, 0.06f), true);
        engine::GameObject* icon = MakeRect("Icon", button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {26, 26});
        engine::Image* arrow = AddImage(icon, engine::Color(LIGHT_GREY.r, LIGHT_GREY.g, LIGHT_GREY.b, 0.7f), false);
        std::string error;
        arrow->SetSprite(
            engine::Resources::LoadSprite(up ? "Sprites/Icons/ChevronUp" : "Sprites/Icons/ChevronDown", error));
        button->AddComponent<DebugLoggerScrollButton>()->Initialize(this, direction);
    }

    // Anchored to the full height of the panel, so the negative height is a reduction: 15 units
    // are left free at each end. It spans -17 to -2 from the right edge, just beside the buttons.
    engine::GameObject* bar =
        MakeRect("LoggerScrollbar", panel, {1, 0}, {1, 1}, {1, 0.5f}, {-2, 0}, {SCROLLBAR_WIDTH, -2 * PADDING});
    AddImage(bar, engine::Color(1, 1, 1, 0.08f), false, SCROLLBAR_WIDTH * 0.5f);
    engine::GameObject* handle = MakeInset("Handle", bar, 0, 0, 0, 0);
    engine::Image* handleImage =
        AddImage(handle, engine::Color(0.47f, 0.68f, 1.0f, 1.0f), false, SCROLLBAR_WIDTH * 0.5f);
    auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
    scrollbar->m_targetGraphic = handleImage;
    scrollbar->m_handleRect = handle->GetComponent<engine::RectTransform>();
    scrollbar->SetDirection(engine::Scrollbar::Direction::TopToBottom);
    // The bar shows the position and takes no input; scrolling goes through the buttons and
    // options.
    scrollbar->SetInteractable(false);
    scrollbar->m_transition = engine::Selectable::Transition::None;
    m_scrollbar = scrollbar;

    // The options row fills the last tenth under the panel.
    engine::GameObject* options =
        MakeInset("OptionsMenu", &gameObject(), left, right, page.size.y - bottom - area.size.y * 0.1f, bottom);
    auto* row = options->AddComponent<engine::HorizontalLayoutGroup>();
    row->m_padding = {10, 10, 10, 10};
    row->m_spacing = 10.0f;
    row->m_childControlWidth = true;
    row->m_childControlHeight = true;
    row->m_childForceExpandWidth = true;
    row->m_childForceExpandHeight = true;
    struct Option {
        const char* label;
        void (DebugLoggerDebugPage::*action)();
    };
    // "Save Logs" carries a null action because SaveLogs returns bool and does not fit the pointer
    // type; the loop gives it its own handler.
    for (const Option& o : {Option{"Go To Top", &DebugLoggerDebugPage::GoToTop},
                            Option{"Go To Bottom", &DebugLoggerDebugPage::GoToBottom}, Option{"Save Logs", nullptr},
                            Option{ENABLE_CONSOLE, &DebugLoggerDebugPage::ToggleOnScreenConsole}}) {
        engine::Button* button = MakeButton(o.label, options, o.label, 40.0f);
        if (o.action != nullptr) {
            const auto action = o.action;
            button->onClick.Subscribe([this, action] { (this->*action)(); });
        } else {
            button->onClick.Subscribe([this] { SaveLogs(); });
        }
        // The caption is kept because ToggleOnScreenConsole rewrites it.
        if (o.action == &DebugLoggerDebugPage::ToggleOnScreenConsole) {
            m_consoleCaption = button->gameObject().GetComponentInChildren<engine::Text>();
        }
    }
}

// Finds or creates the viewer and console on the menu's object, or on the page itself when no menu
// is above it. Existing components are reused, so a second viewer is not added to the same host.
void DebugLoggerDebugPage::SetUpLogger() {
    ZorbelDebugMenu* menu = gameObject().GetComponentInParent<ZorbelDebugMenu>();
    engine::GameObject* host = menu != nullptr ? &menu->gameObject() : &gameObject();
    auto* logger = host->GetComponent<DebugLogger>();
    if (logger == nullptr) {
        logger = host->AddComponent<DebugLogger>();
    }
    auto* console = host->GetComponent<OnScreenDebugConsole>();
    if (console == nullptr) {
        console = host->AddComponent<OnScreenDebugConsole>();
    }
    m_logger = logger;
    m_console = console;
    console->Initialize(logger, false);
    // Marked as on and toggled at once: it ends off, with the caption that offers to switch it on.
    m_consoleEnabled = true;
    ToggleOnScreenConsole();
    // Our rects are computed from their parents on demand, so the menu's "Background" needs showing only
    // for the sake of anything that waits for a layout pass; it goes back as it was.
    engine::GameObject* background = nullptr;
    host->VisitTree(true, [&background](engine::GameObject& o) {
        if (o.name() == "Background") {
            background = &o;
        }
        return background == nullptr;
    });
    if (background != nullptr) {
        const bool was = background->activeSelf();
        background->SetActive(true);
        background->SetActive(was);
    }
    // The viewer takes the width, height and font of each area from its text, so this must follow
    // BuildLayout. The page's text comes first and the console's second.
    logger->Initialize({m_loggerText.Get(), console->Text()});
    // OnEnable may have run before m_logger was set, in which case Listen did nothing; this makes
    // up for it when the page is already active.
    Listen(gameObject().activeInHierarchy());
    UpdateLog();
}

// m_listening mirrors the subscription, so repeated calls with the same value are harmless:
// OnDestroy after OnDisable does nothing, and an enable after Config does not subscribe twice.
void DebugLoggerDebugPage::Listen(bool on) {
    DebugLogger* logger = m_logger.Get();
    if (logger == nullptr || on == m_listening) {
        return;
    }
    if (on) {
        logger->OnLoggerUpdatedEvent.Subscribe(this, &DebugLoggerDebugPage::OnLoggerUpdated);
    } else {
        logger->OnLoggerUpdatedEvent.Unsubscribe(this, &DebugLoggerDebugPage::OnLoggerUpdated);
    }
    m_listening = on;
}

// Messages logged while the page was disabled raised no flag here, so one refresh is forced.
void DebugLoggerDebugPage::OnEnable() {
    Listen(true);
    m_dirty = true;
}

void DebugLoggerDebugPage::OnDisable() {
    Listen(false);
}

void DebugLoggerDebugPage::OnDestroy() {
    Listen(false);
}

void DebugLoggerDebugPage::OnLoggerUpdated() {
    m_dirty = true;
}

void DebugLoggerDebugPage::LateUpdate() {
    if (m_dirty) {
        UpdateLog();
    }
}

void DebugLoggerDebugPage::UpdateLog() {
    // Cleared before the work, so an update that arrives during the refresh is kept for the next
    // frame.
    m_dirty = false;
    DebugLogger* logger = m_logger.Get();
    engine::Text* text = m_loggerText.Get();
    if (logger == nullptr || text == nullptr) {
        return;
    }
    // The text follows new messages while the window is at the bottom. After scrolling up the
    // shown lines stay put and just the bar changes, since the total has grown.
    if (logger->IsDisplayingBottomLogs(text)) {
        logger->DisplayLastLogs(text);
    }
    UpdateScrollbar();
}

void DebugLoggerDebugPage::UpdateScrollbar() {
    DebugLogger* logger = m_logger.Get();
    engine::Scrollbar* bar = m_scrollbar.Get();
    engine::Text* text = m_loggerText.Get();
    if (logger == nullptr || bar == nullptr || text == nullptr) {
        return;
    }
    const float size = logger->GetScrollSize(text);
    bar->SetValue(logger->GetScrollValue(text), false);
    // The handle keeps a minimum length: a share of 0.004 is raised to 0.01.
    bar->SetSize(std::max(size, 0.01f));
    // A share of exactly 1 means that nothing is hidden, so the bar is not needed. An empty area
    // counts as 1 too.
    bar->gameObject().SetActive(size != 1.0f);
}

// Moves the window by `step` lines, negative towards the oldest; the area limits the step at both
// ends. The bar is refreshed here because scrolling does not set m_dirty.
void DebugLoggerDebugPage::Scroll(int step) {
    if (DebugLogger* logger = m_logger.Get()) {
        logger->DisplayShiftedLogs(m_loggerText.Get(), step);
        UpdateScrollbar();
    }
}

void DebugLoggerDebugPage::GoToTop() {
    if (DebugLogger* logger = m_logger.Get()) {
        logger->DisplayFirstLogs(m_loggerText.Get());
        UpdateScrollbar();
    }
}

void DebugLoggerDebugPage::GoToBottom() {
    if (DebugLogger* logger = m_logger.Get()) {
        logger->DisplayLastLogs(m_loggerText.Get());
        UpdateScrollbar();
    }
}

std::filesystem::path DebugLoggerDebugPage::LogsFile() {
    return engine::Paths::DataFolder() / LOGS_FILE_NAME;
}

// Without a viewer the text is empty and an empty file is still written.
bool DebugLoggerDebugPage::SaveLogs() {
    DebugLogger* logger = m_logger.Get();
    const std::string all = logger != nullptr ? logger->GetAllLogs(m_loggerText.Get()) : std::string();
    const std::filesystem::path path = LogsFile();
    // Written beside and moved into place, so a failed write never leaves half a file behind.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << all;
        out.flush();
        // Checked after the flush, so a failed open, write or flush all end here. The enclosing
        // block closes the stream before the file is renamed.
        if (!out) {
            engine::Log::Error(fmt::format("The logs could not be saved to '{}'.", path.string()));
            return false;
        }
    }
    std::error_code ec;
    // Replaces the file of an earlier save. The error_code overload reports failure through `ec`
    // instead of throwing.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        engine::Log::Error(fmt::format("The logs could not be saved to '{}': {}", path.string(), ec.message()));
        // Reuses `ec`, so the message above has to be built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // Logged after the text was collected, so this line is not in the file just saved.
    engine::Log::Message("The logs were saved to '" + path.string() + "'.");
    return true;
}

// Flips the flag first, then brings the console and the caption into line with it; the caption
// names what the next click will do.
void DebugLoggerDebugPage::ToggleOnScreenConsole() {
    m_consoleEnabled = !m_consoleEnabled;
    if (OnScreenDebugConsole* console = m_console.Get()) {
        console->SetEnabled(m_consoleEnabled);
    }
    if (engine::Text* caption = m_consoleCaption.Get()) {
        caption->SetText(m_consoleEnabled ? DISABLE_CONSOLE : ENABLE_CONSOLE);
    }
}

} // namespace ZBDebug::DebugMenu
