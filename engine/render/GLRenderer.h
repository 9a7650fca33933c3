#pragma once
// The OpenGL 3.3 core renderer (entry points through libepoxy; shaders stay inside what GLES 3.0 has).
// Needs a current context for its whole life. Each frame draws into its own multisampled buffer and is
// resolved into whatever framebuffer was bound when Render was called (the window's or an offscreen one)
// by Resolve, which the caller runs just before presenting (ReadPixels runs it too): Render only hands the
// work to the driver, so the main thread can go on while a software rasteriser draws.
//
// Implemented features:
//   [x] library meshes (box, cylinder, plane, sphere), flat-shaded, one directional light (lambert + ambient)
//   [x] instanced mesh batches; blended meshes drawn after opaque ones, far to near
//   [x] lines as camera-facing ribbons, unlit
//   [x] screen UI: rounded rects with outline (SDF), images with tint and uv rect, radial/linear fills,
//       distance-field text with faux bold, nested clip rects — all in one instanced quad shader
//   [x] world-space canvases in the 3-D pass with depth test
//   [x] particles: instanced camera-facing (or stretched) quads with procedural sprites, one call per
//       sprite and blend; world ones after the lines, overlay ones over the screen UI
//   [x] MSAA at the quality settings' level (automatic: 2× on software GL up to ~540×960, none above; 4× on
//       hardware), within what the context allows; no MSAA draws straight into the target; ReadPixels of the
//       resolved frame
//   [x] shadows from the directional light: one shadow map fitted to the camera's view out to the shadow
//       distance (stable: texel-snapped), hard or soft (bilinear or 3×3-tent comparisons) by the quality
//       settings; opaque meshes cast, every mesh receives
//   [ ] textured meshes, per-vertex colours, sRGB output

#include <memory>
#include <unordered_map>

#include "engine/render/FontAtlas.h"
#include "engine/render/FramePlan.h"
#include "engine/render/IRenderer.h"

namespace engine {

class GLRenderer final : public IRenderer {
public:
    // Null (with the reason logged) when there is no current context or a shader fails to build.
    // font may be null (no text); it must outlive the renderer.
    static std::unique_ptr<GLRenderer> Create(const FontAtlas* font);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The first call also draws a throwaway frame with every kind of draw, so that the driver builds its
    // shader variants then and not in the middle of play.
    void Render(const DrawList& list, int width, int height) override;
    // Resolves the last frame into its target; waits for the driver to finish drawing it. Call before
    // presenting; does nothing when already resolved or when the frame was drawn straight into the target.
    void Resolve();
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    const RenderStats& LastFrameStats() const override { return m_plan.Stats(); }

    // MSAA samples per pixel of the last frame's buffer (0: drawn straight into the target).
    int Samples() const { return m_samples; }

private:
    explicit GLRenderer(const FontAtlas* font) : m_font(font) {}
    bool Init();
    void ReportGraphicsMemory();
    void EnsureTargets(int width, int height);
    void DeleteTargets();
    void WarmUp(int width, int height);
    void UploadNewGlyphs();
    void UploadMeshInstances();
    void EnsureShadowMap(int size, bool linear);
    void DrawShadowMap();
    void DrawMeshBatch(const MeshBatch& batch);
    void DrawMeshes(const DrawList& list);
    void DrawLines();
    void DrawUI(const DrawList& list, int width, int height, bool worldCanvases);
    void DrawParticles(int width, int height, ParticleLayer layer);
    unsigned BoundTexture(TextureId id) const;

    const FontAtlas* m_font;
    FramePlan m_plan;
    struct MeshBuffers {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        int indexCount = 0;
    };
    MeshBuffers m_meshes[MESH_ID_COUNT];
    static constexpr int SHADOW_FILTER_COUNT = 4; // ShadowFilter's values
    static constexpr int SHADOW_TEXTURE_UNIT = 2;
    unsigned m_meshPrograms[SHADOW_FILTER_COUNT] = {};
    unsigned m_shadowProgram = 0;
    unsigned m_shadowTexture = 0;
    unsigned m_shadowFramebuffer = 0;
    int m_shadowSize = 0;
    bool m_shadowLinear = false;
    bool m_shadowComplete = false;
    bool m_shadowDrawn = false; // this frame's map is ready for the main pass
    unsigned m_lineProgram = 0;
    unsigned m_uiProgram = 0;
    unsigned m_particleProgram = 0;
    unsigned m_particleVao = 0;
    unsigned m_particleBuffer = 0;
    unsigned m_instanceBuffer = 0;
    unsigned m_shadowInstanceBuffer = 0;
    unsigned m_lineVao = 0;
    unsigned m_lineBuffer = 0;
    unsigned m_uiVao = 0;
    unsigned m_uiBuffer = 0;
    unsigned m_whiteTexture = 0;
    unsigned m_fontTexture = 0;
    std::unordered_map<TextureId, unsigned> m_textures;
    TextureId m_nextTexture = 1;
    // The multisampled frame; resolved into m_target after each frame.
    unsigned m_frameBuffer = 0;
    unsigned m_colorBuffer = 0;
    unsigned m_depthBuffer = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_samples = 0;
    bool m_targetsStale = true; // size or MSAA level changed
    int m_maxSamples = 0;
    int m_qualityListener = 0;
    unsigned m_target = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    bool m_hasFrame = false;
    bool m_resolvePending = false;
    bool m_warmedUp = false;
};

}  // namespace engine
