#pragma once
// Spatial index of every fixture's bounds on the ground plane, for our own casts and trigger pass.
// A uniform grid of CELL_SIZE-unit cells hashed into buckets, rebuilt from scratch whenever poses
// change (once per fixed step): building and querying cost the same per collider however many
// colliders there are, where Box2D's tree costs grow with the log of the count and every teleported
// kinematic body is taken out of it and put back each step. Bounds are exact (not fattened), so a
// query may report a collider that the exact shape test then rejects, never miss one.
//
// Entries are indices in the order of Add; a query reports each entry at most once. Lifetime: the
// entries are valid until the next Clear.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <box2d/b2_collision.h>

namespace engine {

class ShapeGrid {
public:
    // World units. About two car lengths: a car's casts touch a handful of cells.
    static constexpr float CELL_SIZE = 8.0f;

    void Clear();
    // `aabb` in Box2D coordinates; `data` is the caller's (a collider slot).
    void Add(const b2AABB& aabb, int32_t data);
    // Sorts the entries into their cells. Queries before Build see nothing.
    void Build();

    int32_t size() const { return static_cast<int32_t>(m_entries.size()); }
    const b2AABB& aabb(int32_t entry) const { return m_entries[static_cast<size_t>(entry)].aabb; }
    int32_t data(int32_t entry) const { return m_entries[static_cast<size_t>(entry)].data; }

    // Calls visit(entry) for each entry whose bounds overlap `box`, in no particular order.
    template <class Visit> void Query(const b2AABB& box, Visit&& visit);

    // Walks the cells along p1 → p2 in order and calls visit(entry, maxFraction) for each entry whose
    // bounds the segment crosses within the current reach; visit returns the new reach (a fraction of
    // p1 → p2, at most the one it got). Stops once no entry of a later cell can be nearer.
    template <class Visit> void RayCast(const b2Vec2& p1, const b2Vec2& p2, Visit&& visit);

private:
    struct Entry {
        b2AABB aabb;
        int32_t data;
        int32_t x0, y0, x1, y1; // cell range, inclusive
    };

    static int32_t CellOf(float v);
    uint32_t Bucket(int32_t cx, int32_t cy) const;
    void NextQuery();
    bool Fresh(int32_t entry);
    bool Crosses(int32_t entry, const b2Vec2& p1, const b2Vec2& d, float maxFraction) const;
    // Slab test: narrows [t0, t1] to the part of the segment p1 + t·d inside `box`; false when none is.
    static bool ClipToBox(const b2AABB& box, const b2Vec2& p1, const b2Vec2& d, float& t0, float& t1);

    std::vector<Entry> m_entries;
    std::vector<int32_t> m_large;        // entries spanning too many cells: tested by every query
    std::vector<uint32_t> m_bucketStart; // bucket b holds m_cellEntries[start[b], start[b + 1])
    std::vector<int32_t> m_cellEntries;
    std::vector<uint32_t> m_fill; // Build's scratch
    std::vector<uint32_t> m_seen; // per entry: the query that last reported it
    uint32_t m_query = 0;
    uint32_t m_bucketMask = 0;
    b2AABB m_bounds{}; // of all entries
    bool m_built = false;
};

// ---------------------------------------------------------------------------------------------

inline int32_t ShapeGrid::CellOf(float v) {
    const float c = std::floor(v / CELL_SIZE);
    // Far beyond any road; keeps the arithmetic on cell numbers in range.
    constexpr float LIMIT = 1.0e8f;
    return static_cast<int32_t>(std::clamp(c, -LIMIT, LIMIT));
}

inline uint32_t ShapeGrid::Bucket(int32_t cx, int32_t cy) const {
    const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u;
    return h & m_bucketMask;
}

inline void ShapeGrid::NextQuery() {
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0u);
        m_query = 1;
    }
}

inline bool ShapeGrid::Fresh(int32_t entry) {
    uint32_t& seen = m_seen[static_cast<size_t>(entry)];
    if (seen == m_query) {
        return false;
    }
    seen = m_query;
    return true;
}

template <class Visit> void ShapeGrid::Query(const b2AABB& box, Visit&& visit) {
    if (!m_built || m_entries.empty() || !b2TestOverlap(box, m_bounds)) {
        return;
    }
    NextQuery();
    for (int32_t e : m_large) {
        if (b2TestOverlap(box, m_entries[static_cast<size_t>(e)].aabb) && Fresh(e)) {
            visit(e);
        }
    }
    // Clip to where entries are, so a huge box costs no more than a walk over all entries.
    const int32_t x0 = CellOf(std::max(box.lowerBound.x, m_bounds.lowerBound.x));
    const int32_t y0 = CellOf(std::max(box.lowerBound.y, m_bounds.lowerBound.y));
    const int32_t x1 = CellOf(std::min(box.upperBound.x, m_bounds.upperBound.x));
    const int32_t y1 = CellOf(std::min(box.upperBound.y, m_bounds.upperBound.y));
    const int64_t cells = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1);
    if (cells > static_cast<int64_t>(m_entries.size())) {
        for (int32_t e = 0; e < size(); ++e) {
            if (b2TestOverlap(box, m_entries[static_cast<size_t>(e)].aabb) && Fresh(e)) {
                visit(e);
            }
        }
        return;
    }
    for (int32_t cy = y0; cy <= y1; ++cy) {
        for (int32_t cx = x0; cx <= x1; ++cx) {
            const uint32_t b = Bucket(cx, cy);
            for (uint32_t i = m_bucketStart[b]; i < m_bucketStart[b + 1]; ++i) {
                const int32_t e = m_cellEntries[i];
                if (b2TestOverlap(box, m_entries[static_cast<size_t>(e)].aabb) && Fresh(e)) {
                    visit(e);
                }
            }
        }
    }
}

inline bool ShapeGrid::ClipToBox(const b2AABB& box, const b2Vec2& p1, const b2Vec2& d, float& t0, float& t1) {
    for (int axis = 0; axis < 2; ++axis) {
        const float o = axis == 0 ? p1.x : p1.y;
        const float v = axis == 0 ? d.x : d.y;
        const float lo = axis == 0 ? box.lowerBound.x : box.lowerBound.y;
        const float hi = axis == 0 ? box.upperBound.x : box.upperBound.y;
        if (std::fabs(v) < 1e-12f) {
            if (o < lo || o > hi) {
                return false;
            }
            continue;
        }
        float a = (lo - o) / v;
        float b = (hi - o) / v;
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

template <class Visit> void ShapeGrid::RayCast(const b2Vec2& p1, const b2Vec2& p2, Visit&& visit) {
    if (!m_built || m_entries.empty()) {
        return;
    }
    NextQuery();
    const b2Vec2 d = p2 - p1;
    float reach = 1.0f;
    for (int32_t e : m_large) {
        if (Crosses(e, p1, d, reach) && Fresh(e)) {
            reach = visit(e, reach);
        }
    }
    // The part of the segment inside the bounds of all entries.
    float t0 = 0.0f;
    float t1 = reach;
    if (!ClipToBox(m_bounds, p1, d, t0, t1)) {
        return;
    }
    // Grid walk (Amanatides–Woo) from the entry point.
    const b2Vec2 start = p1 + t0 * d;
    int32_t cx = CellOf(start.x);
    int32_t cy = CellOf(start.y);
    const int32_t stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
    const int32_t stepY = d.y > 0.0f ? 1 : (d.y < 0.0f ? -1 : 0);
    const float inf = std::numeric_limits<float>::infinity();
    // Fraction at which the segment leaves the current cell on each axis, and per cell.
    auto boundary = [](int32_t cell, int32_t step) {
        return static_cast<float>(step > 0 ? cell + 1 : cell) * CELL_SIZE;
    };
    float nextX = stepX != 0 ? (boundary(cx, stepX) - p1.x) / d.x : inf;
    float nextY = stepY != 0 ? (boundary(cy, stepY) - p1.y) / d.y : inf;
    const float deltaX = stepX != 0 ? CELL_SIZE / std::fabs(d.x) : inf;
    const float deltaY = stepY != 0 ? CELL_SIZE / std::fabs(d.y) : inf;
    const int32_t lastX = CellOf(m_bounds.upperBound.x) + 1;
    const int32_t firstX = CellOf(m_bounds.lowerBound.x) - 1;
    const int32_t lastY = CellOf(m_bounds.upperBound.y) + 1;
    const int32_t firstY = CellOf(m_bounds.lowerBound.y) - 1;
    for (;;) {
        const uint32_t b = Bucket(cx, cy);
        for (uint32_t i = m_bucketStart[b]; i < m_bucketStart[b + 1]; ++i) {
            const int32_t e = m_cellEntries[i];
            if (Crosses(e, p1, d, reach) && Fresh(e)) {
                reach = visit(e, reach);
            }
        }
        const float leave = std::min(nextX, nextY);
        // Whatever a later cell holds is crossed at or after `leave`.
        if (leave > std::min(reach, t1) || cx < firstX || cx > lastX || cy < firstY || cy > lastY) {
            return;
        }
        if (nextX < nextY) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cy += stepY;
            nextY += deltaY;
        }
    }
}

} // namespace engine
