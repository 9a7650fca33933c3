/*
 * Checks ray and box casts against colliders placed at known spots, and the layer masks that
 * filter them. Tests compare the object hit, the distance and the point with values worked out
 * from the box faces. Several rules run through the cases: height is ignored when looking for
 * hits, triggers count, and a collider that the cast starts inside is skipped. Most tests cast
 * without stepping first, so they also rely on new colliders being visible at once. The last test
 * needs no world and covers how masks are read from JSON and how layer names are looked up.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Layers;
using engine::Physics;

class PhysicsQueries : public PhysicsTest {};

TEST_F(PhysicsQueries, RaycastFindsTheNearestColliderTriggersIncluded) {
    Car("Near", {0.0f, 0.0f, 10.0f});               // trigger, z 8..12
    // Far spans z 29 to 31, behind Near on the same line.
    Prop("Far", {0.0f, 0.0f, 30.0f}, {2.0f, 2.0f, 2.0f}, false);
    struct Case {
        const char* what;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // Distances are in world units whatever the length of the direction. Starting at z = 10,
    // inside Near, the ray goes on to Far's face at 29, giving 19. At x = 1.5 it passes the car,
    // whose side is at 1. The downward ray starts over Near but has no direction along the ground,
    // so it meets nothing.
    const Case cases[] = {
        {"trigger first", {0, 0, 0}, {0, 0, 1}, 100, "Near", 8.0f},
        {"direction need not be unit", {0, 0, 0}, {0, 0, 5}, 100, "Near", 8.0f},
        {"too short", {0, 0, 0}, {0, 0, 1}, 7.9f, nullptr, 0},
        {"height is ignored", {0, 40, 0}, {0, 0, 1}, 100, "Near", 8.0f},
        {"starting inside skips that collider", {0, 0, 10}, {0, 0, 1}, 100, "Far", 19.0f},
        {"beside the car", {1.5f, 0, 0}, {0, 0, 1}, 100, nullptr, 0},
        {"backwards", {0, 0, 20}, {0, 0, -1}, 100, "Near", 8.0f},
        {"straight down meets nothing", {0, 5, 10.5f}, {0, -1, 0}, 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject->name(), c.expected);
        EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 0.02f);
        // The direction is normalised because the distance counts units along the ray. For the ray
        // at height 40, the expected point keeps that height and does not drop to the collider's.
        const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(hit->point.z, expectedPoint.z, 0.02f);
        EXPECT_NEAR(hit->point.y, expectedPoint.y, 0.02f);
    }
}

TEST_F(PhysicsQueries, SlantedRayMeasuresAlongItsOwnDirection) {
    Prop("Wall", {0.0f, 0.0f, 10.0f}, {20.0f, 1.0f, 2.0f}, false);  // z 9..11
    // Rising at 45 degrees: 9 units along the ground are 9·√2 along the ray.
    auto hit = Physics::Raycast({0, 0, 0}, {0, 1, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.0f * std::sqrt(2.0f), 0.03f);
    EXPECT_NEAR(hit->point.y, 9.0f, 0.03f);
    // A length of 12 along this ray covers about 8.49 units of ground, short of the wall's face at
    // 9.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 1}, 12.0f).has_value());
}

TEST_F(PhysicsQueries, RayAndBoxCastsKeepToTheLayerMask) {
    GameObject* car = Car("Car", {0.0f, 0.0f, 10.0f});
    GameObject* player = Car("Player", {0.0f, 0.0f, 5.0f});
    player->SetLayer(Layers::PLAYER);
    // Along the cast the order is Kerb at z = 2, Player at 5 and Car at 10, so the expected name
    // is the nearest one that the mask lets through.
    Prop("Kerb", {0.0f, 0.0f, 2.0f}, {4.0f, 0.2f, 0.5f}, false);  // layer Default
    ASSERT_EQ(car->layer(), Layers::CARS);
    struct Case {
        LayerMask mask;
        const char* expected;
    };
    // The tag-like name "AICar" must select the same layer as "Cars". Bit 20 belongs to none of
    // the three objects, so that mask finds nothing, just as the empty one does.
    const Case cases[] = {
        {LayerMask::All(), "Kerb"},
        {LayerMask::GetMask({"Cars"}), "Car"},
        {LayerMask::GetMask({"AICar"}), "Car"},
        {LayerMask::GetMask({"Cars", "Player"}), "Player"},
        {LayerMask::Layer(Layers::DEFAULT), "Kerb"},
        {LayerMask(1u << 20), nullptr},
        {LayerMask::None(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.value);
        auto ray = Physics::Raycast({0, 0, -5}, {0, 0, 1}, 50, c.mask);
        auto box = Physics::BoxCast({0, 0, -5}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, engine::QuaternionIdentity(), 50, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(ray.has_value());
            EXPECT_FALSE(box.has_value());
        } else {
            ASSERT_TRUE(ray.has_value());
            ASSERT_TRUE(box.has_value());
            EXPECT_EQ(ray->gameObject->name(), c.expected);
            EXPECT_EQ(box->gameObject->name(), c.expected);
        }
    }
    // A layer change counts at once.
    car->SetLayer(Layers::PLAYER);
    // The ray starts at z = 7.5, between the player car's end at 7 and this car's face at 8. No
    // step has run since the change, so the mask test must read the current layer.
    EXPECT_FALSE(Physics::Raycast({0, 0, 7.5f}, {0, 0, 1}, 50, LayerMask::GetMask({"Cars"})).has_value());
}

TEST_F(PhysicsQueries, SideBoxCastFindsTheCarBesideButNotItself) {
    // The traffic check: half-extents equal to the car's full size, centred 2 units to +x, cast +x.
    const glm::vec3 size(2.0f, 1.5f, 4.0f);
    GameObject* self = Car("Self", {0.0f, 0.0f, 0.0f}, size);
    const LayerMask cars = LayerMask::GetMask({"Cars"});
    const glm::vec3 centre = self->transform().position() + glm::vec3(2.0f, 0.0f, 0.0f);
    // The cast box spans x 0 to 4 and the car itself -1 to 1, so they overlap at the start, and
    // the cast must leave it out.
    EXPECT_FALSE(Physics::BoxCast(centre, size, {1, 0, 0}, engine::QuaternionIdentity(), 10, cars).has_value());

    // A car in the next lane, 8 units over: the cast box (x 0..4) starts clear of it (x 7..9).
    Car("Beside", {8.0f, 0.0f, 1.0f}, size);
    auto hit = Physics::BoxCast(centre, size, {1, 0, 0}, engine::QuaternionIdentity(), 10, cars);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "Beside");
    // The box's leading side is at x = 4 and the other car's near side at 7, so it travels 3 units
    // and touches at x = 7. A reach of 2.9 therefore finds nothing.
    EXPECT_NEAR(hit->distance, 3.0f, 0.03f);
    EXPECT_NEAR(hit->point.x, 7.0f, 0.03f);
    // Out of reach, and a car the box already overlaps at the start is not reported either.
    EXPECT_FALSE(Physics::BoxCast(centre, size, {1, 0, 0}, engine::QuaternionIdentity(), 2.9f, cars).has_value());
    // This car spans x 2 to 4, inside the starting box, so the cast must pass over it and still
    // find the one beyond.
    Car("Overlapped", {3.0f, 0.0f, 0.0f}, size);
    hit = Physics::BoxCast(centre, size, {1, 0, 0}, engine::QuaternionIdentity(), 10, cars);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "Beside");
}

TEST_F(PhysicsQueries, BoxCastTurnsWithItsOrientationAndHitsSpheres) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0.0f, 0.0f, 10.0f});
    ball->AddComponent<engine::SphereCollider>()->m_radius = 1.0f;
    // A long thin box: 0.5 wide along x, 6 long along z. Cast along +z it reaches 3 units further
    // than when turned by 90 degrees (then it is 0.5 deep along z).
    auto straight = Physics::BoxCast({0, 0, 0}, {0.25f, 1, 3}, {0, 0, 1}, engine::QuaternionIdentity(), 50);
    auto turned = Physics::BoxCast({0, 0, 0}, {0.25f, 1, 3}, {0, 0, 1}, engine::Euler(0, 90, 0), 50);
    ASSERT_TRUE(straight && turned);
    // The ball's near side is at z = 9. The straight box reaches 3 units ahead, leaving 6; the
    // turned one reaches 0.25, leaving 8.75.
    EXPECT_NEAR(straight->distance, 6.0f, 0.03f);
    EXPECT_NEAR(turned->distance, 8.75f, 0.03f);
    EXPECT_EQ(turned->gameObject, ball);
}

TEST_F(PhysicsQueries, CastsSeeNewAndRemovedCollidersWithoutAStep) {
    GameObject* cone = Prop("Cone", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
    cone->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
    cone->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
    // Moves of existing colliders reach the casts at the next step, or on request.
    cone->transform().SetPosition({0.0f, 0.0f, 50.0f});
    // The cone's transform already says z = 50, but the cast still meets it at its old place until
    // the sync below.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
}

TEST_F(PhysicsQueries, CastsReachAcrossAWideRoadAndMeetHugeCollidersAndMovedCars) {
    // A grid of parked cars 30 units apart; the laser's 200-unit slanted ray meets the nearest one on
    // its line and nothing behind it.
    for (int row = 0; row < 8; ++row) {
        for (int lane = 0; lane < 8; ++lane) {
            // Names carry the row first and then the lane; lanes run along x and rows along z, so
            // C1_1 stands at (30, 30).
            Car("C" + std::to_string(row) + "_" + std::to_string(lane),
                {static_cast<float>(lane) * 30.0f, 0.0f, static_cast<float>(row) * 30.0f});
        }
    }
    // The diagonal passes through the centres of C0_0, C1_1 and so on, and must report the first
    // of them.
    auto laser = Physics::Raycast({-15.0f, 0.0f, -15.0f}, {1.0f, 0.0f, 1.0f}, 200.0f);
    ASSERT_TRUE(laser.has_value());
    EXPECT_EQ(laser->gameObject->name(), "C0_0");
    // At z = 5 the ray runs between the first row, which ends at z = 2, and the second, which
    // begins at 28.
    EXPECT_FALSE(Physics::Raycast({-15.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, 200.0f).has_value())
        << "between two rows";
    // A wall far beyond the cars and longer than the road, found by an unlimited ray and by a box.
    Prop("Wall", {0.0f, 0.0f, 3000.0f}, {5000.0f, 1.0f, 2.0f}, false);
    // x = 100 falls between the lanes at 90 and 120, and z = 250 is past the last row. The wall's
    // near face is at 2999, so the distance is 2999 - 250 = 2749.
    auto far = Physics::Raycast({100.0f, 0.0f, 250.0f}, {0.0f, 0.0f, 1.0f}, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->gameObject->name(), "Wall");
    EXPECT_NEAR(far->distance, 2749.0f, 0.05f);
    auto box = Physics::BoxCast({-2000.0f, 0.0f, 2990.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f},
                                engine::QuaternionIdentity(), 100.0f);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->gameObject->name(), "Wall");
    // The box's front starts at 2991, 8 units short of the face at 2999. At x = -2000 it is still
    // within the wall, which reaches to -2500.
    EXPECT_NEAR(box->distance, 8.0f, 0.05f);
    // A kinematic trigger car moved by its transform is met where the last step put it.
    GameObject* mover = GameObject::Find("C0_0");
    mover->transform().SetPosition({-600.0f, 0.0f, -600.0f});
    Steps(1);
    laser = Physics::Raycast({-15.0f, 0.0f, -15.0f}, {1.0f, 0.0f, 1.0f}, 200.0f);
    ASSERT_TRUE(laser.has_value());
    // With C0_0 gone from the diagonal, the same ray must reach the next car on it, which also
    // shows that no trace is left at the old place.
    EXPECT_EQ(laser->gameObject->name(), "C1_1");
    auto moved = Physics::Raycast({-600.0f, 0.0f, -700.0f}, {0.0f, 0.0f, 1.0f}, 200.0f);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->gameObject, mover);
}

TEST(PhysicsLayerMask, ContentNamesLayersOrGivesTheMask) {
    // This test has no fixture to reset the layers, so it does so itself before relying on the
    // default names.
    engine::Layers::Reset();
    struct Case {
        const char* json;
        bool ok;
        uint32_t value;
    };
    // A mask is either an array of layer names, whose bits are joined, or one integer. Cars is bit
    // 8, so 256 means the same as its name, and -1 sets all 32 bits. Numbers inside an array, a
    // bare string, an unknown name and 4294967296, one past the 32-bit range, are refused.
    const Case cases[] = {
        {R"(["Cars"])", true, 1u << 8},
        {R"(["Cars", "Player", "Default"])", true, (1u << 8) | (1u << 9) | 1u},
        {R"(256)", true, 256u},
        {R"(-1)", true, 0xFFFFFFFFu},
        {R"([])", true, 0u},
        {R"(["Nowhere"])", false, 0u},
        {R"([8])", false, 0u},
        {R"("Cars")", false, 0u},
        {R"(4294967296)", false, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LoadContext ctx("Config");
        // Starts at 7, a value that no case expects, so a load that reports success without
        // writing the mask is caught.
        LayerMask mask(7u);
        std::string error;
        EXPECT_EQ(engine::FieldTraits<LayerMask>::Load(mask, nlohmann::json::parse(c.json), ctx, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(mask.value, c.value);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_EQ(Layers::NameToLayer("Player"), Layers::PLAYER);
    EXPECT_EQ(Layers::LayerToName(8), "Cars");
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    testing_common::LogCapture log;
    // Unlike the loader, which refuses an unknown name, GetMask logs an error and keeps the bits
    // of the names it knows.
    EXPECT_EQ(LayerMask::GetMask({"Cars", "Nowhere"}).value, 1u << 8);
    EXPECT_TRUE(log.HasContaining("Nowhere", engine::LogLevel::Error));
}

}  // namespace
}  // namespace physics_test
