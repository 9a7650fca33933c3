#include <gtest/gtest.h>

#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/ViewProjection.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;

}  // namespace

TEST(EngineRenderViewProjection, IdentityCameraLooksDownPlusZWithXRightAndYUp) {
    const engine::CameraDesc camera;
    const glm::vec3 centre = engine::ViewProjection::WorldToScreen(camera, {0.0f, 0.0f, 5.0f}, W, H);
    EXPECT_NEAR(centre.x, W / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, H / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);

    const glm::vec3 right = engine::ViewProjection::WorldToScreen(camera, {1.0f, 0.0f, 5.0f}, W, H);
    EXPECT_GT(right.x, W / 2.0f);
    EXPECT_NEAR(right.y, H / 2.0f, 1e-3f);
    const glm::vec3 up = engine::ViewProjection::WorldToScreen(camera, {0.0f, 1.0f, 5.0f}, W, H);
    EXPECT_GT(up.y, H / 2.0f);  // origin bottom-left, y up

    const glm::vec3 behind = engine::ViewProjection::WorldToScreen(camera, {0.0f, 0.0f, -5.0f}, W, H);
    EXPECT_LT(behind.z, 0.0f);
}

TEST(EngineRenderViewProjection, DepthRunsFromNearToFarInClipSpace) {
    engine::CameraDesc camera;
    camera.nearClip = 0.5f;
    camera.farClip = 100.0f;
    const glm::mat4 vp = engine::ViewProjection::ViewProj(camera, W, H);
    const glm::vec4 nearPoint = vp * glm::vec4(0.0f, 0.0f, 0.5f, 1.0f);
    const glm::vec4 farPoint = vp * glm::vec4(0.0f, 0.0f, 100.0f, 1.0f);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
}

TEST(EngineRenderViewProjection, FieldOfViewIsVerticalAndPoseIsInverted) {
    engine::CameraDesc camera;
    camera.verticalFovDegrees = 90.0f;
    // With a 90° vertical field of view a point at 45° up sits on the top edge, whatever the aspect.
    const glm::vec3 top = engine::ViewProjection::WorldToScreen(camera, {0.0f, 10.0f, 10.0f}, W, H);
    EXPECT_NEAR(top.y, static_cast<float>(H), 1e-2f);

    // A camera turned 90° right about +y looks down +x; moved to x = -3, the origin is 3 units ahead.
    camera.position = {-3.0f, 0.0f, 0.0f};
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 ahead = engine::ViewProjection::WorldToScreen(camera, {0.0f, 0.0f, 0.0f}, W, H);
    EXPECT_NEAR(ahead.x, W / 2.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 3.0f, 1e-4f);
    // Looking down +x in a left-handed world, -z is on the right.
    const glm::vec3 side = engine::ViewProjection::WorldToScreen(camera, {0.0f, 0.0f, -1.0f}, W, H);
    EXPECT_GT(side.x, W / 2.0f);
}

TEST(EngineRenderViewProjection, ViewportRectBecomesWholePixelsClampedToTheTarget) {
    struct Case {
        glm::vec4 rect;
        glm::ivec4 pixels;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, W, H}},        // the default fills the target
        {{0.25f, 0.0f, 0.5f, 1.0f}, {200, 0, 400, H}},   // bars at the sides
        {{0.0f, 0.1f, 1.0f, 0.8f}, {0, 60, W, 480}},     // bars above and below
        {{-0.5f, 0.5f, 1.0f, 1.0f}, {0, 300, 400, 300}}, // cut at the target's edges
        {{0.9f, 0.9f, 0.5f, 0.5f}, {720, 540, 80, 60}},
        {{0.3f, 0.3f, 0.0f, 0.5f}, {240, 180, 0, 300}},  // zero width: empty
        {{0.3f, 0.3f, -0.2f, 0.5f}, {240, 180, 0, 300}}, // negative width: empty
        {{1.5f, 0.0f, 1.0f, 1.0f}, {W, 0, 0, H}},        // wholly off the target: empty
        {{nan, 0.0f, 1.0f, 1.0f}, {0, 0, 0, H}},         // not a number: empty, never undefined
        {{0.0f, 0.0f, 1.0f, std::numeric_limits<float>::infinity()}, {0, 0, W, H}},
    };
    for (const Case& c : cases) {
        engine::CameraDesc camera;
        camera.viewportRect = c.rect;
        EXPECT_EQ(engine::ViewProjection::ViewportPixels(camera, W, H), c.pixels)
            << c.rect.x << " " << c.rect.y << " " << c.rect.z << " " << c.rect.w;
    }
}

TEST(EngineRenderViewProjection, ALetterboxedCameraProjectsWithItsRectsAspectInsideItsRect) {
    engine::CameraDesc camera;
    camera.position = {1.0f, 2.0f, -4.0f};
    camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.viewportRect = {0.25f, 0.0f, 0.5f, 1.0f}; // 400 × 600 pixels of the 800 × 600 target
    const glm::mat4 expected =
        engine::ViewProjection::Projection(camera, 400.0f / 600.0f) * engine::ViewProjection::View(camera);
    const glm::mat4 got = engine::ViewProjection::ViewProj(camera, W, H);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(got[c][r], expected[c][r], 1e-5f);
        }
    }
    // The camera's forward axis lands on the rect's centre: a rect off to the right shows it is the rect's.
    camera.viewportRect = {0.5f, 0.25f, 0.5f, 0.5f}; // 400 × 300, right half, middle band
    const glm::vec3 ahead = camera.position + camera.rotation * glm::vec3(0.0f, 0.0f, 10.0f);
    const glm::vec3 centre = engine::ViewProjection::WorldToScreen(camera, ahead, W, H);
    EXPECT_NEAR(centre.x, 600.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-2f);
    // With a 90° vertical field of view, 45° up meets the rect's top edge.
    camera.verticalFovDegrees = 90.0f;
    const glm::vec3 top = engine::ViewProjection::WorldToScreen(
        camera, camera.position + camera.rotation * glm::vec3(0.0f, 10.0f, 10.0f), W, H);
    EXPECT_NEAR(top.y, 450.0f, 1e-2f);
}

TEST(EngineRenderViewProjection, AScreenPointInsideALetterboxedRectCastsTheRayThroughWhatIsDrawnThere) {
    engine::CameraDesc camera;
    camera.position = {0.0f, 8.0f, -6.0f};
    camera.rotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(1.0f, 0.0f, 0.0f)); // looking down ahead
    camera.viewportRect = {0.0f, 0.2f, 1.0f, 0.6f};                                     // bars above and below
    for (const glm::vec3 world :
         {glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(-3.0f, 0.0f, 5.0f), glm::vec3(4.0f, 1.0f, 0.0f)}) {
        const glm::vec3 screen = engine::ViewProjection::WorldToScreen(camera, world, W, H);
        ASSERT_GT(screen.z, 0.0f);
        EXPECT_GE(screen.y, 120.0f); // drawn inside the rect
        EXPECT_LE(screen.y, 480.0f);
        const engine::ScreenRay ray = engine::ViewProjection::ScreenToRay(camera, glm::vec2(screen), W, H);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The point lies on the ray: its distance from the line is (almost) zero.
        const glm::vec3 toPoint = world - ray.origin;
        const glm::vec3 off = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(off), 1e-3f) << world.x << " " << world.y << " " << world.z;
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
    }
    // The same pixel read as if the camera filled the target would aim elsewhere: the rect matters.
    const glm::vec3 world(-3.0f, 0.0f, 5.0f);
    const glm::vec3 screen = engine::ViewProjection::WorldToScreen(camera, world, W, H);
    engine::CameraDesc full = camera;
    full.viewportRect = {0.0f, 0.0f, 1.0f, 1.0f};
    const engine::ScreenRay wrong = engine::ViewProjection::ScreenToRay(full, glm::vec2(screen), W, H);
    const glm::vec3 toPoint = world - wrong.origin;
    EXPECT_GT(glm::length(toPoint - wrong.direction * glm::dot(toPoint, wrong.direction)), 0.1f);

    // An empty rect shows nothing; its ray is the camera's forward one.
    camera.viewportRect = {0.5f, 0.5f, 0.0f, 0.0f};
    const engine::ScreenRay none = engine::ViewProjection::ScreenToRay(camera, {400.0f, 300.0f}, W, H);
    EXPECT_EQ(none.origin, camera.position);
    EXPECT_NEAR(glm::dot(none.direction, camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-5f);
}
