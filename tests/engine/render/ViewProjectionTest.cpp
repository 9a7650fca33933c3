#include <gtest/gtest.h>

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
