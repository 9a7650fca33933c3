#pragma once
// What one frame cost the renderer, for the debug counters and the tests. Both renderers fill it from
// the same frame plan, so the null renderer reports the draw calls the GL one would make.

namespace engine {

struct RenderStats {
    int drawCalls = 0; // mesh batches + the line pass + UI batches (screen and world canvases) + particle batches
    int meshInstances = 0;
    int lineSegments = 0;
    int uiQuads = 0;   // shapes and images after culling, screen and canvases
    int glyphs = 0;    // glyph quads after culling
    int canvases = 0;  // world canvases with at least one visible element
    int particles = 0; // particle quads drawn (world and overlay)
    int shadowPasses = 0;    // 1 when the frame draws a shadow map
    int shadowCasters = 0;   // mesh instances drawn into it (the opaque ones that reach into the light's box)
    int shadowDrawCalls = 0; // its calls (one per mesh among the casters), not counted in drawCalls
};

}  // namespace engine
