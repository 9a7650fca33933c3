/*
 * Sorts boxes into hashed buckets by the grid cells they cover. Add only records a box and its
 * cell range; Build then lays all buckets out in one flat array by counting, summing and filling.
 * Add and Clear both reset m_built, because the buckets no longer match the entries until Build
 * runs again.
 */
#include "engine/physics/ShapeGrid.h"

namespace engine {

namespace {

// An entry over more cells than this (a ground slab, a long wall) is kept aside and tested by every
// query instead of filling the buckets.
constexpr int64_t MAX_CELLS_PER_ENTRY = 64;

} // namespace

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
        // Both ends are inclusive: x 2..4 and y 0..1 give 3 * 2 = 6 cells. Widening first keeps
        // the subtraction from overflowing 32 bits.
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
        // m_large is in ascending entry order, so one cursor finds its members.
        if (largeAt < m_large.size() && m_large[largeAt] == static_cast<int32_t>(e)) {
            ++largeAt;
            continue;
        }
        // Counting one place up lets the running sum turn m_bucketStart[b] into the start of
        // bucket b and [b + 1] into its end: counts 2, 0, 3 become 0, 2, 2, 5.
        forEachCell(m_entries[e], [this](uint32_t b) { ++m_bucketStart[b + 1]; });
    }
    for (uint32_t b = 0; b < buckets; ++b) {
        m_bucketStart[b + 1] += m_bucketStart[b];
    }
    m_cellEntries.resize(refs);
    std::vector<uint32_t>& fill = m_fill;
    // The fill advances its write positions, so it works on a copy and leaves m_bucketStart
    // intact.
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
    // A start inside counts.
    float t0 = 0.0f;
    float t1 = maxFraction;
    return ClipToBox(m_entries[static_cast<size_t>(entry)].aabb, p1, d, t0, t1);
}

} // namespace engine
