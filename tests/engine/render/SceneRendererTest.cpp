// The scene's line renderers reach the draw list only while they are drawn: enabled, on an active
// object, with at least two points; their world points, width and colour go through unchanged.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/TestWorld.h"

namespace {

// Fixture with a single two-point line in the test world. Tests change the object or the component
// and then call Lines(), which rebuilds m_list from the world as it is at that moment.
class EngineSceneRenderer : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::SceneRenderer::RegisterTypes();
        m_object = engine::GameObject::Create("Beam");
        m_line = m_object->AddComponent<engine::LineRenderer>();
        m_line->SetPosition(0, glm::vec3(1.0f, 2.0f, 3.0f));
        m_line->SetPosition(1, glm::vec3(4.0f, 2.0f, 30.0f));
        m_line->m_width = 0.25f;
        m_line->m_color = glm::vec4(1.0f, 0.2f, 0.1f, 0.8f);
    }
    // Rebuilds into the same m_list on each call. A second build still has to give one line, so
    // Build must replace the previous frame's lines, not append to them.
    size_t Lines() {
        engine::SceneRenderer::Build(world(), m_list);
        return m_list.lines.size();
    }

    engine::GameObject* m_object = nullptr;
    engine::LineRenderer* m_line = nullptr;
    engine::DrawList m_list;
};

} // namespace

TEST_F(EngineSceneRenderer, AnEnabledLineIsDrawnAsAuthored) {
    ASSERT_EQ(Lines(), 1u);
    const engine::LineDraw& line = m_list.lines.front();
    EXPECT_EQ(line.points, (std::vector<glm::vec3>{{1.0f, 2.0f, 3.0f}, {4.0f, 2.0f, 30.0f}}));
    EXPECT_FLOAT_EQ(line.width, 0.25f);
    EXPECT_EQ(line.color, glm::vec4(1.0f, 0.2f, 0.1f, 0.8f));
    // If the object's transform were applied, the first point would come out as (101, 102, 103).
    m_object->transform().SetPosition(glm::vec3(100.0f));
    ASSERT_EQ(Lines(), 1u);
    EXPECT_EQ(m_list.lines.front().points.front(), glm::vec3(1.0f, 2.0f, 3.0f)) << "points are world positions";
}

TEST_F(EngineSceneRenderer, AHiddenOrShortLineDrawsNothing) {
    m_line->SetEnabled(false);
    EXPECT_EQ(Lines(), 0u);
    m_line->SetEnabled(true);
    m_object->SetActive(false);
    EXPECT_EQ(Lines(), 0u);
    m_object->SetActive(true);
    // Component and object are both on again here, so the point count alone hides the line.
    m_line->m_points.resize(1);
    EXPECT_EQ(Lines(), 0u);
    // Index 3 on a one-point line grows the list to four points, enough to be drawn again.
    m_line->SetPosition(3, glm::vec3(0.0f));
    EXPECT_EQ(m_line->m_points.size(), 4u) << "setting a later point fills the gap";
    EXPECT_EQ(Lines(), 1u);
}

TEST_F(EngineSceneRenderer, MainCameraIsTheOneTheSceneIsDrawnWith) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    // Created before the other cameras and given its own clear colour, so picking it while
    // inactive would show up as red instead of green.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden Camera");
    auto* hiddenCamera = hidden->AddComponent<engine::Camera>();
    hiddenCamera->m_clearColor = glm::vec4(1, 0, 0, 1);
    hidden->SetActive(false);
    engine::GameObject* off = engine::GameObject::Create("Switched-off Camera");
    off->AddComponent<engine::Camera>()->SetEnabled(false);
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    auto* camera = main->AddComponent<engine::Camera>();
    camera->m_clearColor = glm::vec4(0, 1, 0, 1);
    EXPECT_EQ(engine::Camera::main(), camera);
    engine::SceneRenderer::Build(world(), m_list);
    EXPECT_EQ(m_list.camera.clearColor, camera->m_clearColor);
    // Two usable cameras now exist, and the one created first is expected to win.
    hidden->SetActive(true);
    EXPECT_EQ(engine::Camera::main(), hiddenCamera);
    // Destroy is deferred, so a frame has to run before main() falls back to the remaining camera.
    world().Destroy(hidden);
    Frames(1);
    EXPECT_EQ(engine::Camera::main(), camera);
}
