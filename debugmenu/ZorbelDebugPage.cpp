/*
 * Builds a debug page in one pass: Config titles the page, finds one template per element kind
 * among its descendants, lets the virtual list operations queue descriptions, then turns each
 * description into an element. The Create methods share CopyIntoGrid, which clones a template into
 * the grid, and then hand the description to the clone's Apply. The templates must be found before
 * anything is created, and they are hidden only after the queued elements exist. The template
 * references outlive Config, so elements can still be created later. The remaining setters adjust
 * the grid and scroll view found in the same pass and do nothing when these are absent.
 */
#include "debugmenu/ZorbelDebugPage.h"

#include <algorithm>

#include "debugmenu/elements/ZorbelDebugButton.h"
#include "debugmenu/elements/ZorbelDebugGameObjectText.h"
#include "debugmenu/elements/ZorbelDebugInputField.h"
#include "debugmenu/elements/ZorbelDebugText.h"
#include "debugmenu/elements/ZorbelDebugToggle.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/AppVersion.h"

namespace ZBDebug::DebugMenu {

// Defined here because the header only forward-declares the element, grid and scroll types, while
// this file includes the full definitions of the elements, the grid and the scroll view that the
// reference members name.
ZorbelDebugPage::~ZorbelDebugPage() = default;

// The order of the steps fixes the order in the grid: anything an override creates directly while
// the lists are being filled comes first, then buttons, toggles, input fields, text blocks and
// text lines. An override that replaces this method has to keep the templates ahead of the lists
// and CleanUp at the end.
void ZorbelDebugPage::Config(const std::string& title) {
    m_title = title;
    // 1. The title, on every direct child so named.
    engine::Transform& t = transform();
    // Looks at direct children only, so a title object nested deeper is not changed. The loop does
    // not stop at the first match, and a matching child without a Text is passed over.
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        if (child.name() == TITLE_NAME) {
            if (auto* text = child.GetComponent<engine::Text>()) {
                text->SetText(title);
            }
        }
    }
    // 2-3. The templates, then the lists.
    FindTemplates();
    // These four calls are virtual and run with the templates already found, so an override may
    // either queue descriptions or call the Create methods itself.
    AddFunctionButtonsToList();
    AddFunctionTogglesToList();
    AddInputFieldsToList();
    AddTextStringsToList();
    // 4. The elements, kind by kind.
    for (const auto& config : m_debugButtons) {
        CreateButton(config);
    }
    // Toggles and text blocks are skipped as a whole when their template is absent. The other
    // kinds have no such check and rely on CopyIntoGrid returning null for each description.
    if (m_debugToggle) {
        for (const auto& config : m_debugToggles) {
            CreateToggle(config);
        }
    }
    for (const auto& config : m_inputFields) {
        CreateInputFields(config);
    }
    if (m_textGameObject) {
        for (const auto& config : m_debugTextGameObject) {
            CreateTextGameObjectStrings(config);
        }
    }
    for (const auto& config : m_debugText) {
        CreateTextStrings(config);
    }
    // 5.
    gameObject().SetName(title);
    // Has to follow the creation loops, since it empties the lists they read.
    CleanUp();
}

// An override replaces these two lines unless it calls this base version as well.
void ZorbelDebugPage::AddTextStringsToList() {
    ZorbelDebugMenu::DebugTextConfig line;
    line.m_color = engine::Color::Black();
    line.m_fontSize = 14;
    line.m_alignment = engine::TextAnchor::MiddleCenter;
    line.m_textString = std::string("Version:") + ZBCore::ApplicationVersion();
    // The list stores a copy, so the same object can be reused: the second line changes only the
    // string and keeps the black colour, size 14 and centred alignment.
    m_debugText.push_back(line);
    line.m_textString = std::string("Editor Version: ") + engine::Application::version();
    m_debugText.push_back(line);
}

engine::ScrollRect* ZorbelDebugPage::scrollView() const {
    return m_scrollView.Get();
}

engine::GridLayoutGroup* ZorbelDebugPage::grid() const {
    return m_grid.Get();
}

// Each search yields a single component per kind. It has to run while the templates are the only
// elements of their kind on the page, because a copy made earlier could be found in place of the
// template.
void ZorbelDebugPage::FindTemplates() {
    engine::GameObject& self = gameObject();
    m_debugButton = self.GetComponentInChildren<ZorbelDebugButton>(true);
    m_debugToggle = self.GetComponentInChildren<ZorbelDebugToggle>(true);
    m_textObject = self.GetComponentInChildren<ZorbelDebugText>(true);
    m_textGameObject = self.GetComponentInChildren<ZorbelDebugGameObjectText>(true);
    m_inputField = self.GetComponentInChildren<ZorbelDebugInputField>(true);
    m_scrollView = self.GetComponentInChildren<engine::ScrollRect>(true);
    m_grid = self.GetComponentInChildren<engine::GridLayoutGroup>(true);
}

// Each reference is checked on its own, so a page lacking some kinds of template still hides the
// others. The references are kept, which is why the Create methods go on working afterwards.
void ZorbelDebugPage::CleanUp() {
    if (ZorbelDebugButton* b = m_debugButton.Get()) {
        b->gameObject().SetActive(false);
    }
    if (ZorbelDebugToggle* toggle = m_debugToggle.Get()) {
        toggle->gameObject().SetActive(false);
    }
    if (ZorbelDebugText* text = m_textObject.Get()) {
        text->gameObject().SetActive(false);
    }
    if (ZorbelDebugGameObjectText* block = m_textGameObject.Get()) {
        block->gameObject().SetActive(false);
    }
    if (ZorbelDebugInputField* field = m_inputField.Get()) {
        field->gameObject().SetActive(false);
    }
    // The elements took over their descriptions in Apply, so these lists have done their work. The
    // toggle instances are left alone because they refer to live elements, not to descriptions.
    m_debugText.clear();
    m_debugButtons.clear();
    m_debugTextGameObject.clear();
    m_debugToggles.clear();
}

// Every Create method goes through here, so a change to parenting, activation or order affects all
// element kinds at once.
engine::GameObject* ZorbelDebugPage::CopyIntoGrid(const engine::Component* original) {
    engine::GridLayoutGroup* grid = m_grid.Get();
    engine::World* world = engine::World::Current();
    // One check covers a missing template, a missing grid and the absence of a current world;
    // callers pass the null on to their own caller.
    if (original == nullptr || grid == nullptr || world == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = world->Instantiate(original->gameObject(), &grid->transform(), false);
    // After CleanUp the template is inactive, so a copy made from then on needs to be switched on
    // explicitly to be seen.
    copy->SetActive(true);
    // Keeps the elements in order of creation, and makes the sibling index used in some names the
    // place at the end of the grid.
    copy->transform().SetAsLastSibling();
    return copy;
}

ZorbelDebugButton* ZorbelDebugPage::CreateButton(const ZorbelDebugMenu::DebugButtonConfig& config) {
    engine::GameObject* copy = CopyIntoGrid(m_debugButton.Get());
    auto* element = copy != nullptr ? copy->GetComponent<ZorbelDebugButton>() : nullptr;
    if (element != nullptr) {
        copy->SetName("Button " + config.m_buttonDesc);
        element->Apply(config);
    }
    return element;
}

ZorbelDebugToggle* ZorbelDebugPage::CreateToggle(const ZorbelDebugMenu::DebugToggleConfig& config) {
    engine::GameObject* copy = CopyIntoGrid(m_debugToggle.Get());
    auto* element = copy != nullptr ? copy->GetComponent<ZorbelDebugToggle>() : nullptr;
    if (element != nullptr) {
        copy->SetName("Toggle " + config.m_toggleDesc);
        element->Apply(config);
        // Only toggles are remembered, in order of creation, so that toggleInstances can offer
        // them after Config has finished.
        m_toggleInstances.push_back(element);
    }
    return element;
}

ZorbelDebugText* ZorbelDebugPage::CreateTextStrings(const ZorbelDebugMenu::DebugTextConfig& config) {
    engine::GameObject* copy = CopyIntoGrid(m_textObject.Get());
    auto* element = copy != nullptr ? copy->GetComponent<ZorbelDebugText>() : nullptr;
    if (element != nullptr) {
        // Read after CopyIntoGrid has moved the copy to the end. The number is not updated if
        // siblings are reordered or removed later.
        copy->SetName("Text " + std::to_string(copy->transform().GetSiblingIndex()));
        element->Apply(config);
    }
    return element;
}

ZorbelDebugGameObjectText*
ZorbelDebugPage::CreateTextGameObjectStrings(const ZorbelDebugMenu::DebugTextGameObjectConfig& config) {
    engine::GameObject* copy = CopyIntoGrid(m_textGameObject.Get());
    auto* element = copy != nullptr ? copy->GetComponent<ZorbelDebugGameObjectText>() : nullptr;
    if (element != nullptr) {
        copy->SetName("TextBlock " + std::to_string(copy->transform().GetSiblingIndex()));
        element->Apply(config);
    }
    return element;
}

ZorbelDebugInputField* ZorbelDebugPage::CreateInputFields(const ZorbelDebugMenu::DebugInputFieldConfig& config) {
    engine::GameObject* copy = CopyIntoGrid(m_inputField.Get());
    auto* element = copy != nullptr ? copy->GetComponent<ZorbelDebugInputField>() : nullptr;
    if (element != nullptr) {
        // Named for scripts and tests: by its default text, or by its place in the grid.
        copy->SetName("InputField " + (config.m_defaultText.empty()
                                           ? std::to_string(copy->transform().GetSiblingIndex())
                                           : config.m_defaultText));
        element->Apply(config);
    }
    return element;
}

// Despite the name this changes the cell's width, not a position; SetGridYPosition does the same
// for the height.
void ZorbelDebugPage::SetGridXPosition(float x) {
    if (engine::GridLayoutGroup* grid = m_grid.Get()) {
        grid->m_cellSize.x = x;
    }
}

void ZorbelDebugPage::SetGridYPosition(float y) {
    if (engine::GridLayoutGroup* grid = m_grid.Get()) {
        grid->m_cellSize.y = y;
    }
}

void ZorbelDebugPage::SetAutomaticallyGridXSize() {
    engine::GridLayoutGroup* grid = m_grid.Get();
    if (grid == nullptr) {
        return;
    }
    // The grid's own rect, less its padding: what one cell may span.
    float width = 0.0f;
    if (const auto* rt = grid->GetComponent<engine::RectTransform>()) {
        width = rt->rect().size.x;
    }
    // A grid without a RectTransform, or one whose width is still zero, falls back to the width of
    // the page's own rect.
    if (width <= 0.0f) {
        if (const auto* rt = GetComponent<engine::RectTransform>()) {
            width = rt->rect().size.x;
        }
    }
    // With a width of 400 and paddings of 10 and 10 the cell becomes 380 wide. With no width at
    // all the sum would be -20, and the lower limit makes it 1, so the cell width never drops to
    // zero or below.
    grid->m_cellSize.x = std::max(1.0f, width - grid->m_padding.left - grid->m_padding.right);
}

void ZorbelDebugPage::SetElasticScrollViewType(ScrollMovement type) {
    if (engine::ScrollRect* scroll = m_scrollView.Get()) {
        // Converted by number, not by name, so the values of ScrollMovement must stay equal to
        // those of the engine's enum; reordering either one would silently select another mode.
        scroll->SetMovementType(static_cast<engine::ScrollRect::MovementType>(type));
    }
}

void ZorbelDebugPage::SetElasticScrollView(float elasticity) {
    if (engine::ScrollRect* scroll = m_scrollView.Get()) {
        scroll->SetElasticity(elasticity);
    }
}

void ZorbelDebugPage::SetGridStartCornerType(GridCorner corner) {
    if (engine::GridLayoutGroup* grid = m_grid.Get()) {
        // The same conversion by number as for the scroll movement: GridCorner has to keep the
        // engine's numbering.
        grid->m_startCorner = static_cast<engine::GridLayoutGroup::Corner>(corner);
    }
}

void ZorbelDebugPage::SetGridChildAlignmentType(engine::TextAnchor anchor) {
    if (engine::GridLayoutGroup* grid = m_grid.Get()) {
        grid->m_childAlignment = anchor;
    }
}

} // namespace ZBDebug::DebugMenu
