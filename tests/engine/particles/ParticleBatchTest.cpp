// The renderers' side of particles: the frame plan groups quads into one batch per sprite, blend and
// layer, sorts alpha world quads far to near, drops what cannot be drawn, and counts it all in the stats
// the null renderer reports.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ParticleTestSupport.h"
#include "engine/render/NullRenderer.h"

namespace {

using engine::ParticleBlend;
using engine::ParticleLayer;
using engine::ParticleQuad;
using engine::ParticleSprite;

// Sits on the z axis, so z alone decides its place in the alpha sort. The defaults give a one-unit
// quad that can be drawn as it stands, and a test then changes only the property it is about.
ParticleQuad Quad(float z, ParticleSprite sprite = ParticleSprite::SoftRound,
                  ParticleBlend blend = ParticleBlend::Alpha, ParticleLayer layer = ParticleLayer::World) {
    ParticleQuad q;
    q.position = {0.0f, 0.0f, z};
    q.size = {1.0f, 1.0f};
    q.sprite = sprite;
    q.blend = blend;
    q.layer = layer;
    return q;
}

class EngineParticleBatches : public particle_test::ParticleWorld {};

} // namespace

TEST(EngineParticleBatch, OneCallPerSpriteBlendAndLayerWithAlphaWorldQuadsFarToNear) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    // Four soft alpha quads, two additive streaks and one overlay square are interleaved: merging
    // only neighbours would give six batches, not three. The alpha depths arrive as 5, 20, 12, 8,
    // so they are sorted in neither direction.
    list.particles = {Quad(5.0f),
                      Quad(20.0f),
                      Quad(3.0f, ParticleSprite::Streak, ParticleBlend::Additive),
                      Quad(12.0f),
                      Quad(0.0f, ParticleSprite::Square, ParticleBlend::Alpha, ParticleLayer::ScreenOverlay),
                      Quad(9.0f, ParticleSprite::Streak, ParticleBlend::Additive),
                      Quad(8.0f)};
    renderer.Render(list, 320, 240);
    const auto& stats = renderer.LastFrameStats();
    EXPECT_EQ(stats.particles, 7);
    EXPECT_EQ(stats.drawCalls, 3);

    const auto& batches = renderer.Plan().ParticleBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].sprite, ParticleSprite::SoftRound);
    EXPECT_EQ(batches[0].count, 4u);
    EXPECT_EQ(batches[1].blend, ParticleBlend::Additive);
    EXPECT_EQ(batches[2].layer, ParticleLayer::ScreenOverlay) << "the overlay comes last";
    const auto& instances = renderer.Plan().ParticleInstances();
    std::vector<float> depths;
    // A batch is a run of the shared instance array, count entries long from first, so the index
    // has to be offset by first.
    for (uint32_t i = 0; i < batches[0].count; ++i) {
        depths.push_back(instances[batches[0].first + i].positionRotation.z);
    }
    EXPECT_EQ(depths, (std::vector<float>{20.0f, 12.0f, 8.0f, 5.0f})) << "alpha quads far to near";
    // The streaks were submitted at depths 3 and 9, and a far to near sort would put 9 first.
    // Adding light gives the same sum in either order, so they need no sort.
    EXPECT_EQ(instances[batches[1].first].positionRotation.z, 3.0f) << "additive ones keep their order";
}

TEST(EngineParticleBatch, InvisibleAndBrokenQuadsAreDropped) {
    engine::NullRenderer renderer;
    engine::DrawList list;
    // The first four quads have one defect each: zero alpha, zero width, a NaN depth, an unknown
    // sprite value. NaN compares false with everything, so it would also upset the depth sort if
    // it got that far.
    ParticleQuad clear = Quad(1.0f);
    clear.color.a = 0.0f;
    ParticleQuad flat = Quad(2.0f);
    flat.size.x = 0.0f;
    ParticleQuad lost = Quad(std::numeric_limits<float>::quiet_NaN());
    ParticleQuad unknown = Quad(4.0f);
    unknown.sprite = static_cast<ParticleSprite>(9);
    list.particles = {clear, flat, lost, unknown, Quad(5.0f)};
    renderer.Render(list, 320, 240);
    EXPECT_EQ(renderer.LastFrameStats().particles, 1);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 1);

    // The same renderer draws the emptied list, so the counts must fall to 0 and not carry over
    // from the frame before.
    list.Clear();
    renderer.Render(list, 320, 240);
    EXPECT_EQ(renderer.LastFrameStats().particles, 0);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 0);
}

TEST_F(EngineParticleBatches, ManyEmittersOfOneMaterialShareOneDrawCall) {
    for (int i = 0; i < 6; ++i) {
        auto* emitter = particle_test::MakeEmitter("Smoke" + std::to_string(i),
                                                   [](engine::ParticleEmitter& e) {
                                                       // The burst values are time, count, cycles and
                                                       // interval: 25 particles at time 0, once.
                                                       e.m_bursts = {{0.0f, 25, 1, 0.1f}};
                                                   },
                                                   {static_cast<float>(i), 0.0f, 10.0f});
        (void)emitter;
    }
    particle_test::MakeEmitter("Sparks", [](engine::ParticleEmitter& e) {
        e.m_bursts = {{0.0f, 10, 1, 0.1f}};
        e.m_sprite = ParticleSprite::Streak;
        e.m_blend = ParticleBlend::Additive;
    });
    Frames(2);
    engine::NullRenderer renderer;
    renderer.Render(m_list, 320, 240);
    // Stepping the world moves the emitters on but leaves m_list empty; it is Quads() that fills
    // it.
    EXPECT_EQ(renderer.LastFrameStats().particles, 0) << "nothing until the scene is drawn";
    Quads();
    renderer.Render(m_list, 320, 240);
    // 6 x 25 smoke and 10 sparks make 160. The sparks differ from the smoke in sprite and blend,
    // hence two calls.
    EXPECT_EQ(renderer.LastFrameStats().particles, 160);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 2);
}
