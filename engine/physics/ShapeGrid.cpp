#include "engine/physics/ShapeGrid.h"

namespace engine {

namespace {

// An entry over more cells than this (a ground slab, a long wall) is kept aside and tested by every
// query instead of filling the buckets.
constexpr int64_t MAX_CELLS_PER_ENTRY = 64;

}  // namespace

void ShapeGrid::Clear() {
    m_entries.clear();
    m_large.clear();
    m_cellEntries.clear();
    m_built = false;
}

void ShapeGrid::Add(const b2AABB& aabb, int32_t data) {
    Entry entry;
    entry.aabb = aabb;
    entry.data = data;
    entry.x0 = CellOf(aabb.lowerBound.x);
    entry.y0 = CellOf(aabb.lowerBound.y);
    entry.x1 = CellOf(aabb.upperBound.x);
    entry.y1 = CellOf(aabb.upperBound.y);
    m_entries.push_back(entry);
    m_built = false;
}

void ShapeGrid::Build() {
    m_large.clear();
    m_cellEntries.clear();
    m_seen.assign(m_entries.size(), 0u);
    m_query = 0;
    size_t refs = 0;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        const Entry& entry = m_entries[e];
        if (e == 0) {
            m_bounds = entry.aabb;
        } else {
            m_bounds.Combine(entry.aabb);
        }
        const int64_t cells =
            (static_cast<int64_t>(entry.x1) - entry.x0 + 1) * (static_cast<int64_t>(entry.y1) - entry.y0 + 1);
        if (cells > MAX_CELLS_PER_ENTRY) {
            m_large.push_back(static_cast<int32_t>(e));
        } else {
            refs += static_cast<size_t>(cells);
        }
    }
    // Twice as many buckets as cell references keeps collisions between cells rare.
    uint32_t buckets = 16;
    while (buckets < 2 * refs) {
        buckets *= 2;
    }
    m_bucketMask = buckets - 1;
    m_bucketStart.assign(buckets + 1, 0u);
    auto forEachCell = [this](const Entry& entry, auto&& f) {
        for (int32_t cy = entry.y0; cy <= entry.y1; ++cy) {
            for (int32_t cx = entry.x0; cx <= entry.x1; ++cx) {
                f(Bucket(cx, cy));
            }
        }
    };
    size_t largeAt = 0;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        if (largeAt < m_large.size() && m_large[largeAt] == static_cast<int32_t>(e)) {
            ++largeAt;
            continue;
        }
        forEachCell(m_entries[e], [this](uint32_t b) { ++m_bucketStart[b + 1]; });
    }
    for (uint32_t b = 0; b < buckets; ++b) {
        m_bucketStart[b + 1] += m_bucketStart[b];
    }
    m_cellEntries.resize(refs);
    std::vector<uint32_t>& fill = m_fill;
    fill.assign(m_bucketStart.begin(), m_bucketStart.end() - 1);
    largeAt = 0;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        if (largeAt < m_large.size() && m_large[largeAt] == static_cast<int32_t>(e)) {
            ++largeAt;
            continue;
        }
        forEachCell(m_entries[e], [&](uint32_t b) { m_cellEntries[fill[b]++] = static_cast<int32_t>(e); });
    }
    m_built = true;
}

bool ShapeGrid::Crosses(int32_t entry, const b2Vec2& p1, const b2Vec2& d, float maxFraction) const {
    // Slab test of the segment p1 + t·d, t in [0, maxFraction]; a start inside counts.
    const b2AABB& box = m_entries[static_cast<size_t>(entry)].aabb;
    float t0 = 0.0f;
    float t1 = maxFraction;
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

}  // namespace engine
