#pragma once
// A row or a column of children with spacing between them. With childControl the group sets the children's
// sizes (from their min / preferred / flexible sizes; forceExpand counts every child as flexible, so they
// share the spare space); without it the children keep their own size and only move.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Reflect(auto& t) {
        t.template Base<LayoutGroup>()
            .Field("m_spacing", &HorizontalOrVerticalLayoutGroup::m_spacing)
            .Field("m_childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth)
            .Field("m_childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight)
            .Field("m_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth)
            .Field("m_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
    }

    float m_spacing = 0.0f;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;

    LayoutSizes CalculateLayout(int axis, const std::vector<LayoutSizes>& children,
                                const std::vector<RectTransform*>& rects, glm::vec2 ownSize) const override;
    void SetLayout(int axis, const std::vector<LayoutSizes>& children, const std::vector<RectTransform*>& rects,
                   glm::vec2 ownSize) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    LayoutSizes ChildSizes(int axis, const LayoutSizes& child, const RectTransform& rect) const;
    bool m_vertical;
};

} // namespace engine
