// Transform: local and world poses, re-parenting, sibling order, lookup by path and the left-handed
// axes (+x right, +y up, +z forward).
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/World.h"
#include "tests/common/JournalWorld.h"
#include "tests/common/LogCapture.h"

using engine::GameObject;
using engine::Transform;
using testing_common::AddRecorder;

namespace {

// Compares component by component, so one axis off by eps or more fails the whole check. The
// tolerance absorbs the rounding that sines, cosines and quaternion products leave in values that
// are whole numbers on paper.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// glm::angleAxis wants radians and a unit axis, hence the conversion here, which lets the tests
// speak in degrees.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Joins the names in index order with nothing between them, so a whole ordering can be compared as
// one string such as "CAB". That stays readable only while the names are single letters.
std::string ChildNames(const Transform& t) {
    std::string names;
    for (int i = 0; i < t.childCount(); ++i) {
        names += t.GetChild(i)->gameObject().name();
    }
    return names;
}

}  // namespace

class CoreTransform : public testing_common::JournalWorld {};

TEST_F(CoreTransform, ChildPoseComposesWithARotatedScaledParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalRotation(Yaw(90));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", &parent->transform());
    // Scale comes first, then rotation, then translation: (0,0,1) doubles to (0,0,2), the quarter
    // turn makes it (2,0,0), and adding (1,2,3) gives the world position (3,2,3).
    child->transform().SetLocalPosition({0, 0, 1});  // one unit ahead of the parent, scaled to two
    child->transform().SetLocalRotation(Yaw(90));

    // Turning 90 degrees about +y takes forward (+z) to right (+x).
    EXPECT_TRUE(Near(child->transform().position(), {3, 2, 3}));
    EXPECT_TRUE(Near(child->transform().forward(), {0, 0, -1})) << "two quarter turns face backwards";
    // The child never sets a scale of its own, so the world scale is simply the parent's.
    EXPECT_TRUE(Near(child->transform().lossyScale(), {2, 2, 2}));
    // The inverse undoes the steps in reverse order: minus the position leaves (2,0,0), turning
    // back gives (0,0,2), and halving gives (0,0,1), the child's local position.
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint({3, 2, 3}), {0, 0, 1}));
    // With w = 1 the matrix's translation applies, so the local origin must land exactly where
    // position() says the child is.
    EXPECT_TRUE(Near(glm::vec3(child->transform().localToWorldMatrix() * glm::vec4(0, 0, 0, 1)), {3, 2, 3}));

    // SetPosition takes a world point and has to solve for the local one. The offset from the
    // parent is (0,0,4), turned back it is (-4,0,0), and divided by the scale (-2,0,0).
    child->transform().SetPosition({1, 2, 7});
    EXPECT_TRUE(Near(child->transform().localPosition(), {-2, 0, 0}));
    // glm::quat takes w first, so this is the identity. Set as a world rotation it must cancel the
    // parent's quarter turn, otherwise forward would still be +x.
    child->transform().SetRotation(glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(Near(child->transform().forward(), {0, 0, 1}));
    // The step is one world unit, not one unit of the parent's doubled space: y goes from 2 to 3,
    // not to 4. With the world rotation at identity, the child's own up and the world's up
    // coincide.
    child->transform().Translate({0, 1, 0});
    EXPECT_TRUE(Near(child->transform().position(), {1, 3, 7}));
}

TEST_F(CoreTransform, SetParentKeepsWorldOrLocalPose) {
    struct Case {
        // Chooses which pose SetParent holds fixed; the other one is what changes, and the three
        // vectors below are the values expected after the call.
        bool worldPositionStays;
        glm::vec3 local;
        glm::vec3 world;
        glm::vec3 forward;
    };
    // Parent at (10,0,0) turned a quarter right; the object starts at (10,0,5) facing +z.
    const std::vector<Case> cases = {
        {true, {-5, 0, 0}, {10, 0, 5}, {0, 0, 1}},
        {false, {10, 0, 5}, {15, 0, -10}, {1, 0, 0}},
    };
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Yaw(90));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world pose stays" : "local pose stays");
        GameObject* o = GameObject::Create("Object");
        o->transform().SetPosition({10, 0, 5});
        // With true, the world offset (0,0,5) is turned back into local (-5,0,0). With false,
        // local (10,0,5) is kept and reinterpreted: the quarter turn makes it (5,0,-10), and the
        // parent's position moves it to (15,0,-10).
        o->transform().SetParent(&parent->transform(), c.worldPositionStays);
        EXPECT_EQ(o->transform().parent(), &parent->transform());
        EXPECT_TRUE(Near(o->transform().localPosition(), c.local));
        EXPECT_TRUE(Near(o->transform().position(), c.world));
        EXPECT_TRUE(Near(o->transform().forward(), c.forward));
        // A newly attached child goes to the end. The objects of earlier cases stay under the same
        // parent, so the last index is 0 in the first case and 1 in the second.
        EXPECT_EQ(parent->transform().GetChild(parent->transform().childCount() - 1), &o->transform());
    }
}

// Prop starts below a root of a loaded scene that is not the active one. Only that setup can tell
// "stays in its own scene" from "moves to the active scene" once the parent is removed.
TEST_F(CoreTransform, UnparentedObjectStaysInItsOwnScene) {
    world().SetSceneBuilder([](const std::string&, engine::Scene&, std::string&) {
        GameObject* root = GameObject::Create("StageRoot");
        GameObject::Create("Prop", &root->transform());
        return true;
    });
    world().LoadSceneAsync("Stage");
    // The load is asynchronous, so a frame has to run before the scene and its objects are looked
    // up.
    Frames(1);
    engine::Scene* stage = world().GetSceneByName("Stage");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(&world().activeScene(), stage);
    GameObject* prop = world().FindByPath("StageRoot/Prop");
    ASSERT_NE(prop, nullptr);
    prop->transform().SetParent(nullptr);
    EXPECT_EQ(prop->transform().parent(), nullptr);
    EXPECT_EQ(prop->scene(), stage) << "a root leaves with its scene, not with the active one";
    // StageRoot and the detached Prop now both count as roots of the stage.
    EXPECT_EQ(stage->rootCount(), 2);
    world().UnloadSceneAsync(*stage);
    Frames(1);
    // Had Prop moved to the active scene when it was detached, it would have outlived the unload
    // and still be found here.
    EXPECT_EQ(GameObject::Find("Prop"), nullptr);
}

// The item's own active flag is never touched. Its callbacks come purely from the parent's state,
// which decides whether the item is active in effect.
TEST_F(CoreTransform, ParentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    GameObject* item = GameObject::Create("Item");
    AddRecorder(*item, "item");
    // Drops whatever the setup recorded, so the checks below see only what re-parenting causes. It
    // is not cleared again, which is why the second check lists both entries.
    journal().clear();
    item->transform().SetParent(&shelf->transform());
    EXPECT_EQ(journal(), (Strings{"item:OnDisable"}));
    item->transform().SetParent(nullptr);
    EXPECT_EQ(journal(), (Strings{"item:OnDisable", "item:OnEnable"}));
}

// B already hangs below A, so putting A below B would close a loop without a root, and a walk up
// the parents would never end. The call must leave both links as they were and log one error.
TEST_F(CoreTransform, SetParentRefusesACycle) {
    testing_common::LogCapture log;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(CoreTransform, SiblingOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each reaches the
        // children through the parent it is handed.
        void (*apply)(Transform& parent);
        const char* order;
    };
    // The index means the final place, counted after the child is taken out. Moving A to 1 leaves
    // B, C and then inserts A between them, giving "BAC". Out-of-range values go to the nearest
    // end: 99 acts as 2 and -3 as 0.
    const std::vector<Case> cases = {
        {"last to first", [](Transform& p) { p.GetChild(2)->SetSiblingIndex(0); }, "CAB"},
        {"first to middle", [](Transform& p) { p.GetChild(0)->SetSiblingIndex(1); }, "BAC"},
        {"first to last", [](Transform& p) { p.GetChild(0)->SetAsLastSibling(); }, "BCA"},
        {"last to first sibling", [](Transform& p) { p.GetChild(2)->SetAsFirstSibling(); }, "CAB"},
        {"index past the end clamps", [](Transform& p) { p.GetChild(0)->SetSiblingIndex(99); }, "BCA"},
        {"negative index clamps", [](Transform& p) { p.GetChild(1)->SetSiblingIndex(-3); }, "BAC"},
        {"same place", [](Transform& p) { p.GetChild(1)->SetSiblingIndex(1); }, "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh parent for each case keeps one case's reordering from becoming the next one's
        // starting order.
        GameObject* parent = GameObject::Create("Parent");
        for (const char* n : {"A", "B", "C"}) {
            GameObject::Create(n, &parent->transform());
        }
        c.apply(parent->transform());
        EXPECT_EQ(ChildNames(parent->transform()), c.order);
        // The index a child reports must match the slot it is read from, also for siblings that
        // were only shifted by the move.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(parent->transform().GetChild(i)->GetSiblingIndex(), i);
        }
        world().Destroy(parent);
    }
    Frames(1);
}

TEST_F(CoreTransform, FindByPathIncludesInactiveObjects) {
    GameObject* screen = GameObject::Create("GameScreen");
    GameObject* scene = GameObject::Create("CopScene", &screen->transform());
    GameObject* button = GameObject::Create("PullOverButton", &scene->transform());
    // Switching off the middle object makes the button inactive in effect as well, so the lookups
    // below cross an inactive parent and end at an inactive target.
    scene->SetActive(false);
    EXPECT_EQ(screen->transform().Find("CopScene"), &scene->transform());
    // A path given to a transform starts with its child's name, while the world lookup further
    // down starts with the name of a root.
    EXPECT_EQ(screen->transform().Find("CopScene/PullOverButton"), &button->transform());
    EXPECT_EQ(screen->transform().Find("CopScene/Missing"), nullptr);
    EXPECT_EQ(screen->transform().Find("PullOverButton"), nullptr) << "only direct children by name";
    EXPECT_EQ(world().FindByPath("GameScreen/CopScene/PullOverButton"), button);
    EXPECT_EQ(world().FindByPath("GameScreen"), screen);
    // The path must match from its first part on; a known name after an unknown root is not
    // enough.
    EXPECT_EQ(world().FindByPath("Nope/CopScene"), nullptr);
    EXPECT_EQ(button->Path(), "GameScreen/CopScene/PullOverButton");
    EXPECT_EQ(GameObject::Find("PullOverButton"), nullptr) << "Find by name sees active objects only";
    // The button is a grandchild of the screen, so this holds for ancestors at any depth, not just
    // the direct parent.
    EXPECT_TRUE(button->transform().IsChildOf(screen->transform()));
    EXPECT_EQ(&button->transform().root(), &screen->transform());
}

TEST_F(CoreTransform, AxesAreLeftHanded) {
    GameObject* o = GameObject::Create("Car");
    EXPECT_TRUE(Near(o->transform().forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(o->transform().right(), {1, 0, 0}));
    EXPECT_TRUE(Near(o->transform().up(), {0, 1, 0}));
    o->transform().SetRotation(Yaw(90));
    EXPECT_TRUE(Near(o->transform().forward(), {1, 0, 0})) << "a positive turn about +y goes right";
    EXPECT_TRUE(Near(o->transform().right(), {0, 0, -1}));
}

TEST_F(CoreTransform, LookAtAndSetForwardPointPlusZAtTheTarget) {
    struct Case {
        glm::vec3 direction;
        // For a level direction this is up cross forward, which is (z, 0, -x) of the normalized
        // direction: (3,0,0) gives (0,0,-1).
        glm::vec3 right;  // expected, with the default up
    };
    const std::vector<Case> cases = {
        {{0, 0, 5}, {1, 0, 0}},
        {{3, 0, 0}, {0, 0, -1}},
        {{-2, 0, 0}, {0, 0, 1}},
        {{0, 0, -1}, {-1, 0, 0}},
        {{1, 0, 1}, {0.70710678f, 0, -0.70710678f}},
    };
    GameObject* o = GameObject::Create("Camera");
    // Away from the origin a target point and a direction differ, so a LookAt that mistook one for
    // the other would fail.
    o->transform().SetPosition({1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.direction.x, c.direction.y, c.direction.z}));
        o->transform().LookAt(o->transform().position() + c.direction);
        EXPECT_TRUE(Near(o->transform().forward(), glm::normalize(c.direction)));
        EXPECT_TRUE(Near(o->transform().right(), c.right));
        EXPECT_TRUE(Near(o->transform().up(), {0, 1, 0}));
        // Wipes the result of LookAt, so that SetForward has to produce the turn itself rather
        // than pass on a pose that was already right.
        o->transform().SetRotation(glm::quat(1, 0, 0, 0));
        o->transform().SetForward(c.direction);
        EXPECT_TRUE(Near(o->transform().forward(), glm::normalize(c.direction)));
        EXPECT_TRUE(Near(o->transform().right(), c.right));
    }
    // Straight up or down still gives a valid turn, and a zero direction changes nothing.
    for (const glm::vec3 vertical : {glm::vec3(0, 4, 0), glm::vec3(0, -4, 0)}) {
        // Here the direction is parallel to the default up, whose cross product with it is zero.
        // Which way right points is therefore left open; the checks only ask that it has unit
        // length and is perpendicular to forward.
        o->transform().SetForward(vertical);
        EXPECT_TRUE(Near(o->transform().forward(), glm::normalize(vertical)));
        EXPECT_NEAR(glm::dot(o->transform().right(), o->transform().forward()), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(o->transform().right()), 1.0f, 1e-5f);
    }
    const glm::quat before = o->transform().rotation();
    o->transform().SetForward({0, 0, 0});
    // Looking at its own position is the zero direction again. The comparison below is exact,
    // without a tolerance, so the rotation must not even be recomputed.
    o->transform().LookAt(o->transform().position());
    EXPECT_EQ(o->transform().rotation(), before);
}
