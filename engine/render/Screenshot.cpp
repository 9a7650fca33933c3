/*
 * Capture pulls RGBA bytes out of a renderer and hands them to WritePNG, which checks the byte
 * count, reverses the row order and encodes the file; failures are logged with the path and
 * returned as false.
 */
#include "engine/render/Screenshot.h"

#include <cstring>

#include <fmt/format.h>
#include <stb/stb_image_write.h>

#include "engine/log/Log.h"
#include "engine/render/IRenderer.h"

namespace engine {

bool Screenshot::WritePNG(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
    // The sign checks come first, so a negative size never reaches the casts to size_t. A 2x3
    // image must hold exactly 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error(
            fmt::format("Screenshot {}: {} bytes do not make a {}x{} RGBA image", path, pixels.size(), width, height));
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int row = 0; row < height; ++row) {
        // With height 3, output rows 0, 1, 2 copy source rows 2, 1, 0.
        std::memcpy(&flipped[static_cast<size_t>(row) * stride],
                    &pixels[static_cast<size_t>(height - 1 - row) * stride], stride);
    }
    if (stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride)) == 0) {
        Log::Error(fmt::format("Screenshot {}: cannot write the file", path));
        return false;
    }
    return true;
}

bool Screenshot::Capture(IRenderer& renderer, int width, int height, const std::string& path) {
    std::vector<uint8_t> pixels;
    if (!renderer.ReadPixels(0, 0, width, height, pixels)) {
        Log::Error(fmt::format("Screenshot {}: the renderer has no pixels to read", path));
        return false;
    }
    return WritePNG(path, pixels, width, height);
}

}  // namespace engine
