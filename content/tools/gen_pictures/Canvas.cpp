/*
 * Rasterises shapes into a float image and converts it to PNG bytes. Fill, FillAtop, Erase and
 * Shadow clip the shape's bounds to the canvas, take the signed distance at each pixel centre and
 * turn it into coverage. Colours arrive straight and are premultiplied as they are written, so
 * ToRgba8 divides by alpha before rounding to bytes. The order of calls matters, because each one
 * works on the pixels that earlier ones left.
 */
#include "Canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace genpictures {

// For example, 0xFF8000 gives red 1, green 128/255 (about 0.502) and blue 0.
Color Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Interpolates alpha along with the colour and does not clamp t; Paint::At clamps it before
// calling.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// Mixing towards black of the same alpha leaves the opacity unchanged. An amount of 0.25 keeps
// three quarters of each colour channel.
Color Darker(Color c, float amount) {
    return Mix(c, Color{0.0f, 0.0f, 0.0f, c.a}, amount);
}

Color Lighter(Color c, float amount) {
    return Mix(c, Color{1.0f, 1.0f, 1.0f, c.a}, amount);
}

Color Paint::At(Vec2 p) const {
    switch (kind) {
    case Kind::SOLID:
        return from;
    case Kind::LINEAR: {
        const Vec2 axis = end - start;
        const float len2 = Dot(axis, axis);
        // Projects the point onto the axis, so only the position along it counts. With start (0,
        // 0) and end (10, 0), the point (4, 7) gives 40 / 100 = 0.4. If both ends coincide, t is 0
        // and the paint is plain `from`.
        const float t = len2 > 0.0f ? std::clamp(Dot(p - start, axis) / len2, 0.0f, 1.0f) : 0.0f;
        return Mix(from, to, t);
    }
    case Kind::RADIAL:
        // Points at the radius or beyond get `to`. The radius must be above zero because it
        // divides.
        return Mix(from, to, std::clamp(Length(p - start) / radius, 0.0f, 1.0f));
    }
    return from;
}

Paint Linear(Vec2 start, Color from, Vec2 end, Color to) {
    Paint p;
    p.kind = Paint::Kind::LINEAR;
    p.from = from;
    p.to = to;
    p.start = start;
    p.end = end;
    return p;
}

Paint Radial(Vec2 centre, float radius, Color from, Color to) {
    Paint p;
    p.kind = Paint::Kind::RADIAL;
    p.from = from;
    p.to = to;
    p.start = centre;
    p.radius = radius;
    return p;
}

// All zeros means fully transparent. The buffer is sized from the parameters, not the members,
// because m_pixels is declared first and so is initialised before them.
Canvas::Canvas(int width, int height)
    : m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f), m_width(width), m_height(height) {}

namespace {

// A pixel box whose x1 and y1 are exclusive.
struct Span {
    int x0, y0, x1, y1;
};

// The extra pixel on each side leaves room for the soft edge. Bounds from 3.4 to 7.2 give pixels 2
// to 8 on a wide enough canvas. A shape wholly outside yields a start at or past the end, so the
// callers' loops do not run.
Span Clip(const Rect& r, int w, int h) {
    return {std::max(0, static_cast<int>(std::floor(r.x0)) - 1), std::max(0, static_cast<int>(std::floor(r.y0)) - 1),
            std::min(w, static_cast<int>(std::ceil(r.x1)) + 1), std::min(h, static_cast<int>(std::ceil(r.y1)) + 1)};
}

// Makes an edge one pixel wide from a distance that is negative inside: -0.5 or less gives 1, 0
// gives 0.5, 0.25 gives 0.25, and 0.5 or more gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

} // namespace

// Does no bounds check, so callers must pass coordinates already clipped to the canvas. Opaque
// white at coverage 0.5 over opaque black leaves colour 0.5 and alpha 0.5 + 0.5 = 1.
void Canvas::Blend(int x, int y, Color c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    float* px = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    const float keep = 1.0f - a;
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    const Span s = Clip(shape.Bounds(), m_width, m_height);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float cov = Coverage(shape.Distance(p));
            if (cov > 0.0f) {
                Blend(x, y, paint.At(p), cov * opacity);
            }
        }
    }
}

// The target colour is scaled by the pixel's own alpha because the buffer is premultiplied. With
// alpha 0.5, red 0.1, a paint red of 1 and a mix of 0.5, red becomes 0.1 + (0.5 - 0.1) * 0.5 =
// 0.3. A transparent pixel stays empty.
void Canvas::FillAtop(const Shape& shape, const Paint& paint, float opacity) {
    const Span s = Clip(shape.Bounds(), m_width, m_height);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float cov = Coverage(shape.Distance(p));
            if (cov <= 0.0f) {
                continue;
            }
            float* px = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
            const Color c = paint.At(p);
            const float a = c.a * cov * opacity;
            // Mixes the colour in while the pixel's own alpha stays as it was.
            px[0] += (c.r * px[3] - px[0]) * a;
            px[1] += (c.g * px[3] - px[1]) * a;
            px[2] += (c.b * px[3] - px[2]) * a;
        }
    }
}

void Canvas::Erase(const Shape& shape) {
    const Span s = Clip(shape.Bounds(), m_width, m_height);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float keep = 1.0f - Coverage(shape.Distance(p));
            float* px = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
            // Alpha and premultiplied colour shrink by the same factor, so what remains keeps its
            // hue.
            for (int c = 0; c < 4; ++c) {
                px[c] *= keep;
            }
        }
    }
}

// Paints over the existing pixels like Fill, so it has to be called before the shape that should
// lie on top of it.
void Canvas::Shadow(const Shape& shape, Vec2 offset, float blur, Color color) {
    const Shape moved = shape.Moved(offset);
    // Three sigma on each side holds nearly all of a Gaussian's weight.
    const int reach = static_cast<int>(std::ceil(blur * 3.0f));
    const Span s = Clip(moved.Bounds().Expand(static_cast<float>(reach)), m_width, m_height);
    const int w = s.x1 - s.x0;
    const int h = s.y1 - s.y0;
    // Leaves before a negative width or height could turn into a huge buffer size.
    if (w <= 0 || h <= 0) {
        return;
    }
    std::vector<float> cov(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vec2 p{static_cast<float>(x + s.x0) + 0.5f, static_cast<float>(y + s.y0) + 0.5f};
            cov[static_cast<size_t>(y * w + x)] = Coverage(moved.Distance(p));
        }
    }
    // Without blur the coverage is used as it is, giving a hard-edged copy; the kernel formula
    // would divide by zero.
    if (blur > 0.0f) {
        std::vector<float> kernel(static_cast<size_t>(2 * reach + 1));
        float sum = 0.0f;
        for (int i = -reach; i <= reach; ++i) {
            const float k = std::exp(-0.5f * static_cast<float>(i * i) / (blur * blur));
            kernel[static_cast<size_t>(i + reach)] = k;
            sum += k;
        }
        // Weights that sum to 1 keep the inside of a large shape at full coverage.
        for (float& k : kernel) {
            k /= sum;
        }
        // A Gaussian splits into a horizontal and a vertical pass. For a blur of 4 the reach is
        // 12, so each pixel needs 2 * 25 samples instead of 625. The separate buffer keeps already
        // blurred values out of their neighbours' sums.
        std::vector<float> tmp(cov.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float acc = 0.0f;
                for (int i = -reach; i <= reach; ++i) {
                    const int xx = x + i;
                    // Samples outside the box count as zero coverage, and the other weights are
                    // not raised to make up for them.
                    if (xx >= 0 && xx < w) {
                        acc += cov[static_cast<size_t>(y * w + xx)] * kernel[static_cast<size_t>(i + reach)];
                    }
                }
                tmp[static_cast<size_t>(y * w + x)] = acc;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float acc = 0.0f;
                for (int i = -reach; i <= reach; ++i) {
                    const int yy = y + i;
                    if (yy >= 0 && yy < h) {
                        acc += tmp[static_cast<size_t>(yy * w + x)] * kernel[static_cast<size_t>(i + reach)];
                    }
                }
                cov[static_cast<size_t>(y * w + x)] = acc;
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Blend(x + s.x0, y + s.y0, color, cov[static_cast<size_t>(y * w + x)]);
        }
    }
}

void Canvas::Place(const Canvas& src, float x, float y, float size) {
    // The longer side fills the box and the shorter one is centred. A 200 x 100 source at size 50
    // has scale 0.25, measures 50 x 25 and starts 12.5 below y.
    const float scale = size / static_cast<float>(std::max(src.m_width, src.m_height));
    const float dw = static_cast<float>(src.m_width) * scale;
    const float dh = static_cast<float>(src.m_height) * scale;
    const float ox = x + (size - dw) * 0.5f;
    const float oy = y + (size - dh) * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor(ox)));
    const int y0 = std::max(0, static_cast<int>(std::floor(oy)));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(ox + dw)));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(oy + dh)));
    for (int dy = y0; dy < y1; ++dy) {
        for (int dx = x0; dx < x1; ++dx) {
            // The source pixels whose centres fall inside this destination pixel, or the nearest one.
            const float u0 = (static_cast<float>(dx) - ox) / scale;
            const float v0 = (static_cast<float>(dy) - oy) / scale;
            const float u1 = u0 + 1.0f / scale;
            const float v1 = v0 + 1.0f / scale;
            // Source pixel i has its centre at i + 0.5, so this is the first one at or after u0.
            // At scale 0.25 the range 4 to 8 selects pixels 4 to 7. When enlarging, the range may
            // hold no centre, and the maximum below then still takes one pixel.
            int sx0 = static_cast<int>(std::ceil(u0 - 0.5f));
            int sy0 = static_cast<int>(std::ceil(v0 - 0.5f));
            int sx1 = std::max(sx0 + 1, static_cast<int>(std::ceil(u1 - 0.5f)));
            int sy1 = std::max(sy0 + 1, static_cast<int>(std::ceil(v1 - 0.5f)));
            // The starts are clamped first because the ends are clamped against them. At least one
            // pixel always remains, so the division by n is valid.
            sx0 = std::clamp(sx0, 0, src.m_width - 1);
            sy0 = std::clamp(sy0, 0, src.m_height - 1);
            sx1 = std::clamp(sx1, sx0 + 1, src.m_width);
            sy1 = std::clamp(sy1, sy0 + 1, src.m_height);
            float acc[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const float* p = &src.m_pixels[(static_cast<size_t>(sy) * static_cast<size_t>(src.m_width) +
                                                    static_cast<size_t>(sx)) *
                                                   4];
                    for (int c = 0; c < 4; ++c) {
                        acc[c] += p[c];
                    }
                }
            }
            const float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
            float* d =
                &m_pixels[(static_cast<size_t>(dy) * static_cast<size_t>(m_width) + static_cast<size_t>(dx)) * 4];
            // The average is taken over premultiplied values, so transparent source pixels add no
            // colour of their own, and the result goes over the destination.
            const float a = acc[3] / n;
            for (int c = 0; c < 4; ++c) {
                d[c] = acc[c] / n + d[c] * (1.0f - a);
            }
        }
    }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    std::vector<float> straight(count * 4, 0.0f);
    std::vector<uint8_t> known(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const float a = m_pixels[i * 4 + 3];
        // An alpha of 1/512 times 255 is just under 0.5 and rounds to 0. Pixels up to that limit
        // end up invisible, so their colour is not recovered by division but filled in below.
        if (a > 1.0f / 512.0f) {
            for (int c = 0; c < 3; ++c) {
                straight[i * 4 + static_cast<size_t>(c)] =
                    std::clamp(m_pixels[i * 4 + static_cast<size_t>(c)] / a, 0.0f, 1.0f);
            }
            known[i] = 1;
        }
        straight[i * 4 + 3] = std::clamp(a, 0.0f, 1.0f);
    }
    // Invisible pixels next to an edge take the colour of their drawn neighbours, so a filtered
    // (bilinear, mipmapped) sample at the edge does not pull in black.
    for (int pass = 0; pass < 4; ++pass) {
        // Pixels filled in this pass become sources only in the next one. Each pass therefore
        // spreads colour by exactly one pixel, four in all, regardless of the scan order.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const size_t i = static_cast<size_t>(y * m_width + x);
                if (known[i]) {
                    continue;
                }
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx;
                        const int yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= m_width || yy >= m_height) {
                            continue;
                        }
                        const size_t j = static_cast<size_t>(yy * m_width + xx);
                        if (known[j]) {
                            for (int c = 0; c < 3; ++c) {
                                sum[c] += straight[j * 4 + static_cast<size_t>(c)];
                            }
                            ++n;
                        }
                    }
                }
                if (n > 0) {
                    for (int c = 0; c < 3; ++c) {
                        // Only colour is written; the alpha stays as it was, so the pixel remains
                        // invisible.
                        straight[i * 4 + static_cast<size_t>(c)] = sum[c] / static_cast<float>(n);
                    }
                    next[i] = 1;
                }
            }
        }
        known.swap(next);
    }
    std::vector<uint8_t> out(count * 4);
    for (size_t i = 0; i < count * 4; ++i) {
        // The values lie within 0 to 1 by now, so the rounded result fits a byte; 0.5 becomes 128.
        out[i] = static_cast<uint8_t>(std::lround(straight[i] * 255.0f));
    }
    return out;
}

// The last argument is the length of a row in bytes. Returns false when stb reports a failed
// write.
bool Canvas::WritePng(const std::string& path) const {
    const std::vector<uint8_t> rgba = ToRgba8();
    return stbi_write_png(path.c_str(), m_width, m_height, 4, rgba.data(), m_width * 4) != 0;
}

} // namespace genpictures
