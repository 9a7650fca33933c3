/*
 * Checks the list accessor: which item an index leads to, where the current index is stored, and
 * how the list is edited and drawn from at random. A small accessor of whole numbers is loaded
 * from a boot scene, so its list and settings also pass through reflection. In most tests the list
 * holds 0 to 9 in order, which makes an item equal to its position and the expected values easy to
 * follow. Depending on one flag the index goes to the preferences or to the save store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Accessor.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/BootFixture.h"

namespace {

// A concrete accessor of whole numbers whose index lives in the stored preferences or, with
// `useBuckets`, in the save store under "prize_box_current_index" + "Test".
class NumberAccessor : public ZBGameplay::Accessor<NumberAccessor, int> {
public:
    // Naming the base type brings in its reflected fields, such as m_list and m_loopLastX, so the
    // scene can set them next to useBuckets.
    static void Reflect(auto& t) {
        t.template Base<ZBGameplay::Accessor<NumberAccessor, int>>().Field("useBuckets", &NumberAccessor::useBuckets);
    }
    // In the preferences, key and sub key are joined into one name, "number_accessor_" + "index";
    // in the save store they stay two separate parts.
    std::string SetIndexSaveKey() override { return useBuckets ? "prize_box_current_index" : "number_accessor_"; }
    std::string SetIndexSaveSubKey() override { return useBuckets ? "Test" : "index"; }
    bool UseBuckets() override { return useBuckets; }

    void Configure(bool loop, bool clamp, int loopLastX) {
        m_loop = loop;
        m_clamp = clamp;
        m_loopLastX = loopLastX;
    }
    bool useBuckets = false;
};

} // namespace

class GameplayAccessor : public testing_services::BootFixture {
protected:
    // The component type is registered before the world starts, because the scene refers to it by
    // name. The flag is written into the scene, so it is in force again after a restart.
    void Boot(bool useBuckets) {
        engine::RegisterComponent<NumberAccessor>("Test::NumberAccessor");
        WriteScene("Boot", BootScene(fmt::format(R"({{"name": "Accessor", "id": 10, "active": false, "components": [
            {{"type": "Test::NumberAccessor", "fields": {{"m_list": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9],
              "m_loopLastX": 3, "useBuckets": {}}}}}]}})",
                                                 useBuckets ? "true" : "false"),
                                     {10}));
        StartWorld("Boot");
    }
    NumberAccessor& accessor() { return *NumberAccessor::Instance(); }
};

TEST_F(GameplayAccessor, GetFollowsTheLoopAndClampRules) {
    struct Case {
        bool loop;
        bool clamp;
        int loopLastX;
        int index;
        std::optional<int> item; // nullopt: an out-of-range error
    };
    // Looping past the end repeats the last loopLastX items: with 3 of 10, index 11 gives 7 + (11
    // - 10) % 3 = 8. With -1 the whole list repeats, so 25 gives 5, and a negative index gives
    // item 0. Clamping holds an index at the last item but does not rescue a negative one. A loop
    // length of 0 is an error past the end.
    const Case cases[] = {
        {true, false, 3, 10, 7},    {true, false, 3, 11, 8},  {true, false, 3, 12, 9},  {true, false, 3, 13, 7},
        {true, false, 3, 9, 9},     {true, false, 3, 25, 7},  {true, false, -1, 10, 0}, {true, false, -1, 11, 1},
        {true, false, -1, 12, 2},   {true, false, -1, 13, 3}, {true, false, -1, 25, 5}, {true, false, -1, -3, 0},
        {true, false, 1, 15, 9},    {true, false, 10, 15, 5}, {true, true, 3, 12, 9},   {false, true, 3, 15, 9},
        {false, true, 3, 4, 4},     {false, true, 3, -1, {}}, {false, false, 3, 4, 4},  {false, false, 3, 10, {}},
        {false, false, -1, -3, {}}, {true, false, 0, 12, {}},
    };
    Boot(false);
    // The authored list and loop setting came through the base type's fields.
    ASSERT_EQ(accessor().GetList().size(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("loop={} clamp={} lastX={} index={}", c.loop, c.clamp, c.loopLastX, c.index));
        accessor().Configure(c.loop, c.clamp, c.loopLastX);
        // Created anew for each case so that the error count starts from zero.
        testing_common::LogCapture log;
        const int item = accessor().Get(c.index);
        if (c.item) {
            EXPECT_EQ(item, *c.item);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        } else {
            // An error returns a plain 0, which is also a valid item in this list, so only the log
            // tells the two apart.
            EXPECT_EQ(item, 0);
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        }
    }
}

TEST_F(GameplayAccessor, EmptyListIsAnErrorAndNoRandomItem) {
    Boot(false);
    accessor().SetList({});
    testing_common::LogCapture log;
    EXPECT_EQ(accessor().Get(0), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(accessor().GetRandom(), 0);
}

TEST_F(GameplayAccessor, IndexLivesInStoredPreferencesUnderKeyAndSubKey) {
    Boot(false);
    // Nothing has been stored yet, so the argument comes back as the default.
    EXPECT_EQ(accessor().GetIndex(4), 4);
    accessor().SetIndex(2);
    EXPECT_EQ(engine::Prefs::GetInt("number_accessor_index", -1), 2);
    accessor().IncrementIndex(9);
    EXPECT_EQ(accessor().GetIndex(0), 11);
    EXPECT_EQ(accessor().GetCurrent(), 8); // 11 → 8 with the last three looping
}

TEST_F(GameplayAccessor, IndexLivesInTheSaveStoreWithBuckets) {
    Boot(true);
    accessor().SetIndex(3);
    EXPECT_EQ(ZBCore::Zorbel::GetInt("prize_box_current_index", -1, ZBCore::SaveData::SubKey{"Test"}), 3);
    // The joined name must not turn up in the preferences, which shows that the index went to one
    // place only.
    EXPECT_FALSE(engine::Prefs::HasKey("prize_box_current_indexTest"));
    // 3 + 1 = 4, and it is this incremented value that has to survive the restart, without an
    // explicit save in the test.
    accessor().IncrementIndex(1);
    Restart("Boot");
    EXPECT_EQ(accessor().GetIndex(0), 4);
    EXPECT_EQ(accessor().GetCurrent(), 4);
}

TEST_F(GameplayAccessor, AddRemoveAndRandom) {
    Boot(false);
    accessor().SetList({1, 2, 1, 3});
    // Each value given removes its first match only: 1, 2, 1, 3 becomes 2, 1, 3, then 2, 1. The 7
    // matches nothing and is ignored.
    accessor().Remove(std::vector<int>{1, 3, 7});
    EXPECT_EQ(accessor().GetList(), (std::vector<int>{2, 1}));
    accessor().Add(std::vector<int>{4, 5});
    accessor().Add(6);
    accessor().Remove(6);
    EXPECT_EQ(accessor().GetList(), (std::vector<int>{2, 1, 4, 5}));
    // A fixed seed keeps the draws repeatable. 200 draws from four items are ample for each to
    // appear, and the set also shows that the removed 3 and 6 do not.
    engine::Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(accessor().GetRandom());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 4, 5}));
}
