// The recipes of every picture the game ships, grouped by the folder under Sprites/ they go to.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace genpictures {

struct Picture {
    std::string name;             // path under Sprites/ without extension: "Portraits/Driver01"
    std::function<Canvas()> make; // draws it; the same every run
};

// Icons are ICON_SIZE square; Glyph paints a shape white on transparent, to be tinted.
constexpr int ICON_SIZE = 128;
Canvas Glyph(const Shape& shape);

std::vector<Picture> PortraitPictures();
std::vector<Picture> EmojiPictures();
std::vector<Picture> IconPictures();
std::vector<Picture> UiPictures();
std::vector<Picture> ProgressionPictures();

} // namespace genpictures
