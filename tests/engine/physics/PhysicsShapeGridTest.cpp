// The grid behind the casts and the trigger pass must report exactly what a walk over every entry
// reports: a missed entry is a car that a cast looks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/ShapeGrid.h"

namespace {

using engine::ShapeGrid;

// Checks a spatial grid against brute force: the same random boxes go into the grid and into a
// plain vector, and each answer of the grid is compared with a loop over the whole vector.
// RandomWorld fills and builds the grid, and SegmentMeets is the independent reference for rays.
// Entries carry their vector index times ten as data, which is how grid results are matched to
// boxes. Entries have to be added and the grid built before it reports them, and the last test
// pins that order.
b2AABB Box(float x0, float y0, float x1, float y1) {
    b2AABB box;
    box.lowerBound.Set(x0, y0);
    box.upperBound.Set(x1, y1);
    return box;
}

// Slab test of p1 + t·(p2 − p1), t in [0, 1], a start inside included.
bool SegmentMeets(const b2AABB& box, const b2Vec2& p1, const b2Vec2& p2) {
    // The part of the segment still inside the box is kept as [t0, t1] and narrowed by one axis at
    // a time. From x = 0 to x = 8 against a box from 2 to 4, the x axis leaves [0.25, 0.5].
    float t0 = 0.0f;
    float t1 = 1.0f;
    const b2Vec2 d = p2 - p1;
    for (int axis = 0; axis < 2; ++axis) {
        const float o = axis == 0 ? p1.x : p1.y;
        const float v = axis == 0 ? d.x : d.y;
        const float lo = axis == 0 ? box.lowerBound.x : box.lowerBound.y;
        const float hi = axis == 0 ? box.upperBound.x : box.upperBound.y;
        // A segment that does not move along this axis would divide by zero below. It is either
        // outside the slab for good or the axis sets no limit; lying exactly on an edge counts as
        // inside.
        if (v == 0.0f) {
            if (o < lo || o > hi) {
                return false;
            }
            continue;
        }
        float a = (lo - o) / v;
        float b = (hi - o) / v;
        // Travelling towards lower coordinates reaches the high side first, so the two crossings
        // are put in order before they narrow the range.
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // Equality is a hit: a segment that only touches a corner leaves a range of a single point.
    return t0 <= t1;
}

// Cars of every size on both sides of the origin, a few far away, and a slab bigger than the
// bucket limit (kept aside by the grid).
ShapeGrid RandomWorld(std::mt19937& rng, std::vector<b2AABB>& boxes) {
    std::uniform_real_distribution<float> where(-120.0f, 120.0f);
    std::uniform_real_distribution<float> size(0.05f, 9.0f);
    ShapeGrid grid;
    for (int i = 0; i < 300; ++i) {
        const float x = where(rng);
        const float y = where(rng);
        // The order in which the two size calls run is unspecified, so boxes may differ between
        // compilers. That does no harm, since expectations are computed from the stored boxes.
        boxes.push_back(Box(x, y, x + size(rng), y + size(rng)));
    }
    boxes.push_back(Box(-500.0f, -3.0f, 500.0f, 3.0f));
    boxes.push_back(Box(4000.0f, 4000.0f, 4002.0f, 4004.0f));
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Times ten keeps the data apart from the entry number: box 7 carries 70, so a callback
        // that mixed up the two would fail the comparison.
        grid.Add(boxes[i], static_cast<int32_t>(i) * 10);
    }
    grid.Build();
    return grid;
}

TEST(PhysicsShapeGrid, BoxQueriesFindExactlyTheOverlappingEntriesOnce) {
    std::mt19937 rng(11);
    std::vector<b2AABB> boxes;
    ShapeGrid grid = RandomWorld(rng, boxes);
    std::uniform_real_distribution<float> where(-140.0f, 140.0f);
    std::uniform_real_distribution<float> size(0.0f, 40.0f);
    // Three fixed queries come first: one around everything, one that covers only a corner of the
    // far box, and one beyond the slab's end at x = 500 where nothing lies.
    std::vector<b2AABB> queries = {Box(-1e6f, -1e6f, 1e6f, 1e6f), Box(3990.0f, 3990.0f, 4001.0f, 4001.0f),
                                   Box(600.0f, 600.0f, 610.0f, 610.0f)};
    for (int i = 0; i < 400; ++i) {
        const float x = where(rng);
        const float y = where(rng);
        queries.push_back(Box(x, y, x + size(rng), y + size(rng)));
    }
    for (const b2AABB& query : queries) {
        std::vector<int32_t> found;
        grid.Query(query, [&](int32_t entry) { found.push_back(grid.data(entry)); });
        std::vector<int32_t> expected;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (b2TestOverlap(query, boxes[i])) {
                expected.push_back(static_cast<int32_t>(i) * 10);
            }
        }
        // Only the found list needs sorting, as expected is built in ascending order. Duplicates
        // are kept, so an entry reported twice fails as surely as a missing one.
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "query " << query.lowerBound.x << "," << query.lowerBound.y;
    }
}

TEST(PhysicsShapeGrid, RaysVisitEveryCrossedEntryUnlessANearerHitEndsThem) {
    std::mt19937 rng(5);
    std::vector<b2AABB> boxes;
    ShapeGrid grid = RandomWorld(rng, boxes);
    std::uniform_real_distribution<float> where(-150.0f, 150.0f);
    for (int i = 0; i < 400; ++i) {
        const b2Vec2 p1(where(rng), where(rng));
        b2Vec2 p2(where(rng), where(rng));
        if (i % 7 == 0) {
            p2.x = p1.x; // along an axis, as the cars cast
        }
        SCOPED_TRACE(testing::Message() << p1.x << "," << p1.y << " -> " << p2.x << "," << p2.y);
        // Reach kept at 1: every entry the segment crosses, each once.
        std::vector<int32_t> visited;
        grid.RayCast(p1, p2, [&](int32_t entry, float reach) {
            visited.push_back(grid.data(entry));
            return reach;
        });
        std::vector<int32_t> expected;
        for (size_t k = 0; k < boxes.size(); ++k) {
            if (SegmentMeets(boxes[k], p1, p2)) {
                expected.push_back(static_cast<int32_t>(k) * 10);
            }
        }
        std::vector<int32_t> sorted = visited;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, expected);
        // Clipping at each entry's near side as a closest-hit cast does finds the same nearest box.
        float best = 1.0f;
        // The callback returns a shorter reach once a box is entered, which allows the grid to
        // skip what lies farther. The entry point is the largest near-side crossing over both
        // axes: going from x = 0 to 10, a box from 4 to 6 gives 0.4. A start inside a box gives 0.
        grid.RayCast(p1, p2, [&](int32_t entry, float reach) {
            const b2AABB& box = grid.aabb(entry);
            float t = 0.0f;
            for (int axis = 0; axis < 2; ++axis) {
                const float o = axis == 0 ? p1.x : p1.y;
                const float v = axis == 0 ? p2.x - p1.x : p2.y - p1.y;
                if (v != 0.0f) {
                    const float near = ((v > 0.0f ? (axis == 0 ? box.lowerBound.x : box.lowerBound.y)
                                                  : (axis == 0 ? box.upperBound.x : box.upperBound.y)) -
                                        o) /
                                       v;
                    t = std::max(t, near);
                }
            }
            best = std::min(best, t);
            return std::min(reach, t);
        });
        // The same formula over the whole vector, limited to boxes the segment meets, because the
        // near-side value means nothing for a missed box. With no hit both results stay at 1.
        float expectedBest = 1.0f;
        for (size_t k = 0; k < boxes.size(); ++k) {
            if (SegmentMeets(boxes[k], p1, p2)) {
                float t = 0.0f;
                for (int axis = 0; axis < 2; ++axis) {
                    const float o = axis == 0 ? p1.x : p1.y;
                    const float v = axis == 0 ? p2.x - p1.x : p2.y - p1.y;
                    if (v != 0.0f) {
                        const float near = ((v > 0.0f ? (axis == 0 ? boxes[k].lowerBound.x : boxes[k].lowerBound.y)
                                                      : (axis == 0 ? boxes[k].upperBound.x : boxes[k].upperBound.y)) -
                                            o) /
                                           v;
                        t = std::max(t, near);
                    }
                }
                expectedBest = std::min(expectedBest, t);
            }
        }
        // Only the nearest distance is compared here, not the visited list, since how many farther
        // entries are still visited depends on the grid's walking order.
        EXPECT_FLOAT_EQ(best, expectedBest);
    }
}

TEST(PhysicsShapeGrid, AnEmptyOrUnbuiltGridReportsNothing) {
    ShapeGrid grid;
    int calls = 0;
    grid.Query(Box(-10, -10, 10, 10), [&](int32_t) { ++calls; });
    grid.Add(Box(0, 0, 1, 1), 1); // not built yet
    grid.Query(Box(-10, -10, 10, 10), [&](int32_t) { ++calls; });
    // This ray passes straight through the added box, so silence can only come from the missing
    // Build.
    grid.RayCast(b2Vec2(-5, 0.5f), b2Vec2(5, 0.5f), [&](int32_t, float r) {
        ++calls;
        return r;
    });
    EXPECT_EQ(calls, 0);
    grid.Build();
    grid.Query(Box(-10, -10, 10, 10), [&](int32_t) { ++calls; });
    // The counter was never reset, so 1 means the single entry was reported once after Build and
    // not before.
    EXPECT_EQ(calls, 1);
}

} // namespace
