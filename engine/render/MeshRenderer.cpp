/*
 * Turns the live scene into a DrawList in one walk over its active objects. Mesh and line
 * components append entries, the first enabled camera and the first enabled light fill single
 * slots, and other components can add draws of their own through DrawSource.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/DrawSource.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void SceneRenderer::Build(World& world, DrawList& out) {
    out.Clear();
    bool haveCamera = false;
    bool haveLight = false;
    world.ForEachObject(false, [&](GameObject& object) {
        for (const auto& component : object.components()) {
            if (!component->enabled()) {
                continue;
            }
            if (auto* mesh = ComponentCast<MeshRenderer>(component.get())) {
                out.meshes.push_back({mesh->m_mesh, object.transform().localToWorldMatrix(), mesh->m_color});
            } else if (auto* line = ComponentCast<LineRenderer>(component.get())) {
                if (line->m_points.size() >= 2) {
                    out.lines.push_back({line->m_points, line->m_width, line->m_color});
                }
            } else if (auto* camera = ComponentCast<Camera>(component.get()); camera != nullptr && !haveCamera) {
                // Later cameras fail the test above, so the first in walk order wins, the same
                // choice Camera::main makes.
                haveCamera = true;
                out.camera = camera->Describe();
            } else if (auto* light = ComponentCast<DirectionalLightComponent>(component.get());
                       light != nullptr && !haveLight) {
                haveLight = true;
                out.light.direction = object.transform().forward();
                out.light.color = light->m_color;
                out.light.ambient = light->m_ambient;
            } else if (const auto* source = dynamic_cast<const DrawSource*>(component.get())) {
                // A DrawSource that is also a mesh or line renderer does not get here, because the
                // chain stops at the first match.
                source->AppendDraws(out);
            }
        }
        return true;
    });
}

}  // namespace engine
