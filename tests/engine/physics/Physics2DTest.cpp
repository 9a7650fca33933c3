/*
 * Exercises overlap triggers between 2D colliders in two ways: by running frames of a test world,
 * and by calling the static overlap check on hand-made shapes. The fixture installs physics and
 * keeps the 2D pass it finds in the world. Tests add shapes, move or switch them, run frames, and
 * then read the names that recorder components collected from the enter callbacks. Frames have to
 * run between a change and its check, because the recorders fill while the world runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "tests/common/TestWorld.h"

namespace {

class Trigger2DRecorder : public engine::Component, public engine::ITriggerHandler2D {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override { events.push_back(other.gameObject().name()); }
    std::vector<std::string> events;
};

class Physics2DTriggers : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Physics::Install(world());
        pass = engine::Physics2D::Find(&world());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use pass
        // without checking it again.
        ASSERT_NE(pass, nullptr);
    }
    // The object is already active when the shape is added, so the caller sets size and offset on
    // the returned pointer before the first frame runs.
    template <class Shape> Shape* Add(const std::string& name, glm::vec2 at, bool trigger) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition({at, 0.0f});
        auto* shape = o->AddComponent<Shape>();
        shape->m_isTrigger = trigger;
        return shape;
    }
    engine::Physics2D* pass = nullptr;
};

TEST_F(Physics2DTriggers, EnterFiresOncePerOverlapOnBothSidesAndAgainAfterSeparating) {
    auto* area = Add<engine::BoxCollider2D>("Area", {0, 0}, true);
    area->m_size = {2, 2};
    auto* areaEars = area->gameObject().AddComponent<Trigger2DRecorder>();
    auto* coin = Add<engine::CircleCollider2D>("Coin", {5, 0}, false);
    auto* coinEars = coin->gameObject().AddComponent<Trigger2DRecorder>();
    // The area spans x from -1 to 1 and the coin starts at x = 5, so these frames must leave the
    // recorder empty.
    Frames(3);
    EXPECT_TRUE(areaEars->events.empty());
    coin->transform().SetPosition({1.4f, 0, 0}); // circle of radius 0.5 reaches x = 0.9 < 1
    // The overlap lasts through five frames but must be reported once on each side.
    Frames(5);
    EXPECT_EQ(areaEars->events, std::vector<std::string>{"Coin"});
    EXPECT_EQ(coinEars->events, std::vector<std::string>{"Area"});
    coin->transform().SetPosition({3, 0, 0});
    // At x = 3 the coin's near edge is at 2.5, clear of the area. Without frames here the pass
    // would not see the gap, and the return to the centre would look like the same overlap going
    // on.
    Frames(2);
    coin->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(areaEars->events.size(), 2u);
    // Switching a side off and on starts its overlaps afresh.
    coin->SetEnabled(false);
    // A frame has to pass while the coin is off, or the switch off and on could go unnoticed.
    Frames(1);
    coin->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(areaEars->events.size(), 3u);
}

TEST_F(Physics2DTriggers, ShapesOverlapByTheirTurnedAndScaledOutlines) {
    using Shape = engine::Collider2D::WorldShape;
    using Kind = engine::Collider2D::Kind;
    struct Case {
        const char* name;
        Shape a;
        Shape b;
        bool overlap;
    };
    const float quarter = 3.14159265f / 4.0f;
    // Box extents are half sizes, so {1, 1} reaches one unit each way, and the angle is in
    // radians. For the turned box, the neighbour's near edge lies at 2.3 - 1 = 1.3, inside the
    // 1.414 reach, and then at 2.5 - 1 = 1.5, outside it.
    const Case cases[] = {
        {"boxes side by side, apart", {Kind::Box, {0, 0}, {1, 1}, 0}, {Kind::Box, {2.1f, 0}, {1, 1}, 0}, false},
        {"boxes touching count", {Kind::Box, {0, 0}, {1, 1}, 0}, {Kind::Box, {2.0f, 0}, {1, 1}, 0}, true},
        // A box turned 45 degrees reaches sqrt(2) along x.
        {"turned box reaches further", {Kind::Box, {0, 0}, {1, 1}, quarter}, {Kind::Box, {2.3f, 0}, {1, 1}, 0}, true},
        {"turned box still apart", {Kind::Box, {0, 0}, {1, 1}, quarter}, {Kind::Box, {2.5f, 0}, {1, 1}, 0}, false},
        {"circles apart", {Kind::Circle, {0, 0}, {1, 1}, 0}, {Kind::Circle, {0, 2.01f}, {1, 1}, 0}, false},
        {"circles touching", {Kind::Circle, {0, 0}, {1, 1}, 0}, {Kind::Circle, {0, 2.0f}, {1, 1}, 0}, true},
        // The box's corner is sqrt(2) away from the origin: a circle of radius 1.3 there misses.
        {"circle near a corner misses", {Kind::Circle, {2, 2}, {1.3f, 1.3f}, 0}, {Kind::Box, {0, 0}, {1, 1}, 0}, false},
        {"circle on an edge hits", {Kind::Box, {0, 0}, {1, 1}, 0}, {Kind::Circle, {1.9f, 0}, {1, 1}, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Collider2D::Overlap(c.a, c.b), c.overlap) << c.name;
        // The result must not depend on argument order, which matters for the mixed circle and box
        // pairs.
        EXPECT_EQ(engine::Collider2D::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
    // The object's scale and turn reach the shape; its z does not matter.
    auto* box = Add<engine::BoxCollider2D>("Box", {1, 2}, true);
    box->m_size = {2, 4};
    box->m_offset = {1, 0};
    box->transform().SetLocalScale({2, 0.5f, 1});
    box->transform().SetRotation(engine::Euler(0, 0, 90));
    box->transform().SetPosition({1, 2, 7});
    // Scale acts first: size {2, 4} becomes {4, 2}, so the half extents are {2, 1}, and offset {1,
    // 0} becomes {2, 0}. The 90 degree turn swings that offset to {0, 2}, and adding the position
    // {1, 2} gives the centre {1, 4}.
    const Shape s = box->worldShape();
    EXPECT_NEAR(s.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(s.center.y, 4.0f, 1e-4f);
    EXPECT_NEAR(s.halfExtents.x, 2.0f, 1e-4f);
    EXPECT_NEAR(s.halfExtents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(s.angle, 3.14159265f / 2.0f, 1e-4f);
}

TEST_F(Physics2DTriggers, SolidPairsAndShapesOfOneObjectNeverMeet) {
    auto* a = Add<engine::BoxCollider2D>("A", {0, 0}, false);
    // A's box spans x from -2 to 2, so B's centre at 1.5 lies inside it.
    a->m_size = {4, 1};
    auto* ears = a->gameObject().AddComponent<Trigger2DRecorder>();
    // B overlaps A's box (both solid) but not A's own trigger circle, which overlaps A's box.
    Add<engine::BoxCollider2D>("B", {1.5f, 0}, false);
    a->gameObject().AddComponent<engine::CircleCollider2D>()->m_isTrigger = true;
    Frames(3);
    EXPECT_TRUE(ears->events.empty());
    // The silence above is not for want of shapes: A's box, A's circle and B's box are all
    // registered.
    EXPECT_EQ(pass->colliderCount(), 3u);
    engine::World::Current()->Destroy(&a->gameObject());
    Frames(2);
    // Destroying A takes both of its colliders out of the pass and leaves B's box.
    EXPECT_EQ(pass->colliderCount(), 1u);
}

} // namespace
