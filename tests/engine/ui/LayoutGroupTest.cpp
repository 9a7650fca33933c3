/*
 * Checks where row, column and grid groups put their children and how a content fitter sizes an
 * object, against pixel rects worked out by hand or from the test font. The tests of the groups
 * alone build one 400×300 panel, add a group, set its fields and the children's layout elements,
 * then read the children through ScreenRect. No test here runs a frame itself, so they rely on
 * ScreenRect to return rects with the latest settings applied. The row and grid tests reuse one
 * panel for a table of cases, so each pass has to set whatever an earlier pass changed.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;
using engine::TextAnchor;
using ui_test::ExpectRect;

namespace {

// The panel spans x 100 to 500 and y 200 to 500, with y running upwards. Expected values that
// begin with 500 are therefore measured down from its top edge.
class UILayoutGroups : public ui_test::UITest {
protected:
    // A 400×300 panel whose bottom-left corner is at pixel (100, 200), on a one-unit-per-pixel canvas.
    GameObject* Panel() {
        GameObject* canvas = ScreenCanvas("Canvas", 0, false);
        // Anchors and pivot are all zero, so the position is the panel's bottom-left corner and
        // the size delta is its whole size.
        return Element("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
    }
    // Creates the children in the order of the sizes, which is also the order the groups place
    // them in. The sizes count only where a group leaves child sizes alone; a group that controls
    // them puts its own in their place.
    std::vector<GameObject*> Children(GameObject* parent, std::vector<glm::vec2> sizes) {
        std::vector<GameObject*> out;
        for (size_t i = 0; i < sizes.size(); ++i) {
            out.push_back(Box("Child" + std::to_string(i), parent, {0, 0}, sizes[i]));
        }
        return out;
    }
};

} // namespace

TEST_F(UILayoutGroups, HorizontalRowPlacesChildrenByPaddingSpacingAndAlignment) {
    // The paddings leave an inner area of x 110 to 480 and y 240 to 470. In the first case both
    // children hang from 470, so their bottoms differ: 470 - 50 = 420 and 470 - 80 = 390. The
    // second child starts at 110 + 100 + 5 = 215.
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool control;
        bool expand;
        // Expected (x, y, w, h) of the two children, pixels.
        glm::vec4 first;
        glm::vec4 second;
    };
    // Padding left 10, right 20, top 30, bottom 40; spacing 5; children 100×50 and 60×80.
    const Case cases[] = {
        {"upper left, own sizes", TextAnchor::UpperLeft, false, false, {110, 420, 100, 50}, {215, 390, 60, 80}},
        {"middle centre, own sizes",
         TextAnchor::MiddleCenter,
         false,
         false,
         // Content 165 wide in 370 inner: starts 10 + 205 / 2. Heights centred in 230 between the paddings.
         {110 + 102.5f, 200 + 40 + (230 - 50) / 2.0f, 100, 50},
         {110 + 102.5f + 105, 200 + 40 + (230 - 80) / 2.0f, 60, 80}},
        {"lower right, own sizes",
         TextAnchor::LowerRight,
         false,
         false,
         {100 + 400 - 20 - 165, 240, 100, 50},
         {100 + 400 - 20 - 60, 240, 60, 80}},
        // Controlled and expanded, the children have no preferred size: they share 365 equally and fill 230 tall.
        {"control and expand",
         TextAnchor::UpperLeft,
         true,
         true,
         {110, 240, 182.5f, 230},
         {110 + 182.5f + 5, 240, 182.5f, 230}},
    };
    GameObject* panel = Panel();
    auto* group = panel->AddComponent<engine::HorizontalLayoutGroup>();
    group->m_padding = {10, 20, 30, 40};
    group->m_spacing = 5;
    auto kids = Children(panel, {{100, 50}, {60, 80}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->m_childAlignment = c.alignment;
        group->m_childControlWidth = group->m_childControlHeight = c.control;
        group->m_childForceExpandWidth = group->m_childForceExpandHeight = c.expand;
        // Cases without control expect the children's own sizes. Without this reset, such a case
        // placed after a controlled one could start from sizes the group had assigned, and the
        // order of the table would matter.
        if (!c.control) {
            kids[0]->GetComponent<engine::RectTransform>()->m_sizeDelta = {100, 50};
            kids[1]->GetComponent<engine::RectTransform>()->m_sizeDelta = {60, 80};
        }
        ExpectRect(ScreenRect(kids[0]), {c.first.x, c.first.y}, {c.first.z, c.first.w});
        ExpectRect(ScreenRect(kids[1]), {c.second.x, c.second.y}, {c.second.z, c.second.w});
    }
}

TEST_F(UILayoutGroups, VerticalListUsesPreferredAndFlexibleSizes) {
    GameObject* panel = Panel();
    auto* group = panel->AddComponent<engine::VerticalLayoutGroup>();
    group->m_padding = {10, 10, 10, 10};
    group->m_spacing = 10;
    // With forced expansion off, spare height goes to the child that asks for it through a
    // flexible height, so child 1 alone takes the 140 left over.
    group->m_childForceExpandHeight = false;
    auto kids = Children(panel, {{0, 0}, {0, 0}, {0, 0}});
    auto* a = kids[0]->AddComponent<engine::LayoutElement>();
    a->m_preferredHeight = 50;
    auto* b = kids[1]->AddComponent<engine::LayoutElement>();
    b->m_preferredHeight = 30;
    b->m_flexibleHeight = 1; // takes what is left: 280 - 20 spacing - 50 - 30 - 40 = 140 more
    // Only a minimum is set, and it serves as the height wanted too: this child gets 40 rather
    // than nothing.
    auto* c = kids[2]->AddComponent<engine::LayoutElement>();
    c->m_minHeight = 40;
    ExpectRect(ScreenRect(kids[0]), {110, 500 - 10 - 50}, {380, 50});
    // Child 0 ends at 440, so child 1 has its top at 430 and, being 30 + 140 = 170 tall, its
    // bottom at 260. Child 2 then spans 210 to 250 and rests on the bottom padding, which fills
    // the column exactly.
    ExpectRect(ScreenRect(kids[1]), {110, 500 - 10 - 50 - 10 - 170}, {380, 170});
    ExpectRect(ScreenRect(kids[2]), {110, 210}, {380, 40});
    // An ignored child keeps its own rect and takes no space.
    kids[1]->GetComponent<engine::LayoutElement>()->m_ignoreLayout = true;
    kids[1]->GetComponent<engine::RectTransform>()->m_sizeDelta = {7, 7};
    // The ignored child's spacing goes with it. One gap of 10 is left below child 0, so child 2
    // moves up to span 390 to 430.
    ExpectRect(ScreenRect(kids[2]), {110, 500 - 10 - 50 - 10 - 40}, {380, 40});
}

TEST_F(UILayoutGroups, VerticalListShrinksTowardsMinimumsWhenShort) {
    GameObject* panel = Panel();
    // Padding and spacing stay at their defaults, which the expected rects show to be zero, so the
    // two children share the full 300.
    auto* group = panel->AddComponent<engine::VerticalLayoutGroup>();
    group->m_childForceExpandHeight = false;
    auto kids = Children(panel, {{0, 0}, {0, 0}});
    for (GameObject* k : kids) {
        auto* e = k->AddComponent<engine::LayoutElement>();
        e->m_minHeight = 100;
        e->m_preferredHeight = 200;
    }
    // 300 tall: halfway from the minimum total 200 to the preferred 400, so each is 150.
    ExpectRect(ScreenRect(kids[0]), {100, 350}, {400, 150});
    ExpectRect(ScreenRect(kids[1]), {100, 200}, {400, 150});
}

TEST_F(UILayoutGroups, GridFillsCellsFromTheStartCorner) {
    // The cases look at the fourth child because its cell shows both the length and the direction
    // of a run. With three columns it opens the second row; with two columns it closes it. That
    // row's bottom is 500 - 10 - 50 - 55 = 385, the 55 being one cell and one spacing.
    struct Case {
        const char* name;
        engine::GridLayoutGroup::Corner corner;
        engine::GridLayoutGroup::StartAxis axis;
        engine::GridLayoutGroup::Constraint constraint;
        int count;
        glm::vec2 fourth; // bottom-left of the fourth child's cell, pixels
    };
    using G = engine::GridLayoutGroup;
    // Cells 100×50, spacing 10×5, padding 10 all round; the panel fits 3 columns.
    const Case cases[] = {
        {"row by row from the top-left",
         G::Corner::UpperLeft,
         G::StartAxis::Horizontal,
         G::Constraint::Flexible,
         0,
         {110, 500 - 10 - 50 - 55}},
        {"two fixed columns",
         G::Corner::UpperLeft,
         G::StartAxis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {110 + 110, 500 - 10 - 50 - 55}},
        {"column by column",
         G::Corner::UpperLeft,
         G::StartAxis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         {110 + 110, 500 - 10 - 50 - 55}},
        {"from the top-right",
         G::Corner::UpperRight,
         G::StartAxis::Horizontal,
         G::Constraint::Flexible,
         0,
         {110 + 220, 500 - 10 - 50 - 55}},
    };
    GameObject* panel = Panel();
    auto* grid = panel->AddComponent<G>();
    grid->m_cellSize = {100, 50};
    grid->m_spacing = {10, 5};
    grid->m_padding = {10, 10, 10, 10};
    // The 1×1 sizes are there to be overridden: the children are expected at 100×50, so the cell
    // size has to win.
    auto kids = Children(panel, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The corner turns the filling round but does not move the block of cells, which stays
        // against the left padding. From the top-right the fourth child opens the second row in
        // the third column, at 110 + 220 = 330, and not at the panel's inner right edge.
        grid->m_startCorner = c.corner;
        grid->m_startAxis = c.axis;
        grid->m_constraint = c.constraint;
        // The flexible cases carry 0 and get 2 here, a count they must ignore: two columns would
        // put the fourth child in another column and fail the case.
        grid->m_constraintCount = c.count > 0 ? c.count : 2;
        ExpectRect(ScreenRect(kids[3]), c.fourth, {100, 50});
    }
    // Centred alignment: three 100-wide columns and two spacings (320) centred in 380.
    grid->m_startCorner = G::Corner::UpperLeft;
    grid->m_startAxis = G::StartAxis::Horizontal;
    grid->m_constraint = G::Constraint::Flexible;
    // The spare width is 380 - 320 = 60, so 30 goes on each side. Child 0 is in the leftmost
    // column only because the corner was set back from the upper right left by the last case.
    grid->m_childAlignment = TextAnchor::UpperCenter;
    ExpectRect(ScreenRect(kids[0]), {110 + 30, 500 - 10 - 50}, {100, 50});
}

TEST_F(UILayoutGroups, FitterSizesAListToItsWrappedTexts) {
    GameObject* canvas = ScreenCanvas("Canvas", 0, false);
    // Anchors and pivot are both at the canvas's top-left, so the list grows downwards and its top
    // stays at 1920 when the fitter replaces the height of 0. The width of 300 stays, since only
    // the vertical fit is set.
    GameObject* list = Element("List", canvas, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0});
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    group->m_spacing = 10;
    group->m_childForceExpandHeight = false;
    auto* fitter = list->AddComponent<engine::ContentSizeFitter>();
    fitter->m_verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    GameObject* shortLine = Box("Short", list, {0, 0}, {0, 0});
    auto* t1 = shortLine->AddComponent<engine::Text>();
    t1->m_text = "Hi";
    t1->m_fontSize = 40;
    GameObject* longLine = Box("Long", list, {0, 0}, {0, 0});
    auto* t2 = longLine->AddComponent<engine::Text>();
    t2->m_text = "a sentence that is much too long for three hundred units";
    t2->m_fontSize = 40;
    const float line = ui_test::TestFont()->LineHeight(40);
    const engine::Rect r = ScreenRect(list);
    // The number of lines comes from the text's own wrapping, so the test does not depend on where
    // this font breaks the sentence. Rounding removes the float error of the division.
    const int lines = static_cast<int>(std::lround(t2->PreferredHeightForWidth(300) / line));
    EXPECT_GE(lines, 2); // it wraps at the list's width
    // One line for "Hi", one spacing, then the wrapped lines: with three of those the list would
    // be 4 * line + 10 tall.
    EXPECT_NEAR(r.size.y, line + 10 + lines * line, 0.05f);
    EXPECT_NEAR(r.max().y, 1920.0f, 0.01f);
    // The long text is the last child, so its bottom must be the list's bottom, with no gap or
    // overlap.
    ExpectRect(ScreenRect(longLine), {0, 1920 - r.size.y}, {300, lines * line}, 0.05f);
}

TEST_F(UILayoutGroups, FitterMakesATextAsWideAsItsPreferredWidth) {
    GameObject* canvas = ScreenCanvas("Canvas", 0, false);
    GameObject* label = Box("Label", canvas, {0, 0}, {10, 10});
    auto* text = label->AddComponent<engine::Text>();
    text->m_text = "PULL OVER";
    text->m_fontSize = 50;
    auto* fitter = label->AddComponent<engine::ContentSizeFitter>();
    fitter->m_horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->m_verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    const engine::Rect r = ScreenRect(label);
    // The label starts only 10 units wide. Matching the width of the whole string, and one line of
    // height below, shows that the text was not wrapped at the old width first.
    EXPECT_NEAR(r.size.x, ui_test::TestFont()->Measure("PULL OVER", 50).width, 0.01f);
    EXPECT_NEAR(r.size.y, ui_test::TestFont()->LineHeight(50), 0.01f);
    EXPECT_NEAR(r.center().x, 540.0f, 0.01f); // grown around its centred pivot
}
