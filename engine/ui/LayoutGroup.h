#pragma once
// Base of the layout groups: they place and size their active children (except those whose LayoutElement
// ignores layout) inside their own rect less the padding, with the children's anchors set to the parent's
// top-left corner. Sizes come from each child's min / preferred / flexible sizes (LayoutElement, a text's
// measure, a nested group's totals). The UI layout pass runs the groups every frame, widths first, then
// heights (so wrapped text gets its height from its final width).

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

struct RectOffset {
    static void Reflect(auto& t) {
        t.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// What a layout asks of an element along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f; // at least min
    float flexible = 0.0f;
};

class LayoutGroup : public UIBehaviour {
public:
    static void Reflect(auto& t) {
        t.Field("m_padding", &LayoutGroup::m_padding).Field("m_childAlignment", &LayoutGroup::m_childAlignment);
    }

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;

    // Totals along `axis` (0 horizontal, 1 vertical) from the children's sizes; `ownSize` is the group's
    // rect size (the grid needs its width to count rows).
    virtual LayoutSizes CalculateLayout(int axis, const std::vector<LayoutSizes>& children,
                                        const std::vector<RectTransform*>& rects, glm::vec2 ownSize) const = 0;
    // Places and sizes the children along `axis` inside `ownSize`.
    virtual void SetLayout(int axis, const std::vector<LayoutSizes>& children, const std::vector<RectTransform*>& rects,
                           glm::vec2 ownSize) const = 0;

    void Collect(UINode& node) override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    // Offset from the padded edge of the group for content of `requiredSpaceWithoutPadding`, per alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, glm::vec2 ownSize) const;
    float AlignmentOnAxis(int axis) const;
    // Puts the child `pos` units in from the left (axis 0) or top (axis 1) edge, `size` long.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

} // namespace engine
