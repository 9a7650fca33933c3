/*
 * Empties the per-frame lists; camera and light keep their values.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    meshes.clear();
    lines.clear();
    canvases.clear();
    ui.clear();
    particles.clear();
}

}  // namespace engine
