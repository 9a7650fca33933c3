/*
 * Stands in for a GPU renderer: Render builds the FramePlan that the statistics come from and
 * remembers the clear colour, ReadPixels fills its buffer with that colour, and textures are just
 * ids in a set.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/log/Check.h"
#include "engine/render/QualitySettings.h"

namespace engine {

void NullRenderer::Render(const DrawList& list, int width, int height) {
    ENGINE_FAIL_COND(width <= 0 || height <= 0);
    m_plan.Build(list, m_font, width, height, ShadowSettings::FromQuality(QualitySettings::Current()));
    m_clearColor = list.camera.clearColor;
    ++m_frames;
}

bool NullRenderer::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.clear();
    ENGINE_FAIL_COND_V(x < 0 || y < 0 || width <= 0 || height <= 0, false);
    uint8_t clear[4];
    for (int c = 0; c < 4; ++c) {
        // Adding 0.5 rounds to the nearest byte: 0.78 × 255 = 198.9 becomes 199, where plain
        // truncation would give 198.
        clear[c] = static_cast<uint8_t>(std::clamp(m_clearColor[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        std::copy(clear, clear + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return false;
}

TextureId NullRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    ENGINE_FAIL_COND_V(width <= 0 || height <= 0 || rgba == nullptr, 0);
    // Ids start at 1 because 0 means the white texture.
    const TextureId id = m_nextTexture++;
    m_textures.insert(id);
    return id;
}

void NullRenderer::DestroyTexture(TextureId id) {
    m_textures.erase(id);
}

}  // namespace engine
