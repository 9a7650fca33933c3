#pragma once
// GPU textures of sprites, made on first draw through the renderer and cached by sprite path for the rest
// of the run. A renderer that differs from the cached one (a new GL context) starts a fresh cache, as the
// old ids belong to the old context. Headless runs pass no renderer and keep no textures.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/render/DrawList.h"

namespace engine {

class IRenderer;

class SpriteTextures {
public:
    // The sprite's texture; 0 (the white texture) when its PNG cannot be read (logged once per path).
    static TextureId Get(const Sprite& sprite, IRenderer& renderer);
    // Makes the sprite's texture from pixels decoded elsewhere (RGBA8, rows bottom-up) unless it is cached
    // already; true when it made one.
    static bool Adopt(const Sprite& sprite, IRenderer& renderer, int width, int height, const std::vector<uint8_t>& rgba);
    // Forgets every cached id (the textures stay with their renderer).
    static void Clear();
    static size_t count();
    // Decodes a PNG file to RGBA8 with rows bottom-up (the renderer's order). False on failure.
    static bool LoadPng(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba);
};

} // namespace engine
