/*
 * Boots the core scene with the debug menu in it and drives the menu as a player would, by key
 * presses, clicks and typed text. OpenAt brings up a page, ElementPath names an element on it, and
 * Tap and TypeInto scroll to that element before clicking. Frames are stepped after input so that
 * its effect can be checked on return. SetUp and TearDown reset the switches that are shared
 * beyond one world.
 */
#include "tests/debugmenu/DebugMenuBoot.h"

#include "debugmenu/pages/DebugMenuDebugPage.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Log/Debugger.h"

namespace debugmenu_test {

void DebugMenuBoot::SetUp() {
    engine::QualitySettings::Current().Reset();
    ZBCore::Debugger::EnableAllLogging();
    // Read before the base class sets up, so that it is the folder in use before this test.
    m_previousData = engine::Paths::DataFolder();
    CoreUIBoot::SetUp();
    engine::Paths::SetDataFolder(m_dir);
    Frames(2);
}

void DebugMenuBoot::TearDown() {
    // The world goes first, so nothing in it can touch the shared switches after they are put
    // back.
    CoreUIBoot::TearDown();
    ZBCore::Debugger::EnableAllLogging();
    engine::QualitySettings::Current().Reset();
    ZBDebug::DebugMenu::DebugMenuDebugPage::s_buttonVisible = true;
    ZBDebug::DebugMenu::ZorbelDebugMenu::SetButtonRequested(false);
    engine::Paths::SetDataFolder(m_previousData);
}

ZBDebug::DebugMenu::ZorbelDebugMenu* DebugMenuBoot::Menu() const {
    return ZBDebug::DebugMenu::ZorbelDebugMenu::Instance();
}

void DebugMenuBoot::PressF1() {
    engine::Input::KeyDown(engine::KeyCode::F1);
    Frames(1);
}

void DebugMenuBoot::OpenAt(int index) {
    if (!Menu()->isOpen()) {
        PressF1();
    }
    // Ends only on the wanted page or at a failed click, so index must be a page that the next
    // button reaches.
    while (Menu()->currentPage() != index) {
        if (!Click(std::string(MENU) + "/Container/NextPageButton")) {
            return;
        }
    }
    Frames(1);
}

std::string DebugMenuBoot::ElementPath(const std::string& page, const std::string& element) {
    return std::string(MENU) + "/Container/Pages/" + page + "/ScrollView/Viewport/Content/" + element;
}

void DebugMenuBoot::Reveal(const std::string& path) {
    engine::GameObject* element = Find(path);
    auto* scroll = element != nullptr ? element->GetComponentInParent<engine::ScrollRect>() : nullptr;
    auto* rect = element != nullptr ? element->GetComponent<engine::RectTransform>() : nullptr;
    if (scroll == nullptr || rect == nullptr || scroll->viewport() == nullptr) {
        return;
    }
    Frames(1); // laid out
    const engine::Canvas* canvas = engine::Canvas::RootOf(*element);
    const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    // World rectangles are scaled by the canvas, scrolling is not: centres at 400 and 100 with
    // scale 2 give 150.
    const float delta = scroll->viewport()->WorldRect().center().y - rect->WorldRect().center().y;
    scroll->Scroll({0.0f, delta / scale});
    Frames(1);
}

bool DebugMenuBoot::Tap(const std::string& path) {
    Reveal(path);
    return Click(path);
}

bool DebugMenuBoot::TypeInto(const std::string& fieldPath, const std::string& text) {
    if (!Tap(fieldPath)) {
        return false;
    }
    // Selects the old text so that the new text replaces it.
    engine::Input::KeyDown(engine::KeyCode::A, false, true);
    engine::Input::TextInput(text);
    engine::Input::KeyDown(engine::KeyCode::Return);
    Frames(1);
    return true;
}

} // namespace debugmenu_test
