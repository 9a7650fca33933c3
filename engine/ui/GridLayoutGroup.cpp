/*
 * Works out a grid's size and places its children, one axis per call. Of the children's layout
 * sizes only the number of entries is used, because each child is given the cell size.
 * CalculateLayout turns the constraint into a column or row count and then into a length;
 * SetLayout derives the counts again from the final size, converts each child's index to a cell
 * and writes its position on the requested axis. Neither stores anything, so both must read the
 * same settings to agree.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rounds up so that a partly filled line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3
// lines.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

} // namespace

LayoutSizes GridLayoutGroup::CalculateLayout(int axis, const std::vector<LayoutSizes>& children,
                                             const std::vector<RectTransform*>& /*rects*/, glm::vec2 ownSize) const {
    const int n = static_cast<int>(children.size());
    const int count = std::max(m_constraintCount, 1);
    LayoutSizes s;
    if (axis == 0) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (m_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (m_constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, count);
        } else {
            // Without a constraint the preferred shape is close to square: 10 children give a root
            // of about 3.16, so 4 columns. The minimum stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        // Each column brings one spacing and the last is taken off again: 3 columns of 100 with
        // spacing 10 give 330 - 10 = 320 plus padding.
        s.min = m_padding.horizontal() + (m_cellSize.x + m_spacing.x) * static_cast<float>(minColumns) - m_spacing.x;
        s.preferred =
            m_padding.horizontal() + (m_cellSize.x + m_spacing.x) * static_cast<float>(preferredColumns) - m_spacing.x;
    } else {
        int rows = 1;
        if (m_constraint == Constraint::FixedColumnCount) {
            rows = CeilDiv(n, count);
        } else if (m_constraint == Constraint::FixedRowCount) {
            rows = count;
        } else {
            // The row count depends on how many columns fit, so the group's width must be final
            // before its height is calculated.
            const float width = ownSize.x;
            // One spacing is added because the last column has none after it: a width of 320
            // without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3. The 0.001
            // keeps an exact fit from being rounded down a column.
            const int columns =
                std::max(1, static_cast<int>(std::floor((width - m_padding.horizontal() + m_spacing.x + 0.001f) /
                                                        (m_cellSize.x + m_spacing.x))));
            rows = CeilDiv(n, columns);
        }
        s.min = m_padding.vertical() + (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
        s.preferred = s.min;
    }
    // With no children the square root rule yields zero columns, which would put the preferred
    // width below the one-column minimum.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void GridLayoutGroup::SetLayout(int axis, const std::vector<LayoutSizes>& children,
                                const std::vector<RectTransform*>& rects, glm::vec2 ownSize) const {
    const int n = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1, which an empty group would not give.
    if (n == 0) {
        return;
    }
    const glm::vec2 inner = ownSize - glm::vec2(m_padding.horizontal(), m_padding.vertical());
    const int count = std::max(m_constraintCount, 1);
    int cellsX = 1;
    int cellsY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = CeilDiv(n, cellsX);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = m_cellSize.x + m_spacing.x <= 0.0f
                     ? std::numeric_limits<int>::max()
                     : std::max(1, static_cast<int>(
                                       std::floor((inner.x + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        cellsY = m_cellSize.y + m_spacing.y <= 0.0f
                     ? std::numeric_limits<int>::max()
                     : std::max(1, static_cast<int>(
                                       std::floor((inner.y + m_spacing.y + 0.001f) / (m_cellSize.y + m_spacing.y))));
    }
    // LowerLeft is 2, which splits into cornerX 0 and cornerY 1, so only the rows are mirrored.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    // The actual counts cover the cells in use, not those that would fit: 2 children in a row with
    // room for 5 are aligned as a block of 2.
    if (m_startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const glm::vec2 required(static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
                             static_cast<float>(actualY) * m_cellSize.y +
                                 static_cast<float>(actualY - 1) * m_spacing.y);
    const float start = GetStartOffset(axis, required[axis], ownSize);
    for (int i = 0; i < n; ++i) {
        int x = m_startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = m_startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirroring runs within the used block. With 3 columns, child 3 falls in column 0 of row
        // 1, and UpperRight moves it to column 2.
        if (cornerX == 1) {
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        const int cell = axis == 0 ? x : y;
        SetChildAlongAxis(*rects[static_cast<size_t>(i)], axis,
                          start + (m_cellSize[axis] + m_spacing[axis]) * static_cast<float>(cell), m_cellSize[axis]);
    }
}

} // namespace engine
