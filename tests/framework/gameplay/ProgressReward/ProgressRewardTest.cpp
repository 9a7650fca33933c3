// Progress rewards on the real boot scene with the real pop-up template: the saved percentages, both
// flows of the pop-up, the single result its caller hears, and the prize-box key cell.

#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/ProgressReward/PopUpProgressReward.h"
#include "framework/gameplay/ProgressReward/PrizeBoxKeyCell.h"
#include "framework/gameplay/ProgressReward/ProgressRewardItem.h"
#include "framework/gameplay/ProgressReward/ProgressRewardManager.h"
#include "tests/framework/gameplay/ProgressionBoot.h"

using ZBGameplay::CosmeticData;
using ZBGameplay::CosmeticManager;
using ZBGameplay::PopUpProgressReward;
using Result = ProgressRewardManager::Result;

namespace {

// Sets up three cosmetics and a step of 25 points per level, then lets each test open the pop-up
// at a chosen saved percentage and collect what its caller is told.
class GameplayProgressReward : public progression_test::ProgressionBoot {
protected:
    void SetUp() override {
        // The base class goes first, because the managers fetched below come from the scene it
        // boots.
        ProgressionBoot::SetUp();
        CosmeticManager& m = *CosmeticManager::Instance();
        m.m_subKey = "Car";
        // Classic comes first and becomes the default, which leaves Midnight and Sunset for the
        // tests to earn.
        for (const char* id : {"Classic", "Midnight", "Sunset"}) {
            m.m_cosmetics.push_back(engine::Resources::Load<CosmeticData>(std::string("Progression/PaintJobs/") + id));
        }
        m.m_defaultCosmetic = m.m_cosmetics.front();
        // Called once the key, the list and the default are all set, so that it works on the
        // complete setup.
        m.Configure();
        rewards().m_rewardIncreasePerLevel = 25.0f;
    }
    ProgressRewardManager& rewards() { return *ProgressRewardManager::Instance(); }
    CosmeticManager& cosmetics() { return *CosmeticManager::Instance(); }
    // Opens the pop-up towards Midnight; every result lands in m_results.
    PopUpProgressReward* Open(float savedPercent) {
        // Saved before the pop-up opens, because the pop-up starts its bar from the stored
        // percentage.
        rewards().SetNewProgressForClientID("Midnight", savedPercent);
        auto* popUp = ZBCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PREFAB_NAME);
        // Null is passed on so that a test can stop at its ASSERT_NE instead of crashing here.
        if (popUp == nullptr) {
            return nullptr;
        }
        // The cosmetic is named before Config, which starts the fill towards it.
        popUp->SetUnlockID("Midnight");
        popUp->Config(1, [this](Result r) { m_results.push_back(r); });
        return popUp;
    }
    ZBGameplay::ProgressRewardItem& Item(PopUpProgressReward* popUp) { return *popUp->m_progressRewardItem; }
    // The choice counts as offered only when both buttons are showing.
    bool Offered(PopUpProgressReward* popUp) {
        return popUp->m_rewardedVideoButton->activeSelf() && popUp->m_noThanksButton->activeSelf();
    }

    // Holds every result in order, so comparing the whole list also proves that the caller heard
    // exactly one.
    std::vector<Result> m_results;
};

} // namespace

TEST_F(GameplayProgressReward, PercentagesAreSavedPerCosmeticAndAHundredIsEnough) {
    EXPECT_FLOAT_EQ(rewards().GetRewardProgressFromClientID("Midnight"), 0.0f);
    // Just under the target stays locked: the percentage is not rounded up to 100.
    rewards().SetNewProgressForClientID("Midnight", 99.9f);
    EXPECT_FALSE(rewards().HasProgressedEnoughToUnlock("Midnight"));
    rewards().SetNewProgressForClientID("Midnight", 100.0f);
    EXPECT_TRUE(rewards().HasProgressedEnoughToUnlock("Midnight"));
    EXPECT_FALSE(rewards().HasProgressedEnoughToUnlock("Sunset"));
    // Skipping puts the percentage of this cosmetic back to 0.
    rewards().UserSkippedReward("Midnight");
    EXPECT_FLOAT_EQ(rewards().GetRewardProgressFromClientID("Midnight"), 0.0f);
    rewards().SetNewProgressForClientID("Sunset", 62.5f);
    ZBCore::Zorbel::Save();
    // The cosmetic's id is the end of the key, which gives each one its own entry. 62.5 has an
    // exact binary form, so it comes through float storage unchanged.
    EXPECT_DOUBLE_EQ(StoredGameplay().value("progress_reward_current_progressSunset", 0.0), 62.5);
    EXPECT_FALSE(rewards().IsEnabled());
    EXPECT_FLOAT_EQ(rewards().GetDefaultReward(), 0.0f);
}

TEST_F(GameplayProgressReward, TheUnlockFlowEntryAnswersAtOnceThatNoPopUpWasShown) {
    // The answer arrives during the call itself; no time passes before the check.
    rewards().TryDoUnlockFlow(3, [this](Result r) { m_results.push_back(r); });
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown});
    rewards().TryDoUnlockFlow(3, {}); // nothing to answer, nothing happens
    EXPECT_EQ(m_results.size(), 1u);
    EXPECT_EQ(ZBCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(GameplayProgressReward, TheItemShowsRoundedPercentAndBothFills) {
    PopUpProgressReward* popUp = Open(0.0f);
    ASSERT_NE(popUp, nullptr);
    // The two images are complementary: at 62.5 the bar is filled to 0.625 and the display image
    // to the remaining 0.375.
    Item(popUp).UpdateDisplay(62.5f);
    EXPECT_EQ(Item(popUp).m_progressDisplayText->text(), "62%"); // halves to even
    EXPECT_FLOAT_EQ(Item(popUp).m_fillImageBar->fillAmount(), 0.625f);
    EXPECT_FLOAT_EQ(Item(popUp).m_fillImageDisplay->fillAmount(), 0.375f);
    Item(popUp).UpdateDisplay(63.5f);
    EXPECT_EQ(Item(popUp).m_progressDisplayText->text(), "64%");
    EXPECT_EQ(Item(popUp).m_displayImage->sprite()->path, "Sprites/PaintJobs/Midnight");
}

TEST_F(GameplayProgressReward, StillLockedTheBarFillsSavesAndClosesAfterTwoSeconds) {
    PopUpProgressReward* popUp = Open(25.0f);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(PopUpProgressReward::IsShowing());
    EXPECT_TRUE(Item(popUp).isFilling());
    // Just past the 1.5 s that the wait and the fill take together. By then 25 + 25 = 50 is both
    // shown and saved, but the caller has heard nothing yet.
    Seconds(1.6f); // the 0.5 s wait and the 1 s fill
    EXPECT_FALSE(Item(popUp).isFilling());
    EXPECT_EQ(Item(popUp).m_progressDisplayText->text(), "50%");
    EXPECT_FLOAT_EQ(rewards().GetRewardProgressFromClientID("Midnight"), 50.0f);
    EXPECT_FALSE(Offered(popUp));
    EXPECT_TRUE(m_results.empty());
    // 3.7 s in all, past the 1.5 s of filling and the two seconds of waiting. The result is
    // delivered before the pop-up has gone, so another half second is allowed for it to disappear.
    Seconds(2.1f);
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardInProgress});
    Seconds(0.5f);
    EXPECT_EQ(PopUp("PopUpProgressReward"), nullptr);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
}

TEST_F(GameplayProgressReward, AtTheTargetTheAdvertAwardsTheCosmetic) {
    std::vector<std::string> atTarget;
    const int sub = ProgressRewardManager::ItemAtTargetPercent.Subscribe(
        [&atTarget](const std::string& id) { atTarget.push_back(id); });
    // 75 plus the step of 25 lands exactly on 100, which is enough to announce the cosmetic and
    // bring up the choice.
    PopUpProgressReward* popUp = Open(75.0f);
    ASSERT_NE(popUp, nullptr);
    Seconds(1.6f);
    EXPECT_TRUE(Offered(popUp));
    EXPECT_EQ(atTarget, std::vector<std::string>{"Midnight"});
    EXPECT_FLOAT_EQ(rewards().GetRewardProgressFromClientID("Midnight"), 100.0f);
    Seconds(3.0f); // the choice waits for the player
    EXPECT_TRUE(m_results.empty());
    // Pressed through the scene path of the real button, so its wiring is tested as well. The
    // result is there as soon as the click returns.
    ASSERT_TRUE(Click("Bootstrap/CoreCanvas/PopUpProgressReward/Panel/WatchButton"));
    EXPECT_EQ(m_results, std::vector<Result>{Result::AdRewardShown});
    // The reward does two things: it unlocks the cosmetic and makes it the current one.
    EXPECT_TRUE(cosmetics().HasUnlockedCosmetic("Midnight"));
    EXPECT_EQ(cosmetics().GetClientIDOfCurrentCosmetic(), "Midnight");
    ProgressRewardManager::ItemAtTargetPercent.Unsubscribe(sub);
}

TEST_F(GameplayProgressReward, NoThanksDeclinesAndStartsTheCosmeticOver) {
    // 80 + 25 would be 105, so this also covers a step that goes beyond the target.
    PopUpProgressReward* popUp = Open(80.0f);
    ASSERT_NE(popUp, nullptr);
    Seconds(1.6f);
    ASSERT_TRUE(Offered(popUp));
    ASSERT_TRUE(Click("Bootstrap/CoreCanvas/PopUpProgressReward/Panel/NoThanksButton"));
    // Declining leaves the cosmetic locked, marks it as skipped and clears its percentage, so it
    // has to be earned again from 0.
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardRejected});
    EXPECT_FALSE(cosmetics().HasUnlockedCosmetic("Midnight"));
    EXPECT_TRUE(cosmetics().HasSkippedCosmetic("Midnight"));
    EXPECT_FLOAT_EQ(rewards().GetRewardProgressFromClientID("Midnight"), 0.0f);
}

TEST_F(GameplayProgressReward, ARewardAndANoThanksTogetherCountOnce) {
    PopUpProgressReward* popUp = Open(90.0f);
    ASSERT_NE(popUp, nullptr);
    Seconds(1.6f);
    // The handlers are called directly, one after another with no frame between them, as if both
    // inputs arrived together. The first decides and the later ones have no effect.
    popUp->OnRewardVideoComplete();
    popUp->OnNoThanksPressed();
    popUp->OnWatchVideoPressed();
    EXPECT_EQ(m_results, std::vector<Result>{Result::AdRewardShown});
    EXPECT_TRUE(cosmetics().HasUnlockedCosmetic("Midnight"));
    EXPECT_FALSE(cosmetics().HasSkippedCosmetic("Midnight"));

    m_results.clear();
    // Gives the first pop-up time to close before another of the same kind is opened.
    Seconds(1.0f);
    rewards().SetNewProgressForClientID("Sunset", 90.0f);
    auto* second = ZBCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PREFAB_NAME);
    second->SetUnlockID("Sunset");
    second->Config(1, [this](Result r) { m_results.push_back(r); });
    Seconds(1.6f);
    // The opposite order: once declined, a reward that completes late must neither unlock the
    // cosmetic nor send a second result.
    second->OnNoThanksPressed();
    second->OnRewardVideoComplete();
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardRejected});
    EXPECT_FALSE(cosmetics().HasUnlockedCosmetic("Sunset"));
}

TEST_F(GameplayProgressReward, TheBackActionAlwaysGivesTheCallerAResult) {
    // While the choice is offered: "no thanks".
    PopUpProgressReward* popUp = Open(75.0f);
    ASSERT_NE(popUp, nullptr);
    Back(); // still filling: the back action waits for the new percentage to be saved
    EXPECT_TRUE(m_results.empty());
    Seconds(1.6f);
    Back();
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardRejected});
    Seconds(0.5f);
    EXPECT_EQ(PopUp("PopUpProgressReward"), nullptr);

    // During the still-locked wait: closed early, the progress kept.
    m_results.clear();
    // 10 + 25 = 35 stays below the target, so no choice appears and the pop-up is waiting to close
    // by itself when the back action comes.
    popUp = Open(10.0f);
    Seconds(1.6f);
    Back();
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardInProgress});
    EXPECT_FLOAT_EQ(rewards().GetRewardProgressFromClientID("Midnight"), 35.0f);
    // Runs past the moment the automatic close was due; it must not report a second time.
    Seconds(3.0f);
    EXPECT_EQ(m_results.size(), 1u);
}

TEST_F(GameplayProgressReward, ACosmeticAlreadyAtTheTargetHasHadItsOfferAndStartsOver) {
    // A saved 100 means the choice was already shown once. The cosmetic is marked as skipped and
    // the bar restarts at 0, so this round ends at 25 and not at an instant offer.
    PopUpProgressReward* popUp = Open(100.0f);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(cosmetics().HasSkippedCosmetic("Midnight"));
    EXPECT_FLOAT_EQ(Item(popUp).currentProgress(), 0.0f);
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(rewards().GetRewardProgressFromClientID("Midnight"), 25.0f);
}

TEST_F(GameplayProgressReward, AKeyCellPlaysItsStatesAndRingsWhenAwarded) {
    // Built by hand instead of from a template: an Animator with the key controller, a child image
    // named Key, and a UIAnimator that has to be told each state the cell can play.
    engine::GameObject* object = engine::GameObject::Create("KeyCell");
    object->AddComponent<engine::Animator>()->SetController("Animations/Progression/PrizeKey");
    engine::GameObject::Create("Key", &object->transform())->AddComponent<engine::Image>();
    auto* animator = object->AddComponent<ZBCore::UI::UIAnimator>();
    for (const char* s :
         {ZBGameplay::PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYIDLE, ZBGameplay::PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYAWARDED,
          ZBGameplay::PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYLOCKED,
          ZBGameplay::PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYUNLOCKED}) {
        animator->AddState(s);
    }
    auto* cell = object->AddComponent<ZBGameplay::PrizeBoxKeyCell>();
    cell->m_anim = animator;
    // One frame for the new components to start before an animation is asked for.
    Frames(1);
    int awarded = 0;
    cell->PlayRewardedAnim([&awarded] { ++awarded; });
    // After 10 frames the animation is still running, so neither callback nor sound has come. By
    // 50 frames both have, once each.
    Frames(10);
    EXPECT_EQ(awarded, 0);
    EXPECT_EQ(CountSounds("PopupIn", engine::AudioEventKind::OneShot), 0);
    Frames(40);
    EXPECT_EQ(awarded, 1);
    EXPECT_EQ(CountSounds("PopupIn", engine::AudioEventKind::OneShot), 1);
    cell->PlayLockedAnim();
    Frames(2);
    EXPECT_EQ(animator->GetCurrentAnim(), ZBGameplay::PrizeBoxKeyCell::ANIM_PRIZECHEST_KEYLOCKED);
    // Using the key hides the whole object, and ShowKey brings it back.
    cell->UseKey();
    EXPECT_FALSE(object->activeSelf());
    cell->ShowKey();
    EXPECT_TRUE(object->activeSelf());
}
