/*
 * Keeps one process-wide map from sprite path to texture id, tied to the renderer that made the
 * ids. Get fills it on demand by decoding the sprite's image file through LoadPng, while Adopt
 * fills it early from pixels that are already decoded. Both first drop the map when they are
 * handed a different renderer, so an id is looked up only for the renderer it came from.
 */
#include "engine/ui/SpriteTextures.h"

#include <cstring>
#include <unordered_map>

#include <fmt/format.h>
#include <stb/stb_image.h>

#include "engine/log/Log.h"
#include "engine/render/IRenderer.h"

namespace engine {
namespace {

struct Cache {
    IRenderer* renderer = nullptr;
    std::unordered_map<std::string, TextureId> ids;
};

Cache& C() {
    static Cache s_cache;
    return s_cache;
}

} // namespace

bool SpriteTextures::LoadPng(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba) {
    int channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, so a row is width
    // * 4 bytes.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr || width <= 0 || height <= 0) {
        if (pixels != nullptr) {
            stbi_image_free(pixels);
        }
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    // stb gives the top row first; textures here start at the bottom.
    for (int y = 0; y < height; ++y) {
        // With a height of 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
        std::memcpy(rgba.data() + row * static_cast<size_t>(height - 1 - y), pixels + row * static_cast<size_t>(y),
                    row);
    }
    stbi_image_free(pixels);
    return true;
}

bool SpriteTextures::Adopt(const Sprite& sprite, IRenderer& renderer, int width, int height,
                           const std::vector<uint8_t>& rgba) {
    Cache& c = C();
    if (c.renderer != &renderer) {
        c.ids.clear();
        c.renderer = &renderer;
    }
    // An entry left by a failed Get counts as present too, even though its id is 0. The size test
    // keeps CreateTexture from being given a buffer that does not match the dimensions.
    if (c.ids.count(sprite.path) != 0 || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return false;
    }
    c.ids.emplace(sprite.path, renderer.CreateTexture(width, height, rgba.data()));
    Log::Debug(fmt::format("Sprite texture made ahead: {} ({}x{})", sprite.path, width, height));
    return true;
}

TextureId SpriteTextures::Get(const Sprite& sprite, IRenderer& renderer) {
    Cache& c = C();
    if (c.renderer != &renderer) {
        c.ids.clear();
        c.renderer = &renderer;
    }
    if (auto it = c.ids.find(sprite.path); it != c.ids.end()) {
        return it->second;
    }
    TextureId id = 0;
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    if (sprite.imageFile.empty() || !LoadPng(sprite.imageFile, w, h, rgba)) {
        Log::Error(fmt::format("{}: cannot read the picture of sprite '{}'", sprite.imageFile, sprite.path));
    } else {
        id = renderer.CreateTexture(w, h, rgba.data());
        Log::Debug(fmt::format("Sprite texture made: {} ({}x{})", sprite.path, w, h));
    }
    // Stored after a failure as well, with id 0, so a bad file is not decoded again on every draw.
    c.ids.emplace(sprite.path, id);
    return id;
}

void SpriteTextures::Clear() {
    C().ids.clear();
    C().renderer = nullptr;
}

size_t SpriteTextures::count() {
    return C().ids.size();
}

} // namespace engine
