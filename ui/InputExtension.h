#pragma once
// Pointer position measured in screen widths: x and y are both divided by the screen width (not y by
// the height), so one unit is the same length on either axis. On a portrait screen y runs from 0 up
// to height / width at the top edge (about 1.78 on 1080 × 1920).

#include <glm/glm.hpp>

struct InputExtension {
    InputExtension() = delete;

    static glm::vec2 unescaledMousePosition();
};
