/*
 * Checks the named counters of ResourcesManager in a booted scene: what each change returns,
 * announces through ResourceValueChanged and stores as text in Prefs. A test registers an id
 * first, because registration loads the stored value and announces it, and unregistered ids are
 * refused. ResourceEvents listens during its own lifetime, so where it is created decides which
 * announcements a test sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "framework/gameplay/ResourcesManager.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/BootFixture.h"

using ZBGameplay::ResourcesManager;

namespace {

// The subscription captures this, so an instance has to stay where it was made. The destructor
// ends it because the event is static and would otherwise call into a dead object.
struct ResourceEvents {
    ResourceEvents() {
        id = ResourcesManager::ResourceValueChanged.Subscribe(
            [this](const std::string& name, int64_t v) { values.emplace_back(name, v); });
    }
    ~ResourceEvents() { ResourcesManager::ResourceValueChanged.Unsubscribe(id); }
    int id = 0;
    std::vector<std::pair<std::string, int64_t>> values;
};

using Events = std::vector<std::pair<std::string, int64_t>>;

} // namespace

class GameplayResources : public testing_services::BootFixture {
protected:
    void Boot() {
        WriteScene("Boot", BootScene("", {}));
        StartWorld("Boot");
    }
    ResourcesManager& resources() { return *ResourcesManager::Instance(); }
};

TEST_F(GameplayResources, ChangesAreStoredAndAnnounced) {
    Boot();
    ResourceEvents events;
    resources().RegisterResource("gems");
    resources().Add("gems", 30);
    EXPECT_TRUE(resources().Purchase("gems", 12));
    // Refused with 18 left, and a refusal announces nothing: the events below go 0, 30, 18, 7 with
    // no entry for it.
    EXPECT_FALSE(resources().Purchase("gems", 19));
    EXPECT_TRUE(resources().CanAfford("gems", 18));
    EXPECT_FALSE(resources().CanAfford("gems", 19));
    EXPECT_EQ(resources().GetResource("gems"), 18);
    EXPECT_EQ(engine::Prefs::GetString("Resource_gems"), "18");
    resources().OverrideValue("gems", 7);
    EXPECT_EQ(events.values, (Events{{"gems", 0}, {"gems", 30}, {"gems", 18}, {"gems", 7}}));
}

TEST_F(GameplayResources, PurchasedValueHoldsAfterARestart) {
    Boot();
    resources().RegisterResource("keys");
    resources().Add("keys", 5);
    ASSERT_TRUE(resources().Purchase("keys", 2));
    Restart("Boot");
    // The listener is created after the restart, so the single 3 it receives comes from
    // registering and loading 5 - 2.
    ResourceEvents events;
    resources().RegisterResource("keys");
    EXPECT_EQ(resources().GetResource("keys"), 3);
    EXPECT_EQ(events.values, (Events{{"keys", 3}}));
}

TEST_F(GameplayResources, UnregisteredIdsLogAndAnswerNeutral) {
    Boot();
    testing_common::LogCapture log;
    ResourceEvents events;
    EXPECT_EQ(resources().GetResource("ghost"), 0);
    resources().Add("ghost", 5);
    resources().OverrideValue("ghost", 9);
    EXPECT_FALSE(resources().Purchase("ghost", 0));
    EXPECT_FALSE(resources().CanAfford("ghost", 0));
    // One error for each of the five calls above, even those with a price of 0.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
    EXPECT_TRUE(log.HasContaining("resource 'ghost' was never registered", engine::LogLevel::Error));
    EXPECT_FALSE(engine::Prefs::HasKey("Resource_ghost"));
    EXPECT_FALSE(resources().IsRegistered("ghost"));
    EXPECT_TRUE(events.values.empty());
}

TEST_F(GameplayResources, SecondRegistrationIsRefusedAndKeepsTheValue) {
    Boot();
    resources().RegisterResource("gems");
    resources().Add("gems", 4);
    testing_common::LogCapture log;
    ResourceEvents events;
    resources().RegisterResource("gems");
    EXPECT_TRUE(log.HasContaining("already registered", engine::LogLevel::Error));
    EXPECT_EQ(resources().GetResource("gems"), 4);
    EXPECT_TRUE(events.values.empty());
}

TEST_F(GameplayResources, StoredTextThatIsNotANumberLoadsAsZero) {
    Boot();
    engine::Prefs::SetString("Resource_bad", "abc");
    resources().RegisterResource("bad");
    EXPECT_EQ(resources().GetResource("bad"), 0);
}
