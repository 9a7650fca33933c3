#pragma once
// The headless renderer: builds the same frame plan as the GL renderer (so the counts are the ones a real
// frame would have) and draws nothing.
//
// Implemented features:
//   [x] draw-call, instance, segment, quad and glyph counts per frame (LastFrameStats)
//   [x] the 3-D pass's pixel rect (Plan().Viewport()) and matrices, as the GL renderer sets them
//   [x] texture ids handed out and released like the GL renderer's
//   [ ] pixels: ReadPixels returns the clear colour and false

#include <unordered_set>

#include "engine/render/FontAtlas.h"
#include "engine/render/FramePlan.h"
#include "engine/render/IRenderer.h"

namespace engine {

class NullRenderer final : public IRenderer {
public:
    // font may be null (text is then not counted); it must outlive the renderer.
    explicit NullRenderer(const FontAtlas* font = nullptr) : m_font(font) {}

    void Render(const DrawList& list, int width, int height) override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    const RenderStats& LastFrameStats() const override { return m_plan.Stats(); }

    int FramesRendered() const { return m_frames; }
    const FramePlan& Plan() const { return m_plan; }

private:
    const FontAtlas* m_font;
    FramePlan m_plan;
    glm::vec4 m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::unordered_set<TextureId> m_textures;
    TextureId m_nextTexture = 1;
    int m_frames = 0;
};

}  // namespace engine
