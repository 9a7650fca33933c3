/*
 * Fills draw lists by hand, renders them through a NullRenderer and checks the counts in
 * LastFrameStats and the batches, vertices and matrices held by Plan. Both describe the latest
 * Render call, so a test that renders twice reads its results between the calls or checks what the
 * second one left behind. The small builders at the top supply meshes, rectangles and images whose
 * remaining fields don't matter to the checks. Tests share no renderer; they have only the font in
 * common.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/NullRenderer.h"

namespace {

// The frame is 4:3, and both sides turn the viewport fractions used below into whole pixels, for
// example 0.25 * 400 = 100.
constexpr int W = 400;
constexpr int H = 300;

// The matrix is a pure translation, so column 3 of the model holds the position again, which the
// sorting test reads back. An alpha below 1 sends the mesh to the blended batches, and 0 drops it.
engine::MeshDraw Mesh(engine::MeshId id, glm::vec3 at, float alpha = 1.0f) {
    return {id, glm::translate(glm::mat4(1.0f), at), {1.0f, 1.0f, 1.0f, alpha}};
}

engine::UIRoundedRectCmd Rect(float x, float y, float w = 10.0f, float h = 10.0f) {
    return {{{x, y}, {w, h}}, 2.0f, {1.0f, 0.0f, 0.0f, 1.0f}};
}

engine::UIImageCmd Image(engine::TextureId texture, float x = 10.0f) {
    engine::UIImageCmd image;
    image.rect = {{x, 10.0f}, {20.0f, 20.0f}};
    image.texture = texture;
    return image;
}

// Loaded on the first call and kept in a static, so the raw pointer stays valid for renderers in
// any test. It is null when loading yields nothing, hence the assertion before its use.
const engine::FontAtlas* Font() {
    static const auto s_font =
        engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    return s_font.get();
}

}  // namespace

TEST(EngineRenderNullRenderer, OpaqueMeshesShareOneCallPerMeshAndBlendedOnesSortFarToNear) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    list.meshes = {Mesh(engine::MeshId::Box, {0, 0, 5}),        Mesh(engine::MeshId::Sphere, {1, 0, 5}),
                   Mesh(engine::MeshId::Box, {2, 0, 5}),        Mesh(engine::MeshId::Cylinder, {3, 0, 5}),
                   Mesh(engine::MeshId::Box, {0, 0, 10}, 0.5f), Mesh(engine::MeshId::Sphere, {0, 0, 20}, 0.5f),
                   Mesh(engine::MeshId::Box, {0, 0, 30}, 0.5f), Mesh(engine::MeshId::Box, {0, 0, 40}, 0.0f)};
    renderer.Render(list, W, H);
    const auto& stats = renderer.LastFrameStats();
    EXPECT_EQ(stats.meshInstances, 7);  // the fully transparent one is skipped
    EXPECT_EQ(stats.drawCalls, 3 + 3);  // box, cylinder, sphere; then box, sphere, box far to near

    // Opaque batches come first, at indices 0 to 2, and blended ones follow at 3 to 5. Only the
    // opaque boxes are merged: the two blended ones stay apart because the sphere at z = 20 has to
    // be drawn between z = 30 and z = 10.
    const auto& batches = renderer.Plan().MeshBatches();
    ASSERT_EQ(batches.size(), 6u);
    EXPECT_EQ(batches[0].mesh, engine::MeshId::Box);
    EXPECT_EQ(batches[0].count, 2u);
    const auto& instances = renderer.Plan().MeshInstances();
    std::vector<float> blendedDepths;
    for (size_t b = 3; b < batches.size(); ++b) {
        EXPECT_TRUE(batches[b].blended);
        // Each blended batch holds one instance, so the translation z of its first instance gives
        // its place in the order.
        blendedDepths.push_back(instances[batches[b].first].model[3].z);
    }
    EXPECT_EQ(blendedDepths, (std::vector<float>{30.0f, 20.0f, 10.0f}));

    // An empty list must bring the counts back to zero, while FramesRendered keeps adding up
    // across frames.
    list.Clear();
    renderer.Render(list, W, H);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 0);
    EXPECT_EQ(renderer.FramesRendered(), 2);
}

TEST(EngineRenderNullRenderer, UIBatchesBreakOnlyWhenAnImageNeedsAnotherTexture) {
    struct Case {
        const char* name;
        std::vector<engine::UICommand> commands;
        int drawCalls;
        int quads;
    };
    // No texture is created for these ids. The batching compares the ids alone, so it is enough
    // that they differ from each other and from the 0 used for white images.
    const engine::TextureId a = 3;
    const engine::TextureId b = 4;
    // Shapes and white images fit any batch, so Rect, a, Rect, a stays one call. The order a, b, a
    // needs three, since draws are not reordered to bring equal textures together. The nested
    // clips leave 50 to 100 on both axes: the rect at 10 falls outside and the one at 60 stays,
    // giving one quad.
    const std::vector<Case> cases = {
        {"shapes and white images", {Rect(0, 0), Image(0), Rect(20, 0)}, 1, 3},
        {"first image adopts the batch", {Rect(0, 0), Image(a), Rect(20, 0), Image(a)}, 1, 4},
        {"switching textures", {Image(a), Image(b), Image(a)}, 3, 3},
        {"clips do not break batches",
         {Rect(0, 0), engine::UIPushClipCmd{{{0, 0}, {50, 50}}}, Rect(5, 5), engine::UIPopClipCmd{}, Rect(60, 0)},
         1,
         3},
        {"culled: off screen, outside the clip, empty, transparent, zero fill",
         {Rect(-50, 0), Rect(W + 1.0f, 0), engine::UIPushClipCmd{{{0, 0}, {50, 50}}}, Rect(60, 60),
          engine::UIPopClipCmd{}, Rect(10, 10, 0, 10),
          engine::UIRoundedRectCmd{{{10, 10}, {10, 10}}, 0.0f, {1, 1, 1, 0}},
          engine::UIRoundedRectCmd{
              {{10, 10}, {10, 10}}, 0.0f, {1, 1, 1, 1}, 0.0f, {}, {engine::UIFillMethod::Radial360, 0.0f}}},
         0,
         0},
        {"a transparent rect with an outline is a ring and draws",
         {engine::UIRoundedRectCmd{{{10, 10}, {40, 40}}, 20.0f, {0, 0, 0, 0}, 4.0f, {1, 1, 1, 1}}},
         1,
         1},
        {"nested clips intersect",
         {engine::UIPushClipCmd{{{0, 0}, {100, 100}}}, engine::UIPushClipCmd{{{50, 50}, {100, 100}}}, Rect(10, 10),
          Rect(60, 60), engine::UIPopClipCmd{}, engine::UIPopClipCmd{}},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new renderer for each case keeps its counts free of anything an earlier case did.
        engine::NullRenderer renderer;
        engine::DrawList list;
        list.ui = c.commands;
        renderer.Render(list, W, H);
        EXPECT_EQ(renderer.LastFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer.LastFrameStats().uiQuads, c.quads);
    }
}

TEST(EngineRenderNullRenderer, TextCountsVisibleGlyphsInTheSameBatchAsShapes) {
    ASSERT_NE(Font(), nullptr);
    engine::NullRenderer renderer(Font());
    engine::DrawList list;
    list.ui.push_back(Rect(0, 0, 200, 50));
    // Nine characters with one space among them, which makes eight glyphs.
    list.ui.push_back(engine::UITextCmd{"PULL OVER", 24.0f, {1, 1, 1, 1}, {10.0f, 20.0f}, true});
    // Clipped to the first three letters' width: only glyphs overlapping the clip count.
    const float threeLetters = Font()->Measure("PUL", 24.0f).width;
    // The clip starts at the text's own x and ends 4 pixels short of the measured width. The third
    // letter is therefore cut but still overlaps, and the fourth lies wholly outside, which gives
    // three glyphs.
    list.ui.push_back(engine::UIPushClipCmd{{{10.0f, 0.0f}, {threeLetters - 4.0f, 100.0f}}});
    list.ui.push_back(engine::UITextCmd{"PULL OVER", 24.0f, {1, 1, 1, 1}, {10.0f, 60.0f}});
    list.ui.push_back(engine::UIPopClipCmd{});
    renderer.Render(list, W, H);
    EXPECT_EQ(renderer.LastFrameStats().glyphs, 8 + 3);  // the space has no glyph
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 1);

    // Without a font the same list still renders, and its text adds no glyphs.
    engine::NullRenderer noFont;
    noFont.Render(list, W, H);
    EXPECT_EQ(noFont.LastFrameStats().glyphs, 0);
}

TEST(EngineRenderNullRenderer, WorldCanvasesAndLinesAddTheirOwnCalls) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    list.canvases.push_back({glm::mat4(1.0f), {Rect(0, 0), Rect(20, 0)}});
    // A canvas with no commands gets no batch and isn't counted, yet it keeps its index in the
    // list.
    list.canvases.push_back({glm::mat4(1.0f), {}});
    list.canvases.push_back({glm::mat4(1.0f), {Rect(-5000, -5000)}});  // world canvases are not culled to the screen
    list.ui.push_back(Rect(0, 0));
    list.lines.push_back({{{0, 0, 10}, {1, 0, 10}, {2, 1, 10}}, 0.2f, {1, 0, 0, 1}});
    // A single point forms no segment, so the two segments counted below both come from the
    // three-point line.
    list.lines.push_back({{{0, 0, 10}}, 0.2f, {1, 0, 0, 1}});
    renderer.Render(list, W, H);
    const auto& stats = renderer.LastFrameStats();
    EXPECT_EQ(stats.canvases, 2);
    EXPECT_EQ(stats.lineSegments, 2);
    EXPECT_EQ(stats.drawCalls, 2 + 1 + 1);  // two canvases, the screen, the line pass
    const auto& batches = renderer.Plan().UIBatches();
    ASSERT_EQ(batches.size(), 3u);
    // The canvas field is the index into list.canvases, not a running count: the empty canvas at 1
    // is passed over, so the second batch says 2. The screen UI comes last and is marked -1.
    EXPECT_EQ(batches[0].canvas, 0);
    EXPECT_EQ(batches[1].canvas, 2);
    EXPECT_EQ(batches[2].canvas, -1);
}

TEST(EngineRenderNullRenderer, LineRibbonFacesTheCameraWithTheGivenWidth) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    // Seen from the origin, a line along x at z = 10 widens along y.
    list.lines.push_back({{{-1, 0, 10}, {1, 0, 10}}, 0.5f, {1, 0, 0, 1}});
    renderer.Render(list, W, H);
    const auto& v = renderer.Plan().LineVertices();
    // One segment becomes two triangles of three vertices each, without shared indices.
    ASSERT_EQ(v.size(), 6u);
    for (const auto& vertex : v) {
        // The width is split evenly around the line at y = 0, so a width of 0.5 puts the edges at
        // +0.25 and -0.25.
        EXPECT_NEAR(std::abs(vertex.position.y), 0.25f, 1e-5f);
        EXPECT_NEAR(vertex.position.z, 10.0f, 1e-5f);
    }
}

TEST(EngineRenderNullRenderer, UnbalancedClipsAreReportedOnceAndTheFrameStillDraws) {
    // Keeps the expected error off the console. Subscribers still receive the record, which is
    // what the count relies on.
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    int errors = 0;
    const int id = engine::Log::Subscribe(
        [&](const engine::LogRecord& r) { errors += r.level == engine::LogLevel::Error ? 1 : 0; });
    engine::NullRenderer renderer;
    engine::DrawList list;
    list.ui = {engine::UIPopClipCmd{}, Rect(0, 0)};
    renderer.Render(list, W, H);
    // The second frame repeats the unmatched pop on the same renderer and must not log again.
    renderer.Render(list, W, H);
    // The callback holds a reference to the local error count, so it has to be gone before the
    // test returns.
    engine::Log::Unsubscribe(id);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(renderer.LastFrameStats().uiQuads, 1);
}

TEST(EngineRenderNullRenderer, ReadPixelsGivesTheClearColourAndSaysThereAreNoPixels) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    list.camera.clearColor = {1.0f, 0.5f, 0.0f, 1.0f};
    renderer.Render(list, W, H);
    std::vector<uint8_t> pixels;
    // The call returns false but still fills the buffer with width * height RGBA pixels, here 2 *
    // 1 * 4 = 8 bytes. A channel of 0.5 becomes 127.5 and is rounded up to 128.
    EXPECT_FALSE(renderer.ReadPixels(0, 0, 2, 1, pixels));
    EXPECT_EQ(pixels, (std::vector<uint8_t>{255, 128, 0, 255, 255, 128, 0, 255}));
    const engine::TextureId t1 = renderer.CreateTexture(1, 1, pixels.data());
    const engine::TextureId t2 = renderer.CreateTexture(1, 1, pixels.data());
    EXPECT_NE(t1, 0u);
    EXPECT_NE(t1, t2);
}

TEST(EngineRenderNullRenderer, TheCamerasViewportRectReachesThePlanInPixelsWithItsAspect) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    list.meshes.push_back(Mesh(engine::MeshId::Box, {0, 0, 6}));
    list.camera.viewportRect = {0.25f, 0.0f, 0.5f, 1.0f}; // bars at the sides
    renderer.Render(list, W, H);
    // The fractions are scaled by the frame size: x is 0.25 * 400 = 100 and the width 0.5 * 400 =
    // 200, with the full height kept.
    EXPECT_EQ(renderer.Plan().Viewport(), glm::ivec4(100, 0, 200, H));
    // A perspective matrix keeps the aspect as the ratio of its vertical to its horizontal scale.
    const glm::mat4& projection = renderer.Plan().Projection();
    // The aspect comes from the viewport, 200 / 300, and not from the frame, 400 / 300. The second
    // render below expects the frame's ratio once the rect covers everything.
    EXPECT_NEAR(projection[1][1] / projection[0][0], 200.0f / H, 1e-5f);
    EXPECT_EQ(renderer.LastFrameStats().meshInstances, 1);

    list.camera.viewportRect = {0.0f, 0.0f, 1.0f, 1.0f};
    renderer.Render(list, W, H);
    EXPECT_EQ(renderer.Plan().Viewport(), glm::ivec4(0, 0, W, H));
    EXPECT_NEAR(renderer.Plan().Projection()[1][1] / renderer.Plan().Projection()[0][0], float(W) / H, 1e-5f);
}

TEST(EngineRenderNullRenderer, AnEmptyViewportRectDrawsNoSceneButStillTheScreenUI) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    list.meshes.push_back(Mesh(engine::MeshId::Box, {0, 0, 6}));
    list.meshes.push_back(Mesh(engine::MeshId::Sphere, {0, 0, 8}, 0.5f));
    list.lines.push_back({{{0, 0, 10}, {1, 0, 10}}, 0.2f, {1, 0, 0, 1}});
    list.canvases.push_back({glm::mat4(1.0f), {Rect(0, 0)}});
    engine::ParticleQuad world;
    world.position = {0.0f, 0.0f, 5.0f};
    engine::ParticleQuad overlay = world;
    // The two particles differ only in their layer, so the count of one shows that the layer alone
    // decides which survives.
    overlay.layer = engine::ParticleLayer::ScreenOverlay;
    list.particles = {world, overlay};
    list.ui.push_back(Rect(0, 0));
    // A zero width is enough to make the rect empty, even though its height is 0.6.
    list.camera.viewportRect = {0.2f, 0.2f, 0.0f, 0.6f};
    renderer.Render(list, W, H);
    const auto& stats = renderer.LastFrameStats();
    EXPECT_EQ(stats.meshInstances, 0);
    EXPECT_EQ(stats.lineSegments, 0);
    EXPECT_EQ(stats.canvases, 0);
    EXPECT_EQ(stats.shadowPasses, 0);
    EXPECT_EQ(stats.particles, 1); // the overlay one
    EXPECT_EQ(stats.uiQuads, 1);   // the screen rect
    EXPECT_EQ(stats.drawCalls, 2); // the screen UI and the overlay particles
}
