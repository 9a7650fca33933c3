/*
 * Declares the settings of a grid and the two passes the layout makes over it: one reports the
 * size the group wants on an axis, the other positions the children on that axis. Both are const
 * and work from the fields below, so a changed setting takes effect at the next layout without any
 * reset. The name tables at the end belong to the enums used by the reflected fields.
 */
#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from the start corner. The
// number of columns comes from the constraint, or from how many cells fit the group's width.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    // The numbers carry meaning: SetLayout takes the remainder by 2 as right and the quotient by 2
    // as lower, so they must not be reordered.
    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis : int32_t { Horizontal = 0, Vertical = 1 };
    // Flexible ignores m_constraintCount and fits cells to the available space.
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    static void Reflect(auto& t) {
        t.template Base<LayoutGroup>()
            .Field("m_cellSize", &GridLayoutGroup::m_cellSize)
            .Field("m_spacing", &GridLayoutGroup::m_spacing)
            .Field("m_startCorner", &GridLayoutGroup::m_startCorner)
            .Field("m_startAxis", &GridLayoutGroup::m_startAxis)
            .Field("m_constraint", &GridLayoutGroup::m_constraint)
            .Field("m_constraintCount", &GridLayoutGroup::m_constraintCount);
    }

    glm::vec2 m_cellSize{100.0f, 100.0f};
    // Gaps between columns (x) and rows (y); the outer edges get padding only.
    glm::vec2 m_spacing{0.0f};
    Corner m_startCorner = Corner::UpperLeft;
    StartAxis m_startAxis = StartAxis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    // Both passes raise smaller values to 1 before dividing by it.
    int32_t m_constraintCount = 2; // >= 1

    LayoutSizes CalculateLayout(int axis, const std::vector<LayoutSizes>& children,
                                const std::vector<RectTransform*>& rects, glm::vec2 ownSize) const override;
    // Must be called once for each axis, since a call writes only the axis it is given.
    void SetLayout(int axis, const std::vector<LayoutSizes>& children, const std::vector<RectTransform*>& rects,
                   glm::vec2 ownSize) const override;
};

// A new enumerator needs a row here as well.
template <> struct EnumNames<GridLayoutGroup::Corner> {
    static std::vector<std::pair<const char*, GridLayoutGroup::Corner>> Get() {
        return {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                {"LowerRight", GridLayoutGroup::Corner::LowerRight}};
    }
};
template <> struct EnumNames<GridLayoutGroup::StartAxis> {
    static std::vector<std::pair<const char*, GridLayoutGroup::StartAxis>> Get() {
        return {{"Horizontal", GridLayoutGroup::StartAxis::Horizontal},
                {"Vertical", GridLayoutGroup::StartAxis::Vertical}};
    }
};
template <> struct EnumNames<GridLayoutGroup::Constraint> {
    static std::vector<std::pair<const char*, GridLayoutGroup::Constraint>> Get() {
        return {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}};
    }
};

} // namespace engine
