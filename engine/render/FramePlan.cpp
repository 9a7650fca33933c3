/*
 * Turns a frame's DrawList into flat instance arrays plus batches that index ranges of them, one
 * batch per draw call. Build sets the camera matrices and the scene-visible flag first, because
 * the mesh, line and particle steps read them, and then runs the steps in a fixed order. The
 * shadow step reads the mesh step's output, so it has to follow it. Results and counters live in
 * members that are cleared and refilled on each Build, so they describe the latest frame.
 */
#include "engine/render/FramePlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/ViewProjection.h"

namespace engine {

void FramePlan::Build(const DrawList& list, const FontAtlas* font, int width, int height,
                      const ShadowSettings& shadows) {
    // The steps below add to these counters or leave them alone when they return early, so they
    // must start the frame at zero.
    m_stats = {};
    m_viewport = ViewProjection::ViewportPixels(list.camera, width, height);
    // An empty viewport turns off the meshes, shadows, lines, canvases and world particles. The
    // screen UI and overlay particles are still built.
    m_sceneVisible = m_viewport.z > 0 && m_viewport.w > 0;
    const float aspect = ViewProjection::Aspect(m_viewport);
    m_view = ViewProjection::View(list.camera);
    m_projection = ViewProjection::Projection(list.camera, aspect);
    m_viewProj = m_projection * m_view;
    BuildMeshes(list);
    BuildShadows(list, aspect, shadows);
    BuildLines(list);
    BuildParticles(list);

    m_uiInstances.clear();
    m_uiBatches.clear();
    bool balanced = true;
    const glm::vec4 unbounded{-UIBatcher::UNBOUNDED, -UIBatcher::UNBOUNDED, UIBatcher::UNBOUNDED, UIBatcher::UNBOUNDED};
    for (size_t i = 0; m_sceneVisible && i < list.canvases.size(); ++i) {
        const size_t before = m_uiInstances.size();
        // The &= always evaluates its right side. A short-circuiting && would stop building the
        // later canvases after the first unbalanced one.
        balanced &= m_batcher.Build(list.canvases[i].commands, font, static_cast<int>(i), unbounded, m_uiInstances,
                                    m_uiBatches, m_stats.uiQuads, m_stats.glyphs);
        // A canvas counts only if it added instances; one with nothing to draw leaves the array
        // the same size.
        if (m_uiInstances.size() > before) {
            ++m_stats.canvases;
        }
    }
    const glm::vec4 screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    // The screen UI is appended after the canvases in the same arrays, under index -1, which no
    // canvas can have. Its clip starts as the whole window, while canvases start unbounded.
    balanced &= m_batcher.Build(list.ui, font, -1, screen, m_uiInstances, m_uiBatches, m_stats.uiQuads, m_stats.glyphs);
    if (!balanced && !m_reportedUnbalancedClip) {
        // Once per renderer: a UI bug repeats every frame and would flood the log.
        m_reportedUnbalancedClip = true;
        Log::Error("UI clip rects are unbalanced: a pop without a push or a push without a pop");
    }
    // All line ribbons share one vertex array, so they cost one call together. Shadow calls are
    // kept in their own counter and are not part of this sum.
    m_stats.drawCalls = static_cast<int>(m_meshBatches.size() + m_uiBatches.size() + m_particleBatches.size()) +
                        (m_lineVertices.empty() ? 0 : 1);
}

// Opaque draws are placed by a counting sort: count per mesh, turn the counts into start offsets,
// then fill. Blended draws are sorted by depth and appended behind them, so the opaque instances
// fill the front of the array.
void FramePlan::BuildMeshes(const DrawList& list) {
    m_meshInstances.clear();
    m_meshBatches.clear();
    m_blendedOrder.clear();
    if (!m_sceneVisible) {
        return;
    }
    // Opaque draws group by mesh (one instanced call each); order among them does not matter with depth.
    std::array<uint32_t, MESH_ID_COUNT> counts{};
    for (uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshDraw& draw = list.meshes[i];
        const auto id = static_cast<int32_t>(draw.mesh);
        if (id < 0 || id >= MESH_ID_COUNT || draw.color.a <= 0.0f) {
            continue;
        }
        if (draw.color.a < 1.0f) {
            // The depth is that of the model's translation column, so a mesh is sorted as a whole
            // by its origin.
            const glm::vec4 viewPos = m_view * draw.model[3];
            m_blendedOrder.emplace_back(viewPos.z, i);
        } else {
            ++counts[static_cast<size_t>(id)];
        }
    }
    uint32_t opaque = 0;
    std::array<uint32_t, MESH_ID_COUNT> cursor{};
    for (int m = 0; m < MESH_ID_COUNT; ++m) {
        // Each mesh's cursor starts where the previous mesh's range ends. Counts of 3, 0 and 2
        // give starts 0, 3 and 3, two batches (0 to 2 and 3 to 4) and a total of 5.
        cursor[static_cast<size_t>(m)] = opaque;
        if (counts[static_cast<size_t>(m)] > 0) {
            m_meshBatches.push_back({static_cast<MeshId>(m), opaque, counts[static_cast<size_t>(m)], false});
        }
        opaque += counts[static_cast<size_t>(m)];
    }
    m_meshInstances.resize(opaque);
    for (const MeshDraw& draw : list.meshes) {
        const auto id = static_cast<int32_t>(draw.mesh);
        // This test must accept exactly the draws counted above, or a cursor would run into the
        // next mesh's range. Here alpha below 1 covers both the invisible and the blended draws.
        if (id < 0 || id >= MESH_ID_COUNT || draw.color.a < 1.0f) {
            continue;
        }
        m_meshInstances[cursor[static_cast<size_t>(id)]++] = {draw.model, draw.color};
    }
    // Blended draws go far to near; neighbours with the same mesh still share a call.
    std::stable_sort(m_blendedOrder.begin(), m_blendedOrder.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, index] : m_blendedOrder) {
        const MeshDraw& draw = list.meshes[index];
        // The blended check keeps the first blended draw from joining an opaque batch of the same
        // mesh. Only neighbours merge, so the order A A B A gives three batches.
        if (m_meshBatches.empty() || !m_meshBatches.back().blended || m_meshBatches.back().mesh != draw.mesh) {
            m_meshBatches.push_back({draw.mesh, static_cast<uint32_t>(m_meshInstances.size()), 0, true});
        }
        m_meshInstances.push_back({draw.model, draw.color});
        ++m_meshBatches.back().count;
    }
    m_stats.meshInstances = static_cast<int>(m_meshInstances.size());
}

void FramePlan::BuildShadows(const DrawList& list, float aspect, const ShadowSettings& shadows) {
    m_shadow = ShadowView{};
    m_shadowInstances.clear();
    m_shadowBatches.clear();
    // A hidden scene has no mesh batches, so it also ends here, with the shadow view left at its
    // default.
    const bool anyOpaque =
        std::any_of(m_meshBatches.begin(), m_meshBatches.end(), [](const MeshBatch& b) { return !b.blended; });
    if (!anyOpaque) {
        return;
    }
    m_shadow = ShadowFit::Fit(list.camera, aspect, list.light.direction, shadows);
    if (!m_shadow.enabled) {
        return;
    }
    // Library meshes fit the unit cube, so half the scaled cube's diagonal bounds each one.
    for (const MeshBatch& batch : m_meshBatches) {
        if (batch.blended) {
            continue;
        }
        const auto first = static_cast<uint32_t>(m_shadowInstances.size());
        for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            const MeshInstance& instance = m_meshInstances[i];
            const glm::mat4& m = instance.model;
            // The first three columns carry the scale. For a uniform scale of 2 the sum is 4 + 4 +
            // 4 = 12, and half its root is about 1.73.
            const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) +
                                                  glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) +
                                                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
            if (ShadowFit::Reaches(m_shadow, glm::vec3(m[3]), radius)) {
                m_shadowInstances.push_back(instance);
            }
        }
        const auto count = static_cast<uint32_t>(m_shadowInstances.size()) - first;
        if (count > 0) {
            // The range indexes m_shadowInstances, not m_meshInstances, because instances out of
            // reach were left out.
            m_shadowBatches.push_back({batch.mesh, first, count, false});
        }
    }
    if (m_shadowInstances.empty()) {
        m_shadow.enabled = false; // nothing near enough casts: no pass
        return;
    }
    m_stats.shadowPasses = 1;
    m_stats.shadowCasters = static_cast<int>(m_shadowInstances.size());
    m_stats.shadowDrawCalls = static_cast<int>(m_shadowBatches.size());
}

// Expands each polyline into two triangles per segment, already in world space and facing the
// camera, so the vertices change whenever the camera moves.
void FramePlan::BuildLines(const DrawList& list) {
    m_lineVertices.clear();
    if (!m_sceneVisible) {
        return;
    }
    const glm::vec3 eye = list.camera.position;
    const glm::vec3 cameraUp = list.camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    for (const LineDraw& line : list.lines) {
        const size_t n = line.points.size();
        if (n < 2 || line.width <= 0.0f || line.color.a <= 0.0f) {
            continue;
        }
        // Each point gets a sideways offset perpendicular to the line and to the view ray, so the ribbon
        // faces the camera; inner points average the two segment directions to keep the joins closed.
        auto sideAt = [&](size_t k) {
            glm::vec3 dir(0.0f);
            if (k > 0) {
                dir += line.points[k] - line.points[k - 1];
            }
            if (k + 1 < n) {
                dir += line.points[k + 1] - line.points[k];
            }
            glm::vec3 side = glm::cross(dir, line.points[k] - eye);
            // Looking straight along the line makes the cross product vanish, and normalising it
            // would give NaN. The camera's up vector then supplies the side.
            if (glm::dot(side, side) < 1e-12f) {
                side = glm::cross(dir, cameraUp);
            }
            // With no usable direction, as when a line doubles back on itself by equal lengths,
            // the ribbon narrows to zero width at this point.
            if (glm::dot(side, side) < 1e-12f) {
                return glm::vec3(0.0f);
            }
            return glm::normalize(side) * (line.width * 0.5f);
        };
        glm::vec3 prevSide = sideAt(0);
        for (size_t k = 1; k < n; ++k) {
            const glm::vec3 side = sideAt(k);
            const glm::vec3& a = line.points[k - 1];
            const glm::vec3& b = line.points[k];
            // Repeated points make no quad, but prevSide still moves on below so that the next
            // segment starts from its own point's offset.
            if (glm::dot(b - a, b - a) > 1e-12f) {
                const LineVertex quad[6] = {{a - prevSide, line.color}, {a + prevSide, line.color},
                                            {b + side, line.color},     {a - prevSide, line.color},
                                            {b + side, line.color},     {b - side, line.color}};
                m_lineVertices.insert(m_lineVertices.end(), std::begin(quad), std::end(quad));
                ++m_stats.lineSegments;
            }
            prevSide = side;
        }
    }
}

namespace {

constexpr int PARTICLE_KEYS = 2 * 2 * PARTICLE_SPRITE_COUNT;

// Batch order: layer, then blend, then sprite, so world quads come before the overlay and alpha before additive.
int ParticleKey(const ParticleQuad& q) {
    // With 4 sprites, layer 1, blend 0 and sprite 3 would give (1 * 2 + 0) * 4 + 3 = 11.
    // BuildParticles undoes this with 11 % 4 = 3, (11 / 4) % 2 = 0 and 11 / 8 = 1.
    return (static_cast<int>(q.layer) * 2 + static_cast<int>(q.blend)) * PARTICLE_SPRITE_COUNT +
           static_cast<int>(q.sprite);
}

bool Drawable(const ParticleQuad& q, bool sceneVisible) {
    if (q.layer == ParticleLayer::World && !sceneVisible) {
        return false;
    }
    // The key indexes arrays of PARTICLE_KEYS entries, so values past the known ranges must be
    // dropped before ParticleKey is used.
    const bool known = static_cast<int>(q.sprite) < PARTICLE_SPRITE_COUNT && static_cast<int>(q.blend) < 2 &&
                       static_cast<int>(q.layer) < 2;
    // A NaN would break the depth sort's ordering, so anything not finite is dropped here.
    const bool finite = std::isfinite(q.position.x) && std::isfinite(q.position.y) && std::isfinite(q.position.z) &&
                        std::isfinite(q.size.x) && std::isfinite(q.size.y);
    return known && finite && q.color.a > 0.0f && q.size.x > 0.0f && q.size.y > 0.0f;
}

} // namespace

// Another counting sort, this time by ParticleKey. It moves small depth and index pairs, and the
// full instances are written once the order is final.
void FramePlan::BuildParticles(const DrawList& list) {
    m_particleInstances.clear();
    m_particleBatches.clear();
    m_particleOrder.clear();
    if (list.particles.empty()) {
        return;
    }
    std::array<uint32_t, PARTICLE_KEYS> counts{};
    for (const ParticleQuad& q : list.particles) {
        if (Drawable(q, m_sceneVisible)) {
            ++counts[static_cast<size_t>(ParticleKey(q))];
        }
    }
    std::array<uint32_t, PARTICLE_KEYS> cursor{};
    uint32_t total = 0;
    for (int k = 0; k < PARTICLE_KEYS; ++k) {
        cursor[static_cast<size_t>(k)] = total;
        total += counts[static_cast<size_t>(k)];
    }
    m_particleOrder.resize(total);
    for (uint32_t i = 0; i < list.particles.size(); ++i) {
        const ParticleQuad& q = list.particles[i];
        // Must give the same answer as in the counting loop, since the offsets and array sizes
        // rest on those counts.
        if (!Drawable(q, m_sceneVisible)) {
            continue;
        }
        const float depth = (m_view * glm::vec4(q.position, 1.0f)).z;
        m_particleOrder[cursor[static_cast<size_t>(ParticleKey(q))]++] = {depth, i};
    }
    m_particleInstances.resize(total);
    uint32_t first = 0;
    for (int k = 0; k < PARTICLE_KEYS; ++k) {
        const uint32_t count = counts[static_cast<size_t>(k)];
        if (count == 0) {
            continue;
        }
        const auto begin = m_particleOrder.begin() + first;
        const auto sprite = static_cast<ParticleSprite>(k % PARTICLE_SPRITE_COUNT);
        const auto blend = static_cast<ParticleBlend>((k / PARTICLE_SPRITE_COUNT) % 2);
        const auto layer = static_cast<ParticleLayer>(k / (2 * PARTICLE_SPRITE_COUNT));
        // Alpha-blended world quads cover each other, so they go far to near; additive light and the flat
        // overlay keep the order they came in.
        if (blend == ParticleBlend::Alpha && layer == ParticleLayer::World) {
            std::sort(begin, begin + count, [](const auto& a, const auto& b) {
                // Equal depths fall back to the list index, because std::sort is not stable and
                // tied quads could otherwise swap places between frames.
                return a.first > b.first || (a.first == b.first && a.second < b.second);
            });
        }
        for (uint32_t n = 0; n < count; ++n) {
            const ParticleQuad& q = list.particles[m_particleOrder[first + n].second];
            // The spare fourth components carry the rotation and size.x.
            m_particleInstances[first + n] = {glm::vec4(q.position, q.rotation), glm::vec4(q.stretch, q.size.x),
                                              q.color, q.size.y};
        }
        m_particleBatches.push_back({sprite, blend, layer, first, count});
        first += count;
    }
    m_stats.particles = static_cast<int>(total);
}

} // namespace engine
