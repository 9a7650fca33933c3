// A small software painter: fills shapes with anti-aliased edges, gradients and soft shadows into
// a premultiplied RGBA float image, and writes it as an 8-bit straight-alpha PNG.
// Pixel (x, y) covers [x, x+1) x [y, y+1); shapes are sampled at pixel centres.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Shape.h"

namespace genpictures {

// Straight (not premultiplied) colour, every channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// 0xRRGGBB with an alpha of 0..1.
Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float alpha);
// Towards black (`amount` 0..1).
Color Darker(Color c, float amount);
// Towards white (`amount` 0..1).
Color Lighter(Color c, float amount);

// What a fill paints at each point: one colour or a two-stop gradient.
struct Paint {
    enum class Kind { SOLID, LINEAR, RADIAL };
    Kind kind = Kind::SOLID;
    Color from;
    Color to;
    Vec2 start;          // linear: where `from` is; radial: the centre
    Vec2 end;            // linear: where `to` is
    float radius = 1.0f; // radial: where `to` is reached

    Paint() = default;
    Paint(Color c) : from(c), to(c) {} // NOLINT: a colour is a solid paint
    Color At(Vec2 p) const;
};

Paint Linear(Vec2 start, Color from, Vec2 end, Color to);
Paint Radial(Vec2 centre, float radius, Color from, Color to);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Paints `shape` over what is there ("source over"), scaled by `opacity` 0..1.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // Paints only where something is already drawn, keeping its coverage (shading and highlights).
    void FillAtop(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // Removes coverage inside `shape` (holes in white glyphs).
    void Erase(const Shape& shape);
    // A blurred copy of `shape` in `color`, shifted by `offset`; `blur` is about the Gaussian sigma in pixels.
    void Shadow(const Shape& shape, Vec2 offset, float blur, Color color);
    // Draws `src` scaled into the box at (x, y) of size `size` x `size` (aspect kept, area filtered).
    void Place(const Canvas& src, float x, float y, float size);

    // Straight-alpha 8-bit RGBA, top row first.
    std::vector<uint8_t> ToRgba8() const;
    bool WritePng(const std::string& path) const;

private:
    // Premultiplied RGBA.
    std::vector<float> m_pixels;
    int m_width;
    int m_height;

    void Blend(int x, int y, Color c, float coverage);
};

} // namespace genpictures
