#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Quaternion.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ViewProjection.h"

namespace {

constexpr float ASPECT = 9.0f / 16.0f;

// The game's road camera: behind and above the patrol car, looking down the road.
engine::CameraDesc RoadCamera() {
    engine::CameraDesc camera;
    camera.position = {-11.0f, 12.5f, -19.0f};
    camera.rotation = engine::Euler(15.35f, 19.23f, 0.0f);
    camera.verticalFovDegrees = 55.0f;
    camera.nearClip = 0.3f;
    camera.farClip = 900.0f;
    return camera;
}

const glm::vec3 SUN = engine::Forward(engine::Euler(42.0f, 62.0f, 0.0f));

engine::ShadowSettings Settings(engine::ShadowFilter filter = engine::ShadowFilter::Bilinear) {
    engine::ShadowSettings s;
    s.filter = filter;
    s.mapSize = 1024;
    s.distance = 40.0f;
    return s;
}

// Light clip space of a world point.
glm::vec3 LightClip(const engine::ShadowView& view, glm::vec3 world) {
    return glm::vec3(view.lightViewProj * glm::vec4(world, 1.0f));
}

// The shadow map texel (in fractional texels) a world point falls on.
glm::vec2 Texel(const engine::ShadowView& view, glm::vec3 world) {
    const glm::vec3 clip = LightClip(view, world);
    return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(view.mapSize);
}

// Each test works on the shared quality settings, restored afterwards.
class EngineRenderShadows : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = engine::QualitySettings::Current().values();
        m_savedCaps = engine::QualitySettings::Current().rendererCapabilities();
    }
    void TearDown() override {
        engine::QualitySettings::Current().Apply(m_saved);
        engine::QualitySettings::Current().SetRendererCapabilities(m_savedCaps);
    }

    // A road with a car and a tree (opaque) and a fading sign (blended) under the sun, seen by the road camera.
    static engine::DrawList RoadScene() {
        engine::DrawList list;
        list.camera = RoadCamera();
        list.light.direction = SUN;
        auto box = [](glm::vec3 at, glm::vec3 size) {
            return glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), size);
        };
        list.meshes.push_back({engine::MeshId::Plane, box({0, 0, 100}, {400, 1, 400}), {0.4f, 0.7f, 0.3f, 1}});
        list.meshes.push_back({engine::MeshId::Box, box({4, -0.05f, 75}, {12, 0.1f, 330}), {0.3f, 0.3f, 0.3f, 1}});
        list.meshes.push_back({engine::MeshId::Box, box({-5.5f, 0.6f, 0}, {1.9f, 0.6f, 4.5f}), {1, 1, 1, 1}});
        list.meshes.push_back({engine::MeshId::Sphere, box({14, 3, 12}, {3, 3, 3}), {0.2f, 0.6f, 0.2f, 1}});
        list.meshes.push_back({engine::MeshId::Box, box({-9, 1, 9}, {1, 1, 0.1f}), {1, 1, 1, 0.5f}});
        // Far down the road and far behind the camera: seen or not, nothing they could shade is in the map.
        list.meshes.push_back({engine::MeshId::Box, box({4, 0.75f, 250}, {2, 1.5f, 4.5f}), {1, 0, 0, 1}});
        list.meshes.push_back({engine::MeshId::Sphere, box({-30, 3, -120}, {3, 3, 3}), {0.2f, 0.6f, 0.2f, 1}});
        return list;
    }

    engine::QualitySettings::Values m_saved;
    engine::RendererCapabilities m_savedCaps;
};

} // namespace

TEST_F(EngineRenderShadows, TheFramePlanHasAShadowPassOnlyWhenTheSettingsAndTheSceneCallForOne) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    struct Case {
        const char* what;
        engine::ShadowQuality shadows;
        void (*change)(engine::DrawList&);
        bool pass;
        engine::ShadowFilter filter;
    };
    const Case cases[] = {
        {"soft shadows", engine::ShadowQuality::All, [](engine::DrawList&) {}, true, engine::ShadowFilter::Smooth},
        {"hard shadows", engine::ShadowQuality::HardOnly, [](engine::DrawList&) {}, true, engine::ShadowFilter::Hard},
        {"shadows off", engine::ShadowQuality::Disable, [](engine::DrawList&) {}, false, engine::ShadowFilter::None},
        {"only blended meshes cast nothing", engine::ShadowQuality::All,
         [](engine::DrawList& l) {
             for (auto& m : l.meshes) {
                 m.color.a = 0.5f;
             }
         },
         false, engine::ShadowFilter::None},
        {"a sun on the horizon", engine::ShadowQuality::All,
         [](engine::DrawList& l) {
             l.light.direction = {1.0f, 0.0f, 0.2f};
         },
         false, engine::ShadowFilter::None},
        {"a sun from below", engine::ShadowQuality::All,
         [](engine::DrawList& l) {
             l.light.direction = {0.0f, 1.0f, 0.0f};
         },
         false, engine::ShadowFilter::None},
        {"a camera looking at the sky", engine::ShadowQuality::All,
         [](engine::DrawList& l) {
             l.camera.position = {0.0f, 40.0f, 0.0f};
             l.camera.rotation = engine::Euler(-60.0f, 0.0f, 0.0f);
         },
         false, engine::ShadowFilter::None},
    };
    // A hardware renderer, so soft shadows are Smooth.
    quality.SetRendererCapabilities({false, 4, 0});
    for (const Case& c : cases) {
        quality.SetShadows(c.shadows);
        engine::DrawList list = RoadScene();
        c.change(list);
        engine::NullRenderer renderer;
        renderer.Render(list, 540, 960);
        const engine::ShadowView& shadow = renderer.Plan().Shadow();
        const engine::RenderStats& stats = renderer.LastFrameStats();
        EXPECT_EQ(shadow.enabled, c.pass) << c.what;
        EXPECT_EQ(stats.shadowPasses, c.pass ? 1 : 0) << c.what;
        if (c.pass) {
            EXPECT_EQ(shadow.filter, c.filter) << c.what;
            EXPECT_EQ(shadow.mapSize, quality.shadowMapSize()) << c.what;
            // The four opaque meshes near the camera cast, in their three batches (plane, box ×2, sphere); the sign
            // (blended) and the two far ones do not.
            EXPECT_EQ(stats.shadowCasters, 4) << c.what;
            EXPECT_EQ(stats.shadowDrawCalls, 3) << c.what;
        } else {
            EXPECT_EQ(stats.shadowCasters, 0) << c.what;
            EXPECT_EQ(stats.shadowDrawCalls, 0) << c.what;
        }
        // The main pass is the same either way.
        EXPECT_EQ(stats.drawCalls, static_cast<int>(renderer.Plan().MeshBatches().size())) << c.what;
    }
}

TEST_F(EngineRenderShadows, TheMapSizeAndFilterFollowTheSettingsAndWhatTheRendererAffords) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    struct Case {
        bool software;
        engine::ShadowResolution resolution;
        int size;
    };
    const Case cases[] = {
        {false, engine::ShadowResolution::Low, 512},   {false, engine::ShadowResolution::Medium, 1024},
        {false, engine::ShadowResolution::High, 2048}, {false, engine::ShadowResolution::VeryHigh, 4096},
        {true, engine::ShadowResolution::Low, 256},    {true, engine::ShadowResolution::Medium, 512},
        {true, engine::ShadowResolution::High, 1024},  {true, engine::ShadowResolution::VeryHigh, 2048},
    };
    for (const Case& c : cases) {
        quality.SetRendererCapabilities({c.software, 8, 0});
        quality.SetShadowResolution(c.resolution);
        EXPECT_EQ(quality.shadowMapSize(), c.size) << c.software << " " << engine::EnumDisplayName(c.resolution);
        engine::NullRenderer renderer;
        renderer.Render(RoadScene(), 540, 960);
        EXPECT_EQ(renderer.Plan().Shadow().mapSize, c.size);
    }
    quality.SetShadows(engine::ShadowQuality::All);
    quality.SetRendererCapabilities({true, 8, 0});
    EXPECT_EQ(quality.shadowFilter(), engine::ShadowFilter::Bilinear);
    quality.SetRendererCapabilities({false, 8, 0});
    EXPECT_EQ(quality.shadowFilter(), engine::ShadowFilter::Smooth);
    // The renderer learning what it is counts as a change for whoever draws with these values.
    int heard = 0;
    const int listener = quality.AddListener([&heard](const engine::QualitySettings&) { ++heard; });
    quality.SetRendererCapabilities({true, 8, 0});
    quality.SetRendererCapabilities({true, 8, 0});
    quality.RemoveListener(listener);
    EXPECT_EQ(heard, 1);
}

// What the camera sees of the ground out to the shadow distance is inside the light's box, and so is a caster
// up the light's ray from any such point (a tree outside the view shading the road in it).
TEST(EngineRenderShadowFit, TheBoxHoldsTheSeenGroundAndWhatCanShadeIt) {
    const engine::CameraDesc camera = RoadCamera();
    const engine::ShadowView view = engine::ShadowFit::Fit(camera, ASPECT, SUN, Settings());
    ASSERT_TRUE(view.enabled);
    const glm::mat4 inverseViewProj =
        glm::inverse(engine::ViewProjection::Projection(camera, ASPECT) * engine::ViewProjection::View(camera));
    int seen = 0;
    for (int i = 0; i <= 20; ++i) {
        for (int j = 0; j <= 20; ++j) {
            const glm::vec2 ndc(-1.0f + 0.1f * static_cast<float>(i), -1.0f + 0.1f * static_cast<float>(j));
            const glm::vec4 farPoint = inverseViewProj * glm::vec4(ndc, 1.0f, 1.0f);
            const glm::vec3 ray = glm::normalize(glm::vec3(farPoint) / farPoint.w - camera.position);
            if (ray.y >= 0.0f) {
                continue; // above the horizon
            }
            const glm::vec3 ground = camera.position + ray * (-camera.position.y / ray.y);
            const float depth = glm::dot(ground - camera.position, camera.rotation * glm::vec3(0, 0, 1));
            if (depth > 40.0f) {
                continue;
            }
            ++seen;
            const glm::vec3 receiver = LightClip(view, ground);
            EXPECT_LE(glm::abs(receiver.x), 1.0f) << ndc.x << "," << ndc.y;
            EXPECT_LE(glm::abs(receiver.y), 1.0f) << ndc.x << "," << ndc.y;
            EXPECT_LE(glm::abs(receiver.z), 1.0f) << ndc.x << "," << ndc.y;
            // A rooftop 10 m up the light's ray from it.
            const glm::vec3 caster = LightClip(view, ground - SUN * (10.0f / -SUN.y));
            EXPECT_GE(caster.z, -1.0f) << ndc.x << "," << ndc.y;
            EXPECT_LT(caster.z, receiver.z);
        }
    }
    EXPECT_GT(seen, 100);
    // Far beyond the shadow distance is outside the box.
    const glm::vec3 far = LightClip(view, camera.position + camera.rotation * glm::vec3(0, 0, 200.0f));
    EXPECT_TRUE(glm::abs(far.x) > 1.0f || glm::abs(far.y) > 1.0f || glm::abs(far.z) > 1.0f);
}

// Texel snapping: as the camera drives along (and drifts a little), the box keeps its size and every world point
// stays on the same spot of its texel, so shadow edges do not crawl.
TEST(EngineRenderShadowFit, TheTexelGridStaysPutInTheWorldAsTheCameraMoves) {
    const engine::CameraDesc start = RoadCamera();
    const engine::ShadowView first = engine::ShadowFit::Fit(start, ASPECT, SUN, Settings());
    ASSERT_TRUE(first.enabled);
    const std::vector<glm::vec3> probes = {{-5.5f, 0.0f, 0.0f}, {3.0f, 1.2f, 17.0f}, {10.0f, 0.0f, 30.0f}};
    for (int step = 1; step <= 40; ++step) {
        engine::CameraDesc camera = start;
        const auto s = static_cast<float>(step);
        camera.position += glm::vec3(0.013f * std::sin(s), 0.0f, 0.731f * s);
        const engine::ShadowView view = engine::ShadowFit::Fit(camera, ASPECT, SUN, Settings());
        ASSERT_TRUE(view.enabled);
        EXPECT_EQ(view.extent, first.extent) << step;
        for (glm::vec3 probe : probes) {
            probe.z += 0.731f * s; // points that stay in view
            const glm::vec2 a = Texel(first, probe);
            const glm::vec2 b = Texel(view, probe);
            const glm::vec2 shift = b - a;
            EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f) << step;
            EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f) << step;
        }
    }
}

TEST(EngineRenderShadowFit, TheBoxGrowsInWholeStepsAndCoversTheViewAtTheMapsResolution) {
    const engine::ShadowView view = engine::ShadowFit::Fit(RoadCamera(), ASPECT, SUN, Settings());
    ASSERT_TRUE(view.enabled);
    for (int axis = 0; axis < 2; ++axis) {
        const float steps = view.extent[axis] / engine::ShadowFit::EXTENT_STEP;
        EXPECT_NEAR(steps, std::round(steps), 1e-4f);
        EXPECT_NEAR(view.texelWorld[axis] * 1024.0f, view.extent[axis], 1e-3f);
    }
    // A road view to 40 m fits well under 100 m a side (a few centimetres a texel at 1024).
    EXPECT_LT(view.extent.x, 100.0f);
    EXPECT_LT(view.extent.y, 100.0f);
    EXPECT_NEAR(glm::length(view.lightDirection), 1.0f, 1e-5f);
}
