// Instantiate: a deep clone of the template as it is now, woken before the call returns, with
// references inside the cloned tree pointing at the clone.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"
#include "tests/common/JournalWorld.h"

using engine::GameObject;
using testing_common::AddRecorder;
using testing_common::Holder;
using testing_common::JournalStartingWith;
using testing_common::LifecycleRecorder;

class CoreInstantiate : public testing_common::JournalWorld {
protected:
    // "Car" with a recorder, and a child "Body" with a recorder.
    GameObject* MakeCar(bool active = true) {
        GameObject* car = GameObject::Create("Car");
        // Set before the recorders go on, so that an inactive car leaves both of them unwoken.
        car->SetActive(active);
        AddRecorder(*car, "car");
        GameObject* body = GameObject::Create("Body", &car->transform());
        AddRecorder(*body, "body");
        return car;
    }
};

TEST_F(CoreInstantiate, CloneWakesInsideInstantiateAndStartsNextFrame) {
    GameObject* tpl = MakeCar();
    Frames(1);
    // The clone's recorders carry the same labels as the template's, so the template's own Awake,
    // OnEnable and Start entries must go first.
    journal().clear();
    GameObject* clone = world().Instantiate(*tpl);
    // The marker splits hooks that ran inside the call from those that run later.
    journal().push_back("after Instantiate");
    EXPECT_EQ(journal(), (Strings{"car:Awake", "car:OnEnable", "body:Awake", "body:OnEnable", "after Instantiate"}));
    ASSERT_NE(clone, tpl);
    ASSERT_EQ(clone->transform().childCount(), 1);
    // Equal labels cannot show whose recorder it is, so the pointers are compared: the clone has a
    // child with a component of its own.
    EXPECT_NE(clone->transform().GetChild(0)->gameObject().GetComponent<LifecycleRecorder>(),
              tpl->transform().GetChild(0)->gameObject().GetComponent<LifecycleRecorder>());
    // The template started in the frame before, so the one Start entry per label comes from the
    // clone.
    Frames(1);
    EXPECT_EQ(journal(), (Strings{"car:Awake", "car:OnEnable", "body:Awake", "body:OnEnable", "after Instantiate",
                                  "car:Start", "body:Start"}));
}

TEST_F(CoreInstantiate, InactiveTemplatesAndChildrenGiveDormantClones) {
    struct Case {
        const char* name;
        bool rootActive;
        bool childActive;
        Strings atOnce;  // journal right after Instantiate
    };
    // Each row switches off one level. With the root off nothing wakes, although the child's own
    // flag is on; with only the child off the car wakes alone.
    const std::vector<Case> cases = {
        {"inactive template", false, true, {}},
        {"inactive child", true, false, {"car:Awake", "car:OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* tpl = MakeCar(c.rootActive);
        GameObject& body = tpl->transform().GetChild(0)->gameObject();
        // In the second row the body has already woken on the template, and this disables it; the
        // clear below drops those entries.
        body.SetActive(c.childActive);
        journal().clear();
        GameObject* clone = world().Instantiate(*tpl);
        EXPECT_EQ(journal(), c.atOnce);
        EXPECT_EQ(clone->activeSelf(), c.rootActive);
        Frames(2);
        EXPECT_TRUE(JournalStartingWith("body:").empty()) << "a dormant part gets nothing until activated";

        journal().clear();
        // In each row one of the two flags is already on, so the body comes alive through the
        // other call. Exactly one Awake and one OnEnable must follow.
        clone->SetActive(true);
        clone->transform().GetChild(0)->gameObject().SetActive(true);
        EXPECT_EQ(JournalStartingWith("body:"), (Strings{"body:Awake", "body:OnEnable"}));
        // Destroyed objects go at the end of a frame, so one frame runs before the next row builds
        // its own car.
        world().Destroy(tpl);
        world().Destroy(clone);
        Frames(1);
    }
}

TEST_F(CoreInstantiate, CloneCopiesTheTemplateAsItIsNow) {
    GameObject* tpl = MakeCar();
    auto* holder = tpl->AddComponent<Holder>();
    Frames(1);
    // Run-time changes on the template, after it was built.
    holder->count = 42;
    tpl->SetTag("Car");
    tpl->SetLayer(5);
    tpl->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    tpl->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    tpl->GetComponent<LifecycleRecorder>()->SetEnabled(false);
    GameObject& body = tpl->transform().GetChild(0)->gameObject();
    // The label is part of each journal entry, so painted:Awake below also shows that fields are
    // copied before the clone's Awake runs.
    body.GetComponent<LifecycleRecorder>()->label = "painted";
    body.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});

    journal().clear();
    GameObject* clone = world().Instantiate(*tpl);
    EXPECT_EQ(clone->GetComponent<Holder>()->count, 42);
    EXPECT_EQ(clone->tag(), "Car");
    EXPECT_EQ(clone->layer(), 5);
    EXPECT_EQ(clone->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(clone->transform().localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(clone->GetComponent<LifecycleRecorder>()->enabled());
    GameObject& cloneBody = clone->transform().GetChild(0)->gameObject();
    EXPECT_EQ(cloneBody.name(), "Body");
    EXPECT_EQ(cloneBody.transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    // The disabled recorder woke without OnEnable; the child's label change was copied.
    EXPECT_EQ(journal(), (Strings{"car:Awake", "painted:Awake", "painted:OnEnable"}));
}

TEST_F(CoreInstantiate, ReferencesInsideTheTreeFollowTheCloneAndOutsideOnesStay) {
    GameObject* outsider = GameObject::Create("Outsider");
    LifecycleRecorder* outsiderRecorder = AddRecorder(*outsider, "out");
    GameObject* tpl = MakeCar();
    GameObject& body = tpl->transform().GetChild(0)->gameObject();
    // Two holders on the root: this one points down to the child, the next one at the root itself.
    // Both targets lie inside the cloned tree and must be remapped.
    auto* inner = tpl->AddComponent<Holder>();
    inner->target = &body;
    inner->recorder = body.GetComponent<LifecycleRecorder>();
    auto* self = tpl->AddComponent<Holder>();
    self->target = tpl;
    self->recorder = tpl->GetComponent<LifecycleRecorder>();
    auto* outer = body.AddComponent<Holder>();
    outer->target = outsider;
    outer->recorder = outsiderRecorder;

    GameObject* clone = world().Instantiate(*tpl);
    GameObject& cloneBody = clone->transform().GetChild(0)->gameObject();
    // Holders come back in the order they were added: [0] is the copy of inner, [1] the copy of
    // self.
    const std::vector<Holder*> holders = clone->GetComponents<Holder>();
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[0]->target.Get(), &cloneBody);
    EXPECT_EQ(holders[0]->recorder.Get(), cloneBody.GetComponent<LifecycleRecorder>());
    EXPECT_EQ(holders[1]->target.Get(), clone);
    EXPECT_EQ(holders[1]->recorder.Get(), clone->GetComponent<LifecycleRecorder>());
    Holder* cloneOuter = cloneBody.GetComponent<Holder>();
    ASSERT_NE(cloneOuter, nullptr);
    // The outsider is not part of the cloned tree, so the copy keeps pointing at the original
    // object.
    EXPECT_EQ(cloneOuter->target.Get(), outsider);
    EXPECT_EQ(cloneOuter->recorder.Get(), outsiderRecorder);
    // The template keeps its own references.
    EXPECT_EQ(inner->target.Get(), &body);
    EXPECT_EQ(self->recorder.Get(), tpl->GetComponent<LifecycleRecorder>());
}

TEST_F(CoreInstantiate, ParentAndWorldPositionStays) {
    struct Case {
        bool worldPositionStays;
        glm::vec3 local;
        glm::vec3 world;
    };
    // The parent stands at x = 10 and the template at x = 1. Keeping the local position gives
    // world x 10 + 1 = 11; keeping the world position gives local x 1 - 10 = -9.
    const std::vector<Case> cases = {
        {false, {1.0f, 0.0f, 0.0f}, {11.0f, 0.0f, 0.0f}},
        {true, {-9.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    };
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject* tpl = GameObject::Create("Cone");
    tpl->transform().SetPosition({1.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world position stays" : "local position kept");
        GameObject* clone = world().Instantiate(*tpl, &parent->transform(), c.worldPositionStays);
        EXPECT_EQ(clone->transform().parent(), &parent->transform());
        // Compared with a tolerance, since going through the parent's transform can round.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(clone->transform().localPosition(), c.local, 1e-5f)));
        EXPECT_TRUE(glm::all(glm::epsilonEqual(clone->transform().position(), c.world, 1e-5f)));
    }
}

TEST_F(CoreInstantiate, CloneUnderAnInactiveParentWaitsForIt) {
    GameObject* tpl = MakeCar();
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    journal().clear();
    // The clone's own flags are on, yet its inactive ancestor holds back even Awake.
    world().Instantiate(*tpl, &shelf->transform());
    EXPECT_TRUE(journal().empty());
    shelf->SetActive(true);
    EXPECT_EQ(journal(), (Strings{"car:Awake", "car:OnEnable", "body:Awake", "body:OnEnable"}));
}
