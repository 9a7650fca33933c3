#pragma once
// Turns a list of UI commands into GPU-ready quad instances grouped into batches: one batch lasts until an
// image needs a different texture. Clip rects are applied per instance in the shader, so scroll views do not
// break batches. Elements that are fully clipped, empty or transparent are dropped here.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"

namespace engine {

// Layout matches the UI shader's per-instance attributes; keep them in step.
struct UIInstance {
    glm::vec4 rect;   // x, y, width, height
    glm::vec4 uv;     // u0, v0, u1, v1
    glm::vec4 color;  // fill colour, image tint or text colour (straight alpha)
    glm::vec4 outlineColor;
    glm::vec4 shape;  // corner radius, outline width, mode (0 shape, 1 image, 2 text), text edge shift
    glm::vec4 fill;   // method, amount, origin (0 bottom, 1 right, 2 top, 3 left), clockwise
    glm::vec4 clip;   // x0, y0, x1, y1
};

struct UIBatch {
    uint32_t first = 0;  // index of the first instance
    uint32_t count = 0;
    TextureId texture = 0;  // the image texture this batch samples, 0 for none; text reads the font atlas
    int canvas = -1;        // index into DrawList::canvases, -1 for the screen
};

class UIBatcher {
public:
    // Appends to instances and batches. bounds culls (screen: the viewport; canvases: unbounded).
    // Returns false when the clip pushes and pops do not match (the frame still draws).
    bool Build(const std::vector<UICommand>& commands, const FontAtlas* font, int canvas, glm::vec4 bounds,
               std::vector<UIInstance>& instances, std::vector<UIBatch>& batches, int& quads, int& glyphs);

    static constexpr float UNBOUNDED = 1.0e9f;

private:
    void Emit(const UIInstance& instance, TextureId texture, int canvas, std::vector<UIInstance>& instances,
              std::vector<UIBatch>& batches, bool usesTexture);

    std::vector<glm::vec4> m_clipStack;
    std::vector<GlyphQuad> m_glyphScratch;
};

}  // namespace engine
