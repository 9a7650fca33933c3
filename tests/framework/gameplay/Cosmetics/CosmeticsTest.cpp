// Cosmetics on the real boot scene with the showcase's paint-job records: first start, unlock, equip,
// skip, seen lists, cycling, the invariants the unlock manager keeps, what survives a restart, and the
// unlock pop-up from its real template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/Cosmetics/PopUpCosmeticUnlock.h"
#include "framework/gameplay/Cosmetics/UnlockManager.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/gameplay/ProgressionBoot.h"

using ZBGameplay::CosmeticData;
using ZBGameplay::CosmeticManager;
using ZBGameplay::PopUpCosmeticUnlock;
using ZBGameplay::UnlockManager;
using Ids = std::vector<std::string>;

namespace {

// Every cosmetic event in order: "equipped:B", "unlocked:B", "skipped:C".
struct CosmeticEvents {
    // The handlers capture this, so the recorder must stay where it was built. Create it after the
    // setup whose events should stay out of the log.
    CosmeticEvents() {
        subs[0] = UnlockManager::CosmeticEquipped.Subscribe(
            [this](const std::string& id) { log.push_back("equipped:" + id); });
        subs[1] = UnlockManager::CosmeticUnlocked.Subscribe(
            [this](const std::string& id) { log.push_back("unlocked:" + id); });
        subs[2] =
            UnlockManager::CosmeticSkipped.Subscribe([this](const std::string& id) { log.push_back("skipped:" + id); });
    }
    // The events are static and outlive the recorder; a handler left behind would push into a
    // destroyed log. Closing a scope thus also ends the recording.
    ~CosmeticEvents() {
        UnlockManager::CosmeticEquipped.Unsubscribe(subs[0]);
        UnlockManager::CosmeticUnlocked.Unsubscribe(subs[1]);
        UnlockManager::CosmeticSkipped.Unsubscribe(subs[2]);
    }
    int subs[3] = {};
    Ids log;
};

// Runs on the booted scene of its base class, with helpers to load a paint job, set up the manager
// and read lists back from the stored save.
class GameplayCosmetics : public progression_test::ProgressionBoot {
protected:
    static const CosmeticData* Paint(const std::string& id) {
        return engine::Resources::Load<CosmeticData>("Progression/PaintJobs/" + id);
    }
    // A collection of the given paint jobs (Classic the default), configured now.
    CosmeticManager& Manager(const Ids& ids = {"Classic", "Midnight", "Sunset"}) {
        // This is one shared instance: a second call sets the same object up again, and references
        // from earlier calls then see the new list. Configure comes last because it works from the
        // fields filled in before it.
        CosmeticManager& m = *CosmeticManager::Instance();
        m.m_subKey = "Car";
        m.m_cosmetics.clear();
        for (const std::string& id : ids) {
            m.m_cosmetics.push_back(Paint(id));
        }
        m.m_defaultCosmetic = Paint("Classic");
        m.Configure();
        return m;
    }
    static Ids Stored(const char* key) {
        // Lists are stored under the key plus the sub-key Car, as a string that itself holds JSON,
        // so the text is parsed a second time to reach savedList. A missing key gives an empty
        // list, just as a saved empty list does.
        const nlohmann::json bucket = StoredGameplay();
        const std::string holder = bucket.value(std::string(key) + "Car", std::string());
        if (holder.empty()) {
            return {};
        }
        return nlohmann::json::parse(holder).at("savedList").get<Ids>();
    }
};

} // namespace

TEST_F(GameplayCosmetics, AFirstStartOwnsWearsAndHasSeenTheDefaultAndSavesIt) {
    CosmeticManager& m = Manager();
    const UnlockManager& u = m.GetUnlockManager();
    EXPECT_EQ(u.GetUnlockedItems(), Ids{"Classic"});
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Classic");
    EXPECT_EQ(u.GetSeenCosmetics(), Ids{"Classic"});
    EXPECT_TRUE(u.GetSkippedItems().empty());
    // On disk already: the lists, as the store keeps lists, and the equipped id.
    EXPECT_EQ(Stored("unlocked_items"), Ids{"Classic"});
    EXPECT_EQ(Stored("seen_cosmetics"), Ids{"Classic"});
    EXPECT_EQ(StoredGameplay().value("current_cosmeticCar", ""), "Classic");
    EXPECT_EQ(StoredGameplay().value("unlocked_itemsCar", ""), R"({"savedList":["Classic"]})");
}

TEST_F(GameplayCosmetics, UnlockingRaisesEquipBeforeUnlockAndIgnoresWhatIsOwned) {
    CosmeticManager& m = Manager();
    {
        CosmeticEvents events;
        // The second argument decides whether the new item is also put on.
        m.UnlockItemWithClientID("Midnight", false);
        EXPECT_EQ(events.log, Ids{"unlocked:Midnight"});
        EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Classic");
    }
    {
        CosmeticEvents events;
        m.UnlockItemWithClientID("Sunset", true);
        EXPECT_EQ(events.log, (Ids{"equipped:Sunset", "unlocked:Sunset"}));
        EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Sunset");
    }
    {
        CosmeticEvents events;
        // Sunset is owned and worn already, so even a request to equip it raises nothing.
        m.UnlockItemWithClientID("Sunset", true);
        m.UnlockItemWithClientID("Midnight", false);
        EXPECT_TRUE(events.log.empty());
    }
    EXPECT_EQ(Stored("unlocked_items"), (Ids{"Classic", "Midnight", "Sunset"}));
}

TEST_F(GameplayCosmetics, SkippingAnOwnedIdRaisesNothingButSaves) {
    CosmeticManager& m = Manager();
    m.UnlockItemWithClientID("Midnight", false);
    // SetInt changes the value without writing it to the store. Finding it in the stored data
    // afterwards shows that the skip saved, although it raised no event.
    ZBCore::Zorbel::SetInt("upgrade_afford_cost", 4, ZBCore::SaveData::SubKey{"Probe"}); // an unsaved change
    CosmeticEvents events;
    m.SkipItemWithClientID("Midnight");
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(StoredGameplay().value("upgrade_afford_costProbe", 0), 4); // the store was written
}

TEST_F(GameplayCosmetics, OnceEverythingIsSeenDeclinedOnesAreOfferedAgain) {
    CosmeticManager& m = Manager();
    const UnlockManager& u = m.GetUnlockManager();
    // Two of the three paint jobs are now seen, so the skip sticks; unlocking Sunset makes it
    // three and sets off the reset.
    m.SkipItemWithClientID("Midnight");
    EXPECT_EQ(u.GetSeenCosmetics(), (Ids{"Classic", "Midnight"}));
    EXPECT_EQ(u.GetSkippedItems(), Ids{"Midnight"});
    CosmeticEvents events;
    m.UnlockItemWithClientID("Sunset", false);
    // Seen Classic, Midnight, Sunset: Midnight counts as unseen again and the skipped list empties.
    EXPECT_EQ(u.GetSeenCosmetics(), (Ids{"Classic", "Sunset"}));
    EXPECT_TRUE(u.GetSkippedItems().empty());
    EXPECT_EQ(Stored("seen_cosmetics"), (Ids{"Classic", "Sunset"}));
    EXPECT_TRUE(Stored("skipped_items").empty());
}

TEST_F(GameplayCosmetics, TheSeenListNeverRepeatsAnId) {
    CosmeticManager& m = Manager({"Classic", "Midnight", "Sunset", "Forest"});
    const UnlockManager& u = m.GetUnlockManager();
    // Four paint jobs leave room: the seen list stays at two, whereas Classic plus three repeats
    // of Midnight would make four and match the size of the list. The skipped list does keep its
    // repeats.
    m.SkipItemWithClientID("Midnight");
    m.SkipItemWithClientID("Midnight");
    m.SkipItemWithClientID("Midnight");
    EXPECT_EQ(u.GetSeenCosmetics(), (Ids{"Classic", "Midnight"}));
    EXPECT_EQ(u.GetSkippedItems(), (Ids{"Midnight", "Midnight", "Midnight"}));
    // With repeats the seen count would have reached four here and reset the offers too early.
    EXPECT_EQ(u.GetSkippedItems().size(), 3u);

    // A saved seen list with repeats from an older build loads without them.
    ZBCore::Zorbel::SetList<std::string>("seen_cosmetics", {"Classic", "Forest", "Forest"},
                                         ZBCore::SaveData::SubKey{"Car"});
    // Saved and restarted so that the repeats come in from the stored data, not from lists still
    // in memory.
    ZBCore::Zorbel::Save();
    Restart();
    EXPECT_EQ(Manager({"Classic", "Midnight", "Sunset", "Forest"}).GetUnlockManager().GetSeenCosmetics(),
              (Ids{"Classic", "Forest"}));
}

TEST_F(GameplayCosmetics, CyclingWrapsRoundTheOwnedPaintJobsInListOrder) {
    CosmeticManager& m = Manager({"Classic", "Midnight", "Sunset", "Forest"});
    // Unlocked in the reverse of list order, to show that cycling follows the manager's list:
    // Classic, Midnight, Forest.
    m.UnlockItemWithClientID("Forest", false);
    m.UnlockItemWithClientID("Midnight", false);
    EXPECT_EQ(m.GetNextCosmeticID(), "Midnight");
    EXPECT_EQ(m.GetPreviousCosmeticID(), "Forest");
    m.CycleForwardsThroughCosmetics();
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Midnight");
    m.CycleForwardsThroughCosmetics();
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Forest"); // Sunset is not owned
    m.CycleForwardsThroughCosmetics();
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Classic"); // from the last back to the first
    m.CycleBackwardThroughCosmetics();
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Forest"); // from the first back to the last
    EXPECT_EQ(m.GetNextCosmetic()->clientID, "Classic");
    // Forest is worn here. Among the owned ones, in list order, it is at 2; in the whole list,
    // with Sunset before it, it is at 3.
    EXPECT_EQ(m.GetIndexBasedOnCurrentEquipped(true), 2);
    EXPECT_EQ(m.GetIndexBasedOnCurrentEquipped(false), 3);
}

TEST_F(GameplayCosmetics, LookupsCountsAndRefusedPositions) {
    CosmeticManager& m = Manager();
    EXPECT_EQ(m.NumberOfCosmetics(), 2); // the list minus one
    // A list of one counts as 1, not 0: the minus one does not apply there.
    EXPECT_EQ(Manager({"Classic"}).NumberOfCosmetics(), 1);
    // The call above left the shared manager with Classic alone, so the three paint jobs are set
    // up again.
    CosmeticManager& again = Manager();
    EXPECT_EQ(again.GetCosmeticFromClientID("Nope")->clientID, "Classic");
    EXPECT_FALSE(again.IsClientIDValid(""));
    EXPECT_FALSE(again.IsClientIDValid("Candy")); // a paint job of another list
    EXPECT_EQ(again.GetAllSkippableCosmeticsInGame(true).size(), 1u);
    EXPECT_EQ(again.GetNextUnlock(false), nullptr);
    EXPECT_TRUE(again.HasUnlockedAllItemsInCosmeticOrder());
    testing_common::LogCapture log;
    // With true the index runs over the owned ones, here Classic alone, so 1 is out of range. With
    // false it runs over the whole list, where 2 is Sunset. The two refused positions account for
    // the two errors.
    EXPECT_EQ(again.ClientIDFromUnlockedIndex(1, true), "");
    EXPECT_EQ(again.ClientIDFromUnlockedIndex(-1, false), "");
    EXPECT_EQ(again.ClientIDFromUnlockedIndex(2, false), "Sunset");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    // An id outside the configured list is refused with a log message and leaves the count of
    // unlocks at 1.
    again.UnlockItemWithClientID("Candy", true);
    again.SkipItemWithClientID("");
    EXPECT_TRUE(log.Has("Candy  is not a valid unlock id"));
    EXPECT_TRUE(log.Has("  is not a valid client id to skip"));
    EXPECT_EQ(again.NumberOfUnlocks(), 1);
}

TEST_F(GameplayCosmetics, TheDefaultStaysOwnedAndNobodyWearsWhatTheyGaveUp) {
    CosmeticManager& m = Manager();
    UnlockManager& u = m.GetUnlockManager();
    testing_common::LogCapture log;
    // The default cannot be removed: the request is logged as an error and the owned list stays as
    // it was.
    u.RemoveUnlock("Classic");
    EXPECT_EQ(u.GetUnlockedItems(), Ids{"Classic"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    m.UnlockItemWithClientID("Midnight", true);
    CosmeticEvents events;
    // Midnight is being worn, so losing it puts the default back on and raises an equipped event
    // for it.
    u.RemoveUnlock("Midnight");
    EXPECT_EQ(u.GetUnlockedItems(), Ids{"Classic"});
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Classic");
    EXPECT_EQ(events.log, Ids{"equipped:Classic"});
    u.ClearSkippedItems();
    EXPECT_FALSE(u.HasUnlockedItem(""));
    EXPECT_FALSE(u.HasSkippedItem(""));
}

TEST_F(GameplayCosmetics, EverythingSavedSurvivesARestart) {
    // Four and not three: Classic, Sunset and Midnight end up seen, so Forest keeps the list from
    // being fully seen, which is when declined ones are dropped from the seen and skipped lists.
    const Ids four{"Classic", "Midnight", "Sunset", "Forest"};
    CosmeticManager& m = Manager(four);
    m.UnlockItemWithClientID("Sunset", true);
    m.SkipItemWithClientID("Midnight");
    Restart();
    CosmeticManager& again = Manager(four);
    EXPECT_EQ(again.GetUnlockManager().GetUnlockedItems(), (Ids{"Classic", "Sunset"}));
    EXPECT_EQ(again.GetClientIDOfCurrentCosmetic(), "Sunset");
    EXPECT_EQ(again.GetUnlockManager().GetSkippedItems(), Ids{"Midnight"});
    // The order is that of being seen, not that of the list: Sunset was unlocked before Midnight
    // was declined.
    EXPECT_EQ(again.GetUnlockManager().GetSeenCosmetics(), (Ids{"Classic", "Sunset", "Midnight"}));
}

TEST_F(GameplayCosmetics, TheUnlockPopUpAwardsAfterTwoSecondsOfGameTimeAndIgnoresTheBackAction) {
    CosmeticManager& m = Manager();
    int closed = 0;
    auto* popUp = ZBCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PREFAB_NAME);
    ASSERT_NE(popUp, nullptr);
    popUp->Config(
        Paint("Midnight"), [&closed] { ++closed; }, true, true);
    EXPECT_EQ(popUp->m_displayName->text(), "Midnight");
    EXPECT_EQ(popUp->m_displayImage->sprite()->path, "Sprites/PaintJobs/Midnight");
    Back();
    // 1.9 s stops short of the two seconds, so a pop-up still open shows that the back action
    // closed nothing; 0.2 s more takes it past.
    Seconds(1.9f);
    EXPECT_NE(PopUp("PopUpCosmeticUnlock"), nullptr);
    EXPECT_FALSE(m.HasUnlockedCosmetic("Midnight"));
    Seconds(0.2f);
    EXPECT_TRUE(m.HasUnlockedCosmetic("Midnight"));
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "Midnight");
    EXPECT_EQ(closed, 1);
    // Award and callback are checked first; the pop-up is then given half a second more to
    // disappear.
    Seconds(0.5f);
    EXPECT_EQ(PopUp("PopUpCosmeticUnlock"), nullptr);
}

TEST_F(GameplayCosmetics, TheCloseButtonAwardsOnceWithoutTheCallback) {
    CosmeticManager& m = Manager();
    int closed = 0;
    auto* popUp = ZBCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PREFAB_NAME);
    ASSERT_NE(popUp, nullptr);
    popUp->Config(
        Paint("Sunset"), [&closed] { ++closed; }, true, true);
    Seconds(0.5f);
    CosmeticEvents events;
    ASSERT_TRUE(Click("Bootstrap/CoreCanvas/PopUpCosmeticUnlock/Panel/GreatButton"));
    // If the delayed close still ran, it would fall within these three seconds and run the
    // callback, so closed would be 1.
    Seconds(3.0f); // past the delayed close, which was stopped
    EXPECT_TRUE(m.HasUnlockedCosmetic("Sunset"));
    EXPECT_EQ(events.log, (Ids{"equipped:Sunset", "unlocked:Sunset"}));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(PopUp("PopUpCosmeticUnlock"), nullptr);

    // Without awarding, closing just closes.
    auto* plain = ZBCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PREFAB_NAME);
    // Both flags are off and the callback is empty, so the close has nothing to award and nothing
    // to call.
    plain->Config(Paint("Midnight"), {}, false, false);
    plain->OnCloseButtonPressed();
    Seconds(0.5f);
    EXPECT_FALSE(m.HasUnlockedCosmetic("Midnight"));
}
