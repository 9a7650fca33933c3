#pragma once
// Appends the UI to a frame's draw list: every active screen canvas in sorting order (children in sibling
// order, canvas-group alpha applied, scroll-view viewports as clip rects) in pixels, and every world-space
// canvas as a WorldCanvas through its object's transform. Lays the UI out first (in the world's shared
// layout, which the next frame's events then hit-test), so what Update and LateUpdate changed shows this
// frame. Call after SceneRenderer::Build (which clears the list).

#include "engine/core/Fwd.h"
#include "engine/render/DrawList.h"

namespace engine {

class IRenderer;
class UILayout;

class UIRenderer {
public:
    // width and height: the target in pixels. `textures` makes sprite textures on first use; without it
    // sprites draw as their tint (headless).
    static void Build(World& world, DrawList& out, int width, int height, IRenderer* textures = nullptr);
    // The layout of the last Build (tests and tools); valid while its world lives.
    static const UILayout& lastLayout();
};

} // namespace engine
