#pragma once
// Base of every debug page. A page is a copy of the page template with a page component added; Config
// fills the page from lists of element descriptions that the overridable list operations provide (or
// from elements the page creates itself) and turns each description into a copy of the matching
// template element in the page's grid. The templates are found among the page's descendants (by their
// components) and hidden afterwards; the toggle and text-block templates are optional.

#include <string>
#include <vector>

#include "debugmenu/ZorbelDebugMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GridLayoutGroup;
class ScrollRect;
} // namespace engine

namespace ZBDebug::DebugMenu {

class ZorbelDebugButton;
class ZorbelDebugGameObjectText;
class ZorbelDebugInputField;
class ZorbelDebugText;
class ZorbelDebugToggle;

class ZorbelDebugPage : public engine::Component {
public:
    static constexpr const char* TITLE_NAME = "TitleTextObject";
    static constexpr const char* FPSObject = "FPSTitle";

    // Numbered as the grid's corners and the scroll view's movement types.
    enum class GridCorner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class ScrollMovement : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ~ZorbelDebugPage() override;

    // Titles the page, finds its templates, asks for its lists, creates their elements, names the page
    // after the title and cleans up.
    virtual void Config(const std::string& title);
    // Hides the templates and clears the description lists (all but the input fields').
    virtual void CleanUp();
    virtual void AddFunctionButtonsToList() {}
    virtual void AddFunctionTogglesToList() {}
    // The base page (the menu's "Core" page) lists the framework's and the engine's versions.
    virtual void AddTextStringsToList();
    virtual void AddInputFieldsToList() {}

    // Each copies its template into the grid, applies the description and returns the new element
    // (null without that template). Copies are named for scripts: "Button <text>", "Toggle <text>",
    // "InputField <default text>" (or its place in the grid), "Text <place>", "TextBlock <place>".
    ZorbelDebugButton* CreateButton(const ZorbelDebugMenu::DebugButtonConfig& config);
    ZorbelDebugToggle* CreateToggle(const ZorbelDebugMenu::DebugToggleConfig& config);
    ZorbelDebugText* CreateTextStrings(const ZorbelDebugMenu::DebugTextConfig& config);
    ZorbelDebugGameObjectText* CreateTextGameObjectStrings(const ZorbelDebugMenu::DebugTextGameObjectConfig& config);
    ZorbelDebugInputField* CreateInputFields(const ZorbelDebugMenu::DebugInputFieldConfig& config);

    // Grid cell width and height, canvas units.
    void SetGridXPosition(float x);
    void SetGridYPosition(float y);
    // One column: the cell as wide as the page's content area.
    void SetAutomaticallyGridXSize();
    void SetElasticScrollViewType(ScrollMovement type);
    void SetElasticScrollView(float elasticity);
    void SetGridStartCornerType(GridCorner corner);
    void SetGridChildAlignmentType(engine::TextAnchor anchor);

    const std::string& title() const { return m_title; }
    engine::ScrollRect* scrollView() const;
    engine::GridLayoutGroup* grid() const;
    const std::vector<engine::Ref<ZorbelDebugToggle>>& toggleInstances() const { return m_toggleInstances; }

protected:
    engine::Ref<ZorbelDebugButton> m_debugButton;
    engine::Ref<ZorbelDebugToggle> m_debugToggle;
    engine::Ref<ZorbelDebugText> m_textObject;
    engine::Ref<ZorbelDebugGameObjectText> m_textGameObject;
    engine::Ref<ZorbelDebugInputField> m_inputField;
    engine::Ref<engine::ScrollRect> m_scrollView;
    engine::Ref<engine::GridLayoutGroup> m_grid;

    std::vector<ZorbelDebugMenu::DebugButtonConfig> m_debugButtons;
    std::vector<ZorbelDebugMenu::DebugToggleConfig> m_debugToggles;
    std::vector<ZorbelDebugMenu::DebugTextConfig> m_debugText;
    std::vector<ZorbelDebugMenu::DebugTextGameObjectConfig> m_debugTextGameObject;
    std::vector<ZorbelDebugMenu::DebugInputFieldConfig> m_inputFields;
    std::vector<engine::Ref<ZorbelDebugToggle>> m_toggleInstances;

private:
    void FindTemplates();
    // A copy of `original`'s object as the grid's last child; null without a template or a grid.
    engine::GameObject* CopyIntoGrid(const engine::Component* original);

    std::string m_title;
};

} // namespace ZBDebug::DebugMenu
