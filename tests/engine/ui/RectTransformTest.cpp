/*
 * Checks how anchors, pivot, position and size delta become a rect, how the canvas scales with the
 * shape of the screen, and how a rect transform and the plain transform beneath it stay in step.
 * Tests build elements on a canvas, change them or the screen, run a frame where the change needs
 * one, and read the result in pixels, own units or world corners. A local position is measured
 * from the parent's pivot and an anchored position from the anchors, so the two differ by an
 * offset that changes with the parent's size.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using ui_test::ExpectRect;

namespace {

// The size is the span of the anchors plus sizeDelta, and position moves the pivot away from its
// place within that span. For "top bar" the span is 400 wide and 0 tall, so the size is 360×30.
// The pivot, top centre, sits at (540, 1060 - 10), which puts the bottom-left at (360, 1020).
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 position;
    glm::vec2 sizeDelta;
    glm::vec2 expectedMin; // pixels; the panel spans (340, 860)-(740, 1060)
    glm::vec2 expectedSize;
};

class UIRectTransform : public ui_test::UITest {};

} // namespace

TEST_F(UIRectTransform, AnchorsPivotsAndStretchPlaceTheRect) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {350, 880}, {50, 30}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 30}, {680, 1010}, {50, 30}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {340, 860}, {400, 200}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {350, 880}, {380, 160}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 30}, {360, 1020}, {360, 30}},
        {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {540, 910}, {100, 50}},
        {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {5, 0}, {0, 0}, {545, 860}, {200, 200}},
    };
    GameObject* canvas = ScreenCanvas("Canvas", 0, false); // one unit per pixel on a 1080×1920 screen
    GameObject* panel = Box("Panel", canvas, {0, 0}, {400, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* child = Element(c.name, panel, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ExpectRect(ScreenRect(child), c.expectedMin, c.expectedSize);
        // The element's own rect is measured from its pivot, wherever it stands in the parent.
        // With the pivot at the top-right, a 50×30 rect starts at (-50, -30).
        const Rect own = child->GetComponent<RectTransform>()->rect();
        ExpectRect(own, -c.pivot * c.expectedSize, c.expectedSize);
        // Removes the child before the next case, so that each one is laid out in an otherwise
        // empty panel.
        world().Destroy(child);
        Frame();
    }
}

TEST_F(UIRectTransform, ScalerFitsThePortraitReferenceOnEveryScreenShape) {
    // The scale is the smaller of width / 1080 and height / 1920. At 1920×1080 that is 0.5625, so
    // the canvas is 1080 * 0.5625 = 607.5 pixels wide and (1920 - 607.5) / 2 = 656.25 is left on
    // each side. On a taller screen the width decides and the canvas gains height instead: 1600 /
    // (720 / 1080) = 2400 units.
    struct Case {
        const char* name;
        int width;
        int height;
        float scale;
        glm::vec2 size;
        glm::vec2 origin;
    };
    const Case cases[] = {
        {"reference", 1080, 1920, 1.0f, {1080, 1920}, {0, 0}},
        {"half-size portrait", 540, 960, 0.5f, {1080, 1920}, {0, 0}},
        {"wide: centred play area", 1920, 1080, 0.5625f, {1080, 1920}, {656.25f, 0}},
        {"square", 1000, 1000, 1000.0f / 1920.0f, {1080, 1920}, {(1000 - 1080 * 1000.0f / 1920.0f) / 2, 0}},
        {"tall: width fits, canvas grows", 1080, 2400, 1.0f, {1080, 2400}, {0, 0}},
        {"tall and small", 720, 1600, 720.0f / 1080.0f, {1080, 2400}, {0, 0}},
    };
    GameObject* canvasObject = ScreenCanvas();
    GameObject* full = Element("Full", canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas takes up a new screen size during a frame, so the size is set first and the
        // canvas read only after Frame.
        engine::Input::SetScreenSize(c.width, c.height);
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
        ExpectRect(canvas->pixelRect(), c.origin, c.size * c.scale);
        // A full-stretch element covers exactly the play area.
        ExpectRect(ScreenRect(full), c.origin, c.size * c.scale);
        // The canvas root's rect is the canvas size in its own units.
        ExpectRect(canvasObject->GetComponent<RectTransform>()->rect(), -c.size * 0.5f, c.size);
    }
}

TEST_F(UIRectTransform, TopAnchoredElementFollowsTheCanvasWhenTheScreenGrows) {
    GameObject* canvas = ScreenCanvas();
    GameObject* bar = Element("TopBar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 100});
    Frame();
    ExpectRect(ScreenRect(bar), {0, 1920 - 140}, {1080, 100});
    engine::Input::SetScreenSize(1080, 2400);
    Frame();
    ExpectRect(ScreenRect(bar), {0, 2400 - 140}, {1080, 100});
    // The Transform was rewritten from the anchored position, which did not change.
    EXPECT_EQ(bar->GetComponent<RectTransform>()->m_anchoredPosition, glm::vec2(0, -40));
    // Local y is measured from the canvas's centre: half of 2400, less 40. Before the screen grew
    // it was 960 - 40 = 920, so this value had to change for the anchored one to stay the same.
    EXPECT_NEAR(bar->transform().localPosition().y, 1200.0f - 40.0f, 0.01f);
}

TEST_F(UIRectTransform, DirectTransformWritesBecomeTheAnchoredPosition) {
    GameObject* canvas = ScreenCanvas("Canvas", 0, false);
    GameObject* panel = Box("Panel", canvas, {0, 0}, {400, 200});
    GameObject* child = Element("Child", panel, {0, 1}, {0, 1}, {0.5f, 0.5f}, {10, -10}, {20, 20});
    Frame();
    // Anchor at the panel's top-left: (-200, 100) from the panel's pivot.
    EXPECT_NEAR(child->transform().localPosition().x, -190.0f, 1e-4f);
    EXPECT_NEAR(child->transform().localPosition().y, 90.0f, 1e-4f);
    child->transform().SetLocalPosition({-150.0f, 50.0f, 0.0f}); // what an animation or follower does
    // This frame turns the direct write into an anchored position by taking off the anchor's
    // offset: (-150, 50) - (-200, 100) = (50, -50). Without that step the layout would put the
    // child back at its old place.
    Frame();
    auto* rt = child->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->m_anchoredPosition.x, 50.0f, 1e-4f);
    EXPECT_NEAR(rt->m_anchoredPosition.y, -50.0f, 1e-4f);
    // The panel's top-left is pixel (340, 1060). The child's centre is 50 in and 50 down from it,
    // and half its size, 10, leads to its bottom-left.
    ExpectRect(ScreenRect(child), {340 + 50 - 10, 1060 - 50 - 10}, {20, 20});
    // And SetAnchoredPosition wins over the earlier direct write at once.
    rt->SetAnchoredPosition({0, 0});
    // Read before any frame has run, so the setter itself must write the transform. The frame
    // after it must not take the older direct write for a new one and undo this.
    EXPECT_NEAR(child->transform().localPosition().x, -200.0f, 1e-4f);
    Frame();
    EXPECT_EQ(rt->m_anchoredPosition, glm::vec2(0, 0));
}

TEST_F(UIRectTransform, WorldCornersFollowTheCanvasTransformRotationAndScale) {
    GameObject* canvas = GameObject::Create("Laptop");
    auto* rt = canvas->AddComponent<RectTransform>();
    rt->m_sizeDelta = {400, 300};
    canvas->AddComponent<engine::Canvas>()->m_renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->transform().SetLocalPosition({1, 2, 3});
    canvas->transform().SetLocalScale(glm::vec3(0.01f));
    // At a scale of 0.01 the card is 2×1 world units, centred on the canvas at (1, 2, 3). Its
    // corners therefore run from (0, 1.5) to (2, 2.5).
    GameObject* card = Box("Card", canvas, {0, 0}, {200, 100});
    Frame();
    glm::vec3 c[4];
    card->GetComponent<RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-5f); // bottom-left
    EXPECT_NEAR(c[0].y, 1.5f, 1e-5f);
    EXPECT_NEAR(c[2].x, 2.0f, 1e-5f); // top-right
    EXPECT_NEAR(c[2].y, 2.5f, 1e-5f);
    EXPECT_NEAR(c[1].z, 3.0f, 1e-5f);
    card->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Read again with no frame in between, so the corners have to come from the transform as it is
    // now. The turned corner (50, -100), scaled by 0.01 and moved by (1, 2), is (1.5, 1).
    card->GetComponent<RectTransform>()->GetWorldCorners(c);
    // (-100, -50) turned a quarter anticlockwise is (50, -100).
    EXPECT_NEAR(c[0].x, 1.5f, 1e-5f);
    EXPECT_NEAR(c[0].y, 1.0f, 1e-5f);
}

TEST_F(UIRectTransform, ScreenCanvasCornersArePixels) {
    GameObject* canvas = ScreenCanvas();
    // Half the reference size, so one unit is half a pixel: position (100, 200) becomes (50, 100)
    // and size 300×100 becomes 150×50.
    engine::Input::SetScreenSize(540, 960);
    GameObject* button = Element("Button", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 100});
    Frame();
    const Rect r = button->GetComponent<RectTransform>()->WorldRect();
    ExpectRect(r, {50, 100}, {150, 50});
}
