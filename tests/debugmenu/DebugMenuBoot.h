#pragma once
// The real boot scene, booted as the runner boots it (see CoreUIBoot), with the debug menu in it; the data
// folder is the test's own. Helpers open the menu, find its pages and type into its fields. Every switch
// that outlives a world (the core log's systems, the quality settings, the menu's shared flags) is put
// back after each test.

#include <string>

#include "debugmenu/ZorbelDebugMenu.h"
#include "debugmenu/ZorbelDebugPage.h"
#include "tests/framework/core/UI/CoreUIBoot.h"

namespace debugmenu_test {

class DebugMenuBoot : public coreui_test::CoreUIBoot {
protected:
    static constexpr const char* MENU = "ZorbelDebugMenu";

    void SetUp() override;
    void TearDown() override;

    ZBDebug::DebugMenu::ZorbelDebugMenu* Menu() const;
    // Presses F1 and steps a frame.
    void PressF1();
    // Opens the menu (when closed) on page `index`.
    void OpenAt(int index);
    template <class T> T* Page(int index) const {
        ZBDebug::DebugMenu::ZorbelDebugMenu* menu = Menu();
        return menu != nullptr && index < static_cast<int>(menu->pages().size())
                   ? dynamic_cast<T*>(menu->pages()[static_cast<size_t>(index)].Get())
                   : nullptr;
    }
    // "ZorbelDebugMenu/Container/Pages/<page>/ScrollView/Viewport/Content/<element>".
    static std::string ElementPath(const std::string& page, const std::string& element);
    // Scrolls the page's scroll view so that the element at `path` sits in the middle of the view, as a
    // tester would before tapping it.
    void Reveal(const std::string& path);
    // Reveals and clicks.
    bool Tap(const std::string& path);
    // Clicks the field, selects what it holds, types `text` and presses Return.
    bool TypeInto(const std::string& fieldPath, const std::string& text);

    std::filesystem::path m_previousData;
};

} // namespace debugmenu_test
