#pragma once
// What the game loop draws through: one DrawList per frame into a target of the given pixel size.
// Implemented by GLRenderer (a real context) and NullRenderer (headless runs and tests).

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"

namespace engine {

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Draws the whole frame; width and height are the target's size in pixels.
    virtual void Render(const DrawList& list, int width, int height) = 0;
    // RGBA8 pixels of the last rendered frame, rows bottom-up (GL order). Returns false (and leaves rgba
    // holding the clear colour, or empty for a bad rect) when there are no real pixels to read.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;
    // An RGBA8 texture, rows bottom-up, straight alpha. Returns 0 (the white texture) on failure.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // Draws using a destroyed or unknown id fall back to the white texture.
    virtual void DestroyTexture(TextureId id) = 0;
    virtual const RenderStats& LastFrameStats() const = 0;
};

}  // namespace engine
