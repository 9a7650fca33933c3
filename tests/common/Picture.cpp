/*
 * Decodes a PNG into four bytes per pixel and measures its colours. LoadPng fills the Picture that
 * the methods index row by row, ignoring alpha, and the free functions judge a single Colour, so
 * Sky or LaptopScreen can be passed to Share.
 */
#include "tests/common/Picture.h"

#include <set>

#include <stb/stb_image.h>

namespace testing_common {

Colour Picture::At(double fx, double fy) const {
    // Fractions must stay below 1: at width 200, 0.5 gives column 100, but 1.0 gives 200, one past
    // the last.
    const int x = static_cast<int>(fx * width);
    const int y = static_cast<int>(fy * height);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

double Picture::Share(double top, double bottom, const std::function<bool(const Colour&)>& match) const {
    size_t hits = 0;
    size_t total = 0;
    // Both edges truncate, so adjoining bands share no row: at height 10, 0 to 0.25 covers rows
    // 0-1 and 0.25 to 0.5 rows 2-4.
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            hits += match({rgba[i], rgba[i + 1], rgba[i + 2]}) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(hits) / static_cast<double>(total) : 0.0;
}

size_t Picture::DistinctColours() const {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert((uint32_t(rgba[i]) << 16) | (uint32_t(rgba[i + 1]) << 8) | rgba[i + 2]);
    }
    return colours.size();
}

size_t Picture::CoarseColours() const {
    std::vector<bool> seen(1 << 12, false);
    size_t count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Packs the top 4 bits of each channel into 12, hence 4096 flags: (255, 128, 0) becomes
        // 15, 8, 0, key 3968.
        const size_t key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
        count += seen[key] ? 0 : 1;
        seen[key] = true;
    }
    return count;
}

std::optional<Picture> LoadPng(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    // The final 4 forces RGBA whatever the file holds, which the size computed below relies on.
    stbi_uc* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (data == nullptr) {
        return std::nullopt;
    }
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    stbi_image_free(data);
    return p;
}

int Brightness(const Colour& c) {
    return c[0] + c[1] + c[2];
}

bool Sky(const Colour& c) {
    // (120, 180, 230) passes; a light grey (230, 230, 230) fails because blue does not lead red by
    // more than 40.
    return c[2] > 200 && c[2] > c[0] + 40 && c[1] > c[0];
}

bool LaptopScreen(const Colour& c) {
    return c[0] < 50 && c[1] < 70 && c[2] > 70 && c[2] < 170 && c[2] > c[1] + 40;
}

} // namespace testing_common
