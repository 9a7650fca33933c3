#pragma once
// The CPU half of rendering a DrawList: instance data grouped into the batches the GPU will draw, built
// without touching GL. The GL renderer uploads it; the null renderer stops here and reports the counts.
// Storage is kept between frames, so a steady frame rate allocates nothing.

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/UIBatcher.h"

namespace engine {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
};

struct MeshBatch {
    MeshId mesh = MeshId::Box;
    uint32_t first = 0;  // index into meshInstances
    uint32_t count = 0;
    bool blended = false;
};

struct LineVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// A particle as the GPU reads it (see ParticleQuad).
struct ParticleInstance {
    glm::vec4 positionRotation; // centre xyz, rotation in radians
    glm::vec4 stretchWidth;     // stretch xyz, width
    glm::vec4 color;
    float height = 0.0f;
};

struct ParticleBatch {
    ParticleSprite sprite = ParticleSprite::SoftRound;
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleLayer layer = ParticleLayer::World;
    uint32_t first = 0; // index into particleInstances
    uint32_t count = 0;
};

class FramePlan {
public:
    // font may be null: text is then skipped. width and height are the target's size in pixels. With
    // shadows on and opaque meshes to cast them, the plan starts with a shadow pass: the opaque batches drawn
    // from the light (see Shadow()). The 3-D pass (meshes, lines, world particles and canvases) is planned for
    // the camera's viewport rect; an empty rect plans none of it. Screen UI and overlay particles use the
    // whole target.
    void Build(const DrawList& list, const FontAtlas* font, int width, int height, const ShadowSettings& shadows = {});

    // The 3-D pass's pixel rect on the target: x, y (bottom-left), width, height.
    const glm::ivec4& Viewport() const { return m_viewport; }
    const glm::mat4& ViewProj() const { return m_viewProj; }
    const glm::mat4& View() const { return m_view; }
    const glm::mat4& Projection() const { return m_projection; }
    const std::vector<MeshInstance>& MeshInstances() const { return m_meshInstances; }
    const std::vector<MeshBatch>& MeshBatches() const { return m_meshBatches; }
    const std::vector<LineVertex>& LineVertices() const { return m_lineVertices; }  // triangle list
    const std::vector<UIInstance>& UIInstances() const { return m_uiInstances; }
    const std::vector<UIBatch>& UIBatches() const { return m_uiBatches; }  // canvases first, then the screen
    const std::vector<ParticleInstance>& ParticleInstances() const { return m_particleInstances; }
    // World batches first (alpha, then additive), then the screen overlay's; one per sprite, blend and layer.
    const std::vector<ParticleBatch>& ParticleBatches() const { return m_particleBatches; }
    // The frame's shadow pass: enabled when it is drawn. Its casters are the opaque meshes that reach into the
    // light's box, batched by mesh like the main pass.
    const ShadowView& Shadow() const { return m_shadow; }
    const std::vector<MeshInstance>& ShadowInstances() const { return m_shadowInstances; }
    const std::vector<MeshBatch>& ShadowBatches() const { return m_shadowBatches; }
    const RenderStats& Stats() const { return m_stats; }

private:
    void BuildMeshes(const DrawList& list);
    void BuildLines(const DrawList& list);
    void BuildParticles(const DrawList& list);
    void BuildShadows(const DrawList& list, float aspect, const ShadowSettings& shadows);

    glm::ivec4 m_viewport{0};
    bool m_sceneVisible = true; // the viewport has pixels
    glm::mat4 m_viewProj{1.0f};
    glm::mat4 m_view{1.0f};
    glm::mat4 m_projection{1.0f};
    std::vector<MeshInstance> m_meshInstances;
    std::vector<MeshBatch> m_meshBatches;
    std::vector<LineVertex> m_lineVertices;
    std::vector<UIInstance> m_uiInstances;
    std::vector<UIBatch> m_uiBatches;
    std::vector<std::pair<float, uint32_t>> m_blendedOrder;
    std::vector<ParticleInstance> m_particleInstances;
    std::vector<ParticleBatch> m_particleBatches;
    std::vector<std::pair<float, uint32_t>> m_particleOrder;
    UIBatcher m_batcher;
    ShadowView m_shadow;
    std::vector<MeshInstance> m_shadowInstances;
    std::vector<MeshBatch> m_shadowBatches;
    RenderStats m_stats;
    bool m_reportedUnbalancedClip = false;
};

}  // namespace engine
