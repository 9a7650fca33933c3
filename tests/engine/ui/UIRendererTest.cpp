/*
 * Checks what UIRenderer::Build() puts into a draw list for a given tree of canvases and elements.
 * The tests set up components, build, and mostly read the commands by index, since their order in
 * the list is the order of drawing. Screen canvases land in the ui list in pixels, with canvas
 * scale and group alpha already applied, while a world-space canvas gets a command list of its own
 * with a model matrix. The last two tests cover sprite pictures, which go from a PNG file through
 * the shared SpriteTextures cache to a texture id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "engine/content/Assets.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteTextures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;
using engine::UICommand;
using engine::UIImageCmd;
using engine::UIPopClipCmd;
using engine::UIPushClipCmd;
using engine::UIRoundedRectCmd;
using engine::UITextCmd;

namespace {

class UIRendering : public ui_test::UITest {
protected:
    // Returns a fresh list, so a test can change the tree and build again. With no renderer
    // passed, nothing can be uploaded and image commands carry texture 0.
    engine::DrawList Build(int w = 1080, int h = 1920, engine::IRenderer* textures = nullptr) {
        engine::DrawList list;
        engine::UIRenderer::Build(world(), list, w, h, textures);
        return list;
    }
    engine::Image* ImageBox(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        return Box(name, parent, pos, size)->AddComponent<engine::Image>();
    }
};

template <class T> int Count(const std::vector<UICommand>& commands) {
    int n = 0;
    for (const auto& c : commands) {
        n += std::holds_alternative<T>(c) ? 1 : 0;
    }
    return n;
}

} // namespace

TEST_F(UIRendering, CanvasesDrawInSortingOrderAndChildrenInSiblingOrder) {
    // The canvas with the higher order is created first, so a list in creation order would fail.
    GameObject* top = ScreenCanvas("Popups", 10);
    GameObject* base = ScreenCanvas("Screens", 0);
    auto* popup = ImageBox("Popup", top, {0, 0}, {100, 100});
    popup->m_color = engine::Color(0, 0, 1, 1);
    auto* back = ImageBox("Back", base, {0, 0}, {500, 500});
    back->m_color = engine::Color(1, 0, 0, 1);
    auto* front = ImageBox("Front", base, {0, 0}, {200, 200});
    front->m_color = engine::Color(0, 1, 0, 1);
    const auto list = Build();
    ASSERT_EQ(list.ui.size(), 3u);
    EXPECT_EQ(std::get<UIRoundedRectCmd>(list.ui[0]).fillColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(std::get<UIRoundedRectCmd>(list.ui[1]).fillColor, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(std::get<UIRoundedRectCmd>(list.ui[2]).fillColor, glm::vec4(0, 0, 1, 1));
    // Sibling order is draw order: moving Back last draws it over Front.
    back->transform().SetAsLastSibling();
    const auto again = Build();
    EXPECT_EQ(std::get<UIRoundedRectCmd>(again.ui[1]).fillColor, glm::vec4(1, 0, 0, 1));
    // Inactive objects and disabled canvases draw nothing.
    front->gameObject().SetActive(false);
    top->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(Build().ui.size(), 1u);
}

TEST_F(UIRendering, ShapesScaleToPixelsWithTheCanvas) {
    GameObject* canvas = ScreenCanvas();
    auto* image = ImageBox("Button", canvas, {0, -600}, {600, 160});
    image->m_cornerRadius = 40;
    image->m_outlineWidth = 6;
    image->m_outlineColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
    const auto list = Build(540, 960);
    ASSERT_EQ(list.ui.size(), 1u);
    const auto& rr = std::get<UIRoundedRectCmd>(list.ui[0]);
    // The screen is half the canvas's 1080 by 1920 units, so lengths are halved. The centre is
    // (270, 480); the offset of -600 becomes -300, and half of the 300 by 80 size comes off to
    // reach the bottom-left corner, (120, 140).
    EXPECT_EQ(rr.rect.position, glm::vec2(270 - 150, 480 - 300 - 40));
    EXPECT_EQ(rr.rect.size, glm::vec2(300, 80));
    EXPECT_FLOAT_EQ(rr.cornerRadius, 20);
    EXPECT_FLOAT_EQ(rr.outlineWidth, 3);
    EXPECT_EQ(rr.outlineColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(rr.fill.method, engine::UIFillMethod::None);
}

TEST_F(UIRendering, AHigherSortingLayerDrawsOverAHigherOrder) {
    GameObject* overlay = ScreenCanvas("Overlay", 0);
    // The layer is compared before the order: layer 1 with order 0 must beat the default layer
    // with order 500. The overlay is also created first, so creation order cannot produce the
    // expected result.
    overlay->GetComponent<engine::Canvas>()->m_sortingLayerValue = 1;
    GameObject* popups = ScreenCanvas("Popups", 500);
    ImageBox("OnOverlay", overlay, {0, 0}, {100, 100})->m_color = engine::Color(0, 0, 1, 1);
    ImageBox("OnPopups", popups, {0, 0}, {100, 100})->m_color = engine::Color(1, 0, 0, 1);
    const auto list = Build();
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_EQ(std::get<UIRoundedRectCmd>(list.ui[0]).fillColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(std::get<UIRoundedRectCmd>(list.ui[1]).fillColor, glm::vec4(0, 0, 1, 1));
}

TEST_F(UIRendering, NestedGroupAlphaMultipliesIntoEveryCommand) {
    GameObject* canvas = ScreenCanvas();
    GameObject* outer = Box("Outer", canvas, {0, 0}, {800, 800});
    outer->AddComponent<engine::CanvasGroup>()->m_alpha = 0.5f;
    GameObject* inner = Box("Inner", outer, {0, 0}, {400, 400});
    inner->AddComponent<engine::CanvasGroup>()->m_alpha = 0.5f;
    auto* image = ImageBox("Image", inner, {0, 0}, {100, 100});
    image->m_color = engine::Color(1, 1, 1, 0.8f);
    image->m_outlineWidth = 2;
    auto* text = Box("Text", inner, {0, 0}, {400, 100})->AddComponent<engine::Text>();
    text->m_text = "Hi <color=#FF000080>there</color>";
    const auto list = Build();
    ASSERT_EQ(list.ui.size(), 3u);
    // The groups give 0.5 * 0.5 = 0.25, which multiplies the alpha of the colour itself: the fill
    // ends at 0.8 * 0.25 = 0.2, the opaque outline at 0.25.
    EXPECT_NEAR(std::get<UIRoundedRectCmd>(list.ui[0]).fillColor.a, 0.2f, 1e-6f);
    EXPECT_NEAR(std::get<UIRoundedRectCmd>(list.ui[0]).outlineColor.a, 0.25f, 1e-6f);
    EXPECT_NEAR(std::get<UITextCmd>(list.ui[1]).color.a, 0.25f, 1e-6f);
    // The colour tag splits the text into two commands, "Hi " and "there". The tag's alpha of 80
    // hex is 128 of 255, so the second ends at about 0.1255.
    EXPECT_EQ(std::get<UITextCmd>(list.ui[2]).text, "there");
    EXPECT_NEAR(std::get<UITextCmd>(list.ui[2]).color.r, 1.0f, 1e-6f);
    EXPECT_NEAR(std::get<UITextCmd>(list.ui[2]).color.a, 0.25f * 128.0f / 255.0f, 1e-6f);
    // A group faded out completely draws nothing at all.
    outer->GetComponent<engine::CanvasGroup>()->m_alpha = 0;
    EXPECT_TRUE(Build().ui.empty());
}

TEST_F(UIRendering, FilledImagesCarryMethodAmountOriginAndDirection) {
    struct Case {
        engine::Image::FillMethod method;
        int origin;
        bool clockwise;
        engine::UIFillMethod drawMethod;
        engine::UIFillOrigin drawOrigin;
    };
    using M = engine::Image::FillMethod;
    using D = engine::UIFillMethod;
    using O = engine::UIFillOrigin;
    // The integer origin is read according to the method: 1 is the right edge for Horizontal but
    // the top for Vertical, and for Radial360 the values 0 to 3 run bottom, right, top, left.
    const Case cases[] = {
        {M::Horizontal, 0, true, D::Horizontal, O::Left},  {M::Horizontal, 1, true, D::Horizontal, O::Right},
        {M::Vertical, 0, true, D::Vertical, O::Bottom},    {M::Vertical, 1, true, D::Vertical, O::Top},
        {M::Radial360, 0, false, D::Radial360, O::Bottom}, {M::Radial360, 2, true, D::Radial360, O::Top},
        {M::Radial360, 3, true, D::Radial360, O::Left},    {M::Radial360, 1, false, D::Radial360, O::Right},
    };
    GameObject* canvas = ScreenCanvas();
    auto* ring = ImageBox("ScanRing", canvas, {0, 0}, {200, 200});
    ring->m_type = engine::Image::Type::Filled;
    ring->SetFillAmount(0.35f);
    for (const auto& c : cases) {
        ring->m_fillMethod = c.method;
        ring->m_fillOrigin = c.origin;
        ring->m_fillClockwise = c.clockwise;
        const auto list = Build();
        ASSERT_EQ(list.ui.size(), 1u);
        const auto& fill = std::get<UIRoundedRectCmd>(list.ui[0]).fill;
        EXPECT_EQ(fill.method, c.drawMethod);
        EXPECT_EQ(fill.origin, c.drawOrigin);
        EXPECT_FLOAT_EQ(fill.amount, 0.35f);
        EXPECT_EQ(fill.clockwise, c.clockwise);
    }
    // An amount past the end reads back as 1, a full image.
    ring->SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
}

TEST_F(UIRendering, TextIsAlignedInItsRectAndTruncatedToItsHeight) {
    const engine::FontAtlas& font = *ui_test::TestFont();
    GameObject* canvas = ScreenCanvas("Canvas", 0, false);
    // Rect (340, 860)-(740, 1060).
    auto* text = Box("Label", canvas, {0, 0}, {400, 200})->AddComponent<engine::Text>();
    text->m_fontSize = 40;
    text->m_text = "Go";
    struct Case {
        engine::TextAnchor anchor;
        glm::vec2 pen;
    };
    const float w = font.Measure("Go", 40).width;
    const float lh = font.LineHeight(40);
    const float asc = font.Ascent(40);
    // The pen is the left end of the baseline, with y growing upwards. For the top anchor it sits
    // one ascent below 1060; for the middle the free height of 200 - lh is first split in two; for
    // the bottom the line's lower edge rests on 860, so the baseline is lh - asc above it.
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, {340, 1060 - asc}},
        {engine::TextAnchor::MiddleCenter, {540 - w / 2, 1060 - (200 - lh) / 2 - asc}},
        {engine::TextAnchor::LowerRight, {740 - w, 860 + lh - asc}},
    };
    for (const auto& c : cases) {
        text->m_alignment = c.anchor;
        const auto list = Build();
        ASSERT_EQ(list.ui.size(), 1u);
        const auto& cmd = std::get<UITextCmd>(list.ui[0]);
        EXPECT_NEAR(cmd.position.x, c.pen.x, 1e-3f);
        EXPECT_NEAR(cmd.position.y, c.pen.y, 1e-3f);
        EXPECT_FLOAT_EQ(cmd.fontSize, 40);
    }
    // Five lines in a rect that holds four: the fifth is dropped unless the text may overflow.
    text->m_alignment = engine::TextAnchor::UpperLeft;
    // Four lines share a height of 200, so each may take 50; dividing by the line height at size 1
    // gives the font size for that. The 0.01 taken off keeps rounding from costing the fourth
    // line, while a fifth would end near 250.
    text->m_fontSize = 200.0f / 4.0f / font.LineHeight(1.0f) - 0.01f;
    text->m_text = "1\n2\n3\n4\n5";
    EXPECT_EQ(Count<UITextCmd>(Build().ui), 4);
    text->m_verticalOverflow = engine::Text::VerticalOverflow::Overflow;
    EXPECT_EQ(Count<UITextCmd>(Build().ui), 5);
    // Bold pieces are drawn bold.
    text->m_text = "a <b>b</b>";
    const auto list = Build();
    EXPECT_FALSE(std::get<UITextCmd>(list.ui[0]).bold);
    EXPECT_TRUE(std::get<UITextCmd>(list.ui[1]).bold);
}

TEST_F(UIRendering, ScrollViewportPushesAClipAroundItsChildren) {
    GameObject* canvas = ScreenCanvas("Canvas", 0, false);
    auto* view = ImageBox("View", canvas, {0, 0}, {400, 300});
    // The ScrollRect sits on the object that also has the background image. That image is drawn
    // before the clip is pushed, so the clip applies to the children and not to the viewport's own
    // picture.
    auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    // Content spans the viewport's width and hangs from its top edge, 600 high in a window of 300.
    // It has no image, so it adds no command.
    GameObject* content = Element("Content", &view->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
    scroll->m_content = content->GetComponent<engine::RectTransform>();
    ImageBox("Row", content, {0, 0}, {400, 100});
    ImageBox("After", canvas, {0, 0}, {10, 10});
    const auto list = Build();
    ASSERT_EQ(list.ui.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<UIRoundedRectCmd>(list.ui[0]));
    const auto& clip = std::get<UIPushClipCmd>(list.ui[1]);
    // The screen centre (540, 960) less half of 400 by 300.
    EXPECT_EQ(clip.rect.position, glm::vec2(340, 810));
    EXPECT_EQ(clip.rect.size, glm::vec2(400, 300));
    EXPECT_TRUE(std::holds_alternative<UIRoundedRectCmd>(list.ui[2]));
    EXPECT_TRUE(std::holds_alternative<UIPopClipCmd>(list.ui[3]));
    EXPECT_TRUE(std::holds_alternative<UIRoundedRectCmd>(list.ui[4])); // after the viewport: unclipped
}

TEST_F(UIRendering, WorldCanvasDrawsInItsOwnUnitsThroughItsTransform) {
    GameObject* canvas = GameObject::Create("SpeedReadout");
    canvas->AddComponent<engine::RectTransform>()->m_sizeDelta = {200, 100};
    canvas->AddComponent<engine::Canvas>()->m_renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->transform().SetLocalPosition({3, 2, 1});
    canvas->transform().SetLocalScale(glm::vec3(0.01f));
    auto* text = Element("Speed", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<engine::Text>();
    text->m_text = "62";
    text->m_fontSize = 60;
    ScreenCanvas("Hud");
    const auto list = Build();
    // Hud has no elements, so anything in the screen list would be the world canvas's text in the
    // wrong place.
    EXPECT_TRUE(list.ui.empty());
    ASSERT_EQ(list.canvases.size(), 1u);
    const auto& wc = list.canvases[0];
    // glm matrices are indexed by column first: column 3 holds the translation, and [0][0] is the
    // x scale.
    EXPECT_NEAR(wc.model[3][0], 3.0f, 1e-6f);
    EXPECT_NEAR(wc.model[0][0], 0.01f, 1e-6f);
    ASSERT_EQ(wc.commands.size(), 1u);
    const auto& cmd = std::get<UITextCmd>(wc.commands[0]);
    EXPECT_FLOAT_EQ(cmd.fontSize, 60); // canvas units; the model turns them into metres
    // The rect is 200 wide around the canvas's centre, so left-aligned text starts at -100, with
    // neither the canvas's position nor its scale mixed in.
    EXPECT_NEAR(cmd.position.x, -100.0f, 1e-4f);
}

TEST_F(UIRendering, SpritesBecomeCachedTexturesOnlyWithARenderer) {
    const auto dir = std::filesystem::temp_directory_path() / "patrolday-ui-sprite";
    std::filesystem::create_directories(dir);
    const auto png = (dir / "Badge.png").string();
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    ASSERT_TRUE(engine::Screenshot::WritePNG(png, pixels, 4, 4));
    // The images hold plain pointers to these sprites, so both must outlive the builds below.
    engine::Sprite sprite{"Sprites/Badge", "Badge", png};
    engine::Sprite missing{"Sprites/Missing", "Missing", (dir / "nope.png").string()};
    GameObject* canvas = ScreenCanvas();
    auto* a = ImageBox("A", canvas, {0, 0}, {100, 100});
    a->m_sprite = &sprite;
    a->m_outlineWidth = 4;
    ImageBox("B", canvas, {0, 200}, {100, 100})->m_sprite = &sprite;
    // The cache outlives a single build, so it is emptied first; otherwise the counts below could
    // include earlier sprites.
    engine::SpriteTextures::Clear();

    auto headless = Build();
    // The list holds A's picture, A's outline and B's picture, in that order. Picture commands are
    // issued even without a renderer.
    ASSERT_EQ(Count<UIImageCmd>(headless.ui), 2);
    EXPECT_EQ(std::get<UIImageCmd>(headless.ui[0]).texture, 0u);
    EXPECT_TRUE(std::holds_alternative<UIRoundedRectCmd>(headless.ui[1])); // the outline over the picture
    EXPECT_EQ(engine::SpriteTextures::count(), 0u);

    engine::NullRenderer renderer;
    const auto drawn = Build(1080, 1920, &renderer);
    const auto id = std::get<UIImageCmd>(drawn.ui[0]).texture;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(std::get<UIImageCmd>(drawn.ui[2]).texture, id); // one texture per sprite path
    EXPECT_EQ(engine::SpriteTextures::count(), 1u);

    testing_common::LogCapture log;
    // An unreadable file must not stop the build: the command stays, with texture 0, and the error
    // names the sprite. The log capture has to exist before this build to see it.
    a->m_sprite = &missing;
    EXPECT_EQ(std::get<UIImageCmd>(Build(1080, 1920, &renderer).ui[0]).texture, 0u);
    EXPECT_TRUE(log.HasContaining("cannot read the picture of sprite 'Sprites/Missing'", engine::LogLevel::Error));
    // The cached ids came from the local renderer, so they are dropped before it goes out of
    // scope.
    engine::SpriteTextures::Clear();
    std::filesystem::remove_all(dir);
}

TEST_F(UIRendering, PngRowsArriveBottomUp) {
    const auto png = (std::filesystem::temp_directory_path() / "patrolday-ui-rows.png").string();
    // Bottom-up input: bottom row red, top row green.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255};
    ASSERT_TRUE(engine::Screenshot::WritePNG(png, pixels, 1, 2));
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(engine::SpriteTextures::LoadPng(png, w, h, rgba));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(rgba[0], 255); // bottom row first, as it was written
    // Bytes 0 to 3 are the bottom pixel and 4 to 7 the top one, so byte 5 is the green channel of
    // the top row.
    EXPECT_EQ(rgba[5], 255);
    std::filesystem::remove(png);
}
