#pragma once
// Screenshots the end-to-end tests read back: a PNG decoded to RGBA, looked up by fractions of its
// size from the top-left, and a few colour tests shared by the tests that judge the road.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace testing_common {

using Colour = std::array<int, 3>;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at fractions of the width and height, from the top-left.
    Colour At(double fx, double fy) const;
    // Share of the pixels in the band of rows [top, bottom) (fractions from the top) that `match`.
    double Share(double top, double bottom, const std::function<bool(const Colour&)>& match) const;
    // Distinct colours, exactly.
    size_t DistinctColours() const;
    // Distinct colours on a grid of 16 levels a channel: a blank or flat frame has a handful.
    size_t CoarseColours() const;
};

// Nullopt when the file is missing or not a picture.
std::optional<Picture> LoadPng(const std::filesystem::path& file);

int Brightness(const Colour& c);
bool Sky(const Colour& c);
// The laptop's dark blue screen.
bool LaptopScreen(const Colour& c);

} // namespace testing_common
