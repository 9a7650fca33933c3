#pragma once
// An axis-aligned rectangle: bottom-left corner and size, y up. UI rects are in the units of the space
// they are given in (an element's own units with its pivot at the origin, canvas units or pixels).

#include <glm/glm.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    float x() const { return min.x; }
    float y() const { return min.y; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges included on the low side, excluded on the high side, so two touching rects never both hold a point.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
