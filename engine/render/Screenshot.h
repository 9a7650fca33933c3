#pragma once
// PNG screenshots of what a renderer drew.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class IRenderer;

class Screenshot {
public:
    // pixels: width × height RGBA8 with rows bottom-up, as GL reads them (the file is written top-down).
    // Returns false, with the reason logged, on a size mismatch or when the file cannot be written.
    static bool WritePNG(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height);
    // Reads the renderer's last frame and writes it; false when the renderer has no real pixels.
    static bool Capture(IRenderer& renderer, int width, int height, const std::string& path);
};

}  // namespace engine
