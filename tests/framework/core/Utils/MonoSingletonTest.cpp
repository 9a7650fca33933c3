/*
 * Checks how a MonoSingleton finds, creates and guards its one instance, using a small component
 * that counts its Init calls. Instance() is expected to adopt an object already in the world, to
 * create a temporary one if there is none, and to return nullptr once the application is quitting.
 * Whichever way the instance came about, Init must run once for it, so most tests end by comparing
 * the counter. The counter is static and outlives worlds, which is why the fixture resets it.
 */
#include <gtest/gtest.h>

#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "tests/common/TestWorld.h"

namespace {

class CounterManager : public ZBCore::Utils::MonoSingleton<CounterManager> {
public:
    static inline int s_inits = 0;
    void Init() override { ++s_inits; }
    int value = 0;
};

}  // namespace

class UtilsMonoSingleton : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The registered name matters beyond loading: a temporary instance names its object after
        // it.
        engine::RegisterComponent<CounterManager>("Test::CounterManager");
        CounterManager::s_inits = 0;
    }
};

TEST_F(UtilsMonoSingleton, AdoptsTheObjectAlreadyInTheScene) {
    auto* object = engine::GameObject::Create("Managers");
    auto* existing = object->AddComponent<CounterManager>();
    existing->value = 7;
    EXPECT_EQ(CounterManager::Instance(), existing);
    EXPECT_FALSE(existing->isTemporaryInstance());
    EXPECT_EQ(CounterManager::s_inits, 1);
    EXPECT_EQ(world().FindObjectsOfType<CounterManager>().size(), 1u);
}

TEST_F(UtilsMonoSingleton, CreatesANamedTemporaryInstanceWhenNoneExists) {
    CounterManager* created = CounterManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->isTemporaryInstance());
    EXPECT_EQ(created->gameObject().name(), "Test::CounterManager");
    EXPECT_EQ(created->gameObject().scene(), &world().persistentScene());  // survives scene loads
    EXPECT_EQ(CounterManager::Instance(), created);
    EXPECT_EQ(CounterManager::s_inits, 1);
}

TEST_F(UtilsMonoSingleton, ASecondInstanceDestroysItselfAndTheFirstStays) {
    CounterManager* first = CounterManager::Instance();
    auto* later = engine::GameObject::Create("LaterScene");
    later->AddComponent<CounterManager>();
    // Only the duplicate component is removed; the object that carried it is still there to be
    // asked.
    EXPECT_EQ(later->GetComponent<CounterManager>(), nullptr);  // removed at once
    EXPECT_EQ(CounterManager::Instance(), first);
    EXPECT_EQ(CounterManager::s_inits, 1);
}

TEST_F(UtilsMonoSingleton, InstanceBeforeTheObjectWokeRunsInitOnce) {
    auto* holder = engine::GameObject::Create("Holder");
    // Deactivated before the component is added, so the component does not wake on being added.
    // Instance() must still find it and initialise it, and the later waking must not do so again.
    holder->SetActive(false);
    auto* dormant = holder->AddComponent<CounterManager>();
    EXPECT_FALSE(dormant->hasAwoken());
    EXPECT_EQ(CounterManager::Instance(), dormant);
    holder->SetActive(true);  // now it wakes: registered already, initialised already
    EXPECT_TRUE(dormant->hasAwoken());
    EXPECT_EQ(CounterManager::Instance(), dormant);
    EXPECT_EQ(CounterManager::s_inits, 1);
}

TEST_F(UtilsMonoSingleton, NothingIsCreatedWhileTheApplicationQuits) {
    world().SendApplicationQuit();
    EXPECT_EQ(CounterManager::Instance(), nullptr);
    // The argument makes the search include inactive objects, so a hidden instance would be found
    // too.
    EXPECT_TRUE(world().FindObjectsOfType<CounterManager>(true).empty());
}

TEST_F(UtilsMonoSingleton, ANewWorldStartsAfresh) {
    CounterManager::Instance()->value = 3;
    // Replaces the world in mid-test. The old instance must not be handed out again: its value was
    // 3, the new one starts at 0, and the counter reaches 2, one Init per world.
    m_world = std::make_unique<engine::World>();
    m_world->CreateScene("Next");
    CounterManager* fresh = CounterManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->value, 0);
    EXPECT_EQ(CounterManager::s_inits, 2);
}
