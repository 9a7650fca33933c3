/*
 * Gives the layout groups their shared arithmetic: where content starts under an alignment, and
 * how a child is pinned to the left or top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_childAlignment) : VerticalFraction(m_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, glm::vec2 ownSize) const {
    const float padding = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    // A width of 100 with padding of 10 on both sides and content of 60 leaves 20; a fraction of
    // 0.5 then starts at 20.
    const float surplus = ownSize[axis] - (requiredSpaceWithoutPadding + padding);
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.m_sizeDelta[axis]);
}

void LayoutGroup::Collect(UINode& node) {
    if (node.layoutGroup == nullptr) {
        node.layoutGroup = this;
    }
}

} // namespace engine
