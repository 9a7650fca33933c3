/*
 * Builds a page of buttons and one input field that act on the menu button flag, the interface
 * canvases and the main camera. The button callbacks lead to the page's public methods, so a
 * direct call has the same effect as a click. Interface hiding works through canvas groups, and
 * the canvases themselves stay active. The camera actions look up the main camera at each call and
 * do nothing without one.
 */
#include "debugmenu/pages/DebugMenuDebugPage.h"

#include "debugmenu/elements/ZorbelDebugButton.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/CoreAccess.h"
#include "framework/core/Umbrella.h"
#include "framework/core/UserInterface/ScreenManager.h"

namespace ZBDebug::DebugMenu {
namespace {

ZorbelDebugMenu::DebugButtonConfig ButtonOf(std::string text, std::function<void()> action, engine::Color face,
                                            engine::Color ink) {
    ZorbelDebugMenu::DebugButtonConfig b;
    b.m_buttonDesc = std::move(text);
    b.m_callBack = std::move(action);
    b.m_buttonColor = face;
    b.m_textColor = ink;
    b.m_alignment = engine::TextAnchor::MiddleCenter;
    return b;
}

// Finds the canvas's group or adds one on first use, so callers need no null check and repeated
// toggles share one group.
engine::CanvasGroup& GroupOf(engine::Canvas& canvas) {
    auto* group = canvas.GetComponent<engine::CanvasGroup>();
    return group != nullptr ? *group : *canvas.gameObject().AddComponent<engine::CanvasGroup>();
}

void SetShown(engine::CanvasGroup& group, bool shown) {
    group.SetAlpha(shown ? 1.0f : 0.0f);
    // Invisible must also mean untouchable: a hidden button would still take the finger otherwise.
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
}

} // namespace

void DebugMenuDebugPage::AddFunctionButtonsToList() {
    const engine::Color white = engine::Color::White();
    const engine::Color black = engine::Color::Black();
    // Kept so that ToggleButtonVisible can rewrite the caption later.
    m_visibleButton = CreateButton(ButtonOf(
        "Button is visible", [this] { ToggleButtonVisible(); }, white, black));
    CreateButton(ButtonOf(
        "Toggle All UI", [] { ToggleAllUI(); }, white, black));
    CreateButton(ButtonOf(
        "Camera Back Red", [] { SetCameraBackground(engine::Color(1, 0, 0, 1)); }, black, engine::Color(1, 0, 0, 1)));
    CreateButton(ButtonOf(
        "Camera Back Green", [] { SetCameraBackground(engine::Color(0, 1, 0, 1)); }, black, engine::Color(0, 1, 0, 1)));
    CreateButton(ButtonOf(
        "Camera Back Blue", [] { SetCameraBackground(engine::Color(0, 0, 1, 1)); }, black, engine::Color(0, 0, 1, 1)));
    ZorbelDebugMenu::DebugInputFieldConfig colour;
    colour.m_defaultText = "Camera Custom Colour";
    colour.m_contentType = engine::InputField::ContentType::Standard;
    // Captures nothing, as the handler is static and needs no page.
    colour.m_onEndEdit = [](const std::string& text) { OnCustomColourEntered(text); };
    CreateInputFields(colour);
}

void DebugMenuDebugPage::ToggleButtonVisible() {
    s_buttonVisible = !s_buttonVisible;
    // The flag flips even when the page has not built its button yet.
    if (m_visibleButton != nullptr) {
        m_visibleButton->SetButtonText(s_buttonVisible ? "Button visible" : "Button invisible");
    }
}

// Works with whichever canvases can be found: the core's, the screen manager's, or both. With
// neither it returns without a change.
void DebugMenuDebugPage::ToggleAllUI() {
    ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    engine::Canvas* main = core != nullptr ? core->GetCanvas() : nullptr;
    // The core UI's canvas holds the pop-ups; the game's screens sit on the screen manager's root canvas,
    // so that one goes with it (once, if both are the same).
    engine::Canvas* screens = nullptr;
    if (engine::World* world = engine::World::Current()) {
        if (auto* manager = world->FindObjectOfType<ZBUserInterface::ScreenManager>()) {
            screens = manager->GetCanvas();
        }
    }
    // One canvas decides the direction for both; the core's is preferred.
    engine::Canvas* first = main != nullptr ? main : screens;
    if (first == nullptr) {
        return;
    }
    // Hidden when the interface is fully shown (alpha exactly 1), shown again otherwise.
    const bool show = GroupOf(*first).alpha() != 1.0f;
    // A half-faded interface with alpha 0.5 is therefore brought to 1 first, and the next call
    // hides it.
    SetShown(GroupOf(*first), show);
    // The second canvas takes the same direction instead of testing its own alpha, so two canvases
    // that were out of step end up alike.
    if (screens != nullptr && screens != first) {
        SetShown(GroupOf(*screens), show);
    }
}

bool DebugMenuDebugPage::SetCameraBackground(const engine::Color& color) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    camera->m_clearColor = glm::vec4(color.r, color.g, color.b, color.a);
    return true;
}

void DebugMenuDebugPage::OnCustomColourEntered(const std::string& text) {
    engine::Color color;
    // The parsed colour is used just on success, so a bad text leaves the camera as it was.
    if (engine::Color::ParseHtmlString(text, color)) {
        SetCameraBackground(color);
    }
}

} // namespace ZBDebug::DebugMenu
