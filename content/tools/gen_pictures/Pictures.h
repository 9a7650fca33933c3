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

std::vector<Picture> PortraitPictures();
std::vector<Picture> EmojiPictures();
std::vector<Picture> IconPictures();
std::vector<Picture> UiPictures();
std::vector<Picture> ProgressionPictures();

} // namespace genpictures
