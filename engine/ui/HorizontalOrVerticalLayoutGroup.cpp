/*
 * Sizes and places children in a single row or column, with m_vertical choosing the direction.
 * Both passes read each child through ChildSizes, which applies the control and expand switches,
 * so they work from the same figures. Across the direction each child is fitted to the group
 * separately. Along it the children share the length: they shrink from preferred towards minimum
 * when space is short, and divide any surplus by their flexible weights.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(int axis, const LayoutSizes& child,
                                                        const RectTransform& rect) const {
    const bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool expand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = child;
    } else {
        // A child whose size is not controlled counts with its current sizeDelta as both minimum
        // and preferred, so it cannot be squeezed.
        s.min = rect.m_sizeDelta[axis];
        s.preferred = s.min;
        s.flexible = 0.0f;
    }
    // Forced expansion gives a weight of at least 1, and a larger weight of the child's own is
    // kept.
    if (expand) {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis, const std::vector<LayoutSizes>& children,
                                                             const std::vector<RectTransform*>& rects,
                                                             glm::vec2 /*ownSize*/) const {
    const float padding = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    // Across the group's direction the largest child decides; along it the children add up.
    const bool across = m_vertical != (axis == 1);
    LayoutSizes total{padding, padding, 0.0f};
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes s = ChildSizes(axis, children[i], *rects[i]);
        if (across) {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + m_spacing;
            total.preferred += s.preferred + m_spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop added a spacing after each child, including the last. An empty group added none, so
    // nothing is taken off.
    if (!across && !children.empty()) {
        total.min -= m_spacing;
        total.preferred -= m_spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis, const std::vector<LayoutSizes>& children,
                                                const std::vector<RectTransform*>& rects, glm::vec2 ownSize) const {
    const float size = ownSize[axis];
    const bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    // True for the width of a vertical group and the height of a horizontal one.
    const bool across = m_vertical != (axis == 1);
    const float padding = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    const float innerSize = size - padding;

    if (across) {
        for (size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes s = ChildSizes(axis, children[i], *rects[i]);
            // With 200 inside, a minimum of 50 and a preferred size of 120, a child gets 120, or
            // the full 200 if it is flexible. With less than 50 inside it keeps 50 and overflows.
            const float required =
                std::clamp(innerSize, s.min, s.flexible > 0.0f ? std::max(size, s.min) : s.preferred);
            const float start = GetStartOffset(axis, required, ownSize);
            if (control) {
                SetChildAlongAxis(*rects[i], axis, start, required);
            } else {
                // The child keeps its own size and is shifted within its slot: a slot of 200, a
                // child of 100 and an alignment of 0.5 give an offset of 50.
                const float offsetInCell = (required - rects[i]->m_sizeDelta[axis]) * alignment;
                SetChildAlongAxis(*rects[i], axis, start + offsetInCell);
            }
        }
        return;
    }

    const LayoutSizes total = CalculateLayout(axis, children, rects, ownSize);
    float pos = axis == 0 ? m_padding.left : m_padding.top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // Nobody takes the surplus, so the whole block is aligned instead. The total includes
        // padding, which is removed before the call.
        if (total.flexible == 0.0f) {
            pos = GetStartOffset(axis, total.preferred - padding, ownSize);
        } else {
            // A surplus of 100 with weights 1 and 3 gives 25 per unit, so the children grow by 25
            // and 75.
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    // Between the minimum and the preferred totals, every child shrinks by the same fraction.
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise, totals of 100 and 300 in a size of 200 give
    // 0.5, and a child ranging from 20 to 80 gets 50. Below the minimum total the clamp holds
    // children at their minimum.
    if (total.min != total.preferred) {
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes s = ChildSizes(axis, children[i], *rects[i]);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp;
        childSize += s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*rects[i], axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - rects[i]->m_sizeDelta[axis]) * alignment;
            SetChildAlongAxis(*rects[i], axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child leaves its
        // unused room empty.
        pos += childSize + m_spacing;
    }
}

} // namespace engine
