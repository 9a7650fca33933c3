/*
 * Checks the static Zorbel facade and the Umbrella hub it goes through. A call on the facade asks
 * the hub for an access object, which passes it on to the save store or another service. The tests
 * cover three states of that chain: a store in place, access objects without a service behind
 * them, and a hub not yet filled. The last two both answer with the caller's default, but only the
 * unfilled hub logs errors.
 */
#include "framework/core/Zorbel.h"

#include <type_traits>

#include <gtest/gtest.h>

#include "tests/framework/core/SaveData/SaveDataTestSupport.h"

using ZBCore::Umbrella;
using ZBCore::Zorbel;
using ZBCore::SaveData::SaveDataManager;

namespace {

// A sub key is a type of its own: a text in its place, or a swapped default and sub key, does not compile.
static_assert(!std::is_invocable_v<decltype(&Zorbel::GetString), const char*, const char*, const char*>);
static_assert(!std::is_invocable_v<decltype(&Zorbel::SetInt), const char*, int, const char*>);
// The store takes its arguments in another order than the facade: key, sub key, default here,
// against key, default, sub key there. This line rejects the facade's order on the store.
static_assert(!std::is_invocable_v<decltype(&SaveDataManager::GetString), SaveDataManager&, const char*,
                                   const char*, ZBCore::SaveData::SubKey>);
// The positive counterpart: without it the checks above could pass merely because the signature
// had changed altogether.
static_assert(std::is_invocable_v<decltype(&Zorbel::GetString), const char*, const char*, ZBCore::SaveData::SubKey>);

// Fixture with a working store. The store is initialised before the hub receives its address, so
// facade calls in the tests reach a store that is ready.
class CoreZorbel : public SaveDataTest {
protected:
    void SetUp() override {
        SaveDataTest::SetUp();
        m_store.Initialise(&m_project);
        Umbrella::InitialiseCoreUmbrella({.saveDataManager = &m_store});
    }

    // The hub is given a plain pointer to this member, so the store has to stay alive as long as
    // facade calls are made.
    SaveDataManager m_store;
};

// Same save data set-up, but the hub is left unfilled, so each test chooses what it starts with.
class CoreUmbrella : public SaveDataTest {};

} // namespace

TEST_F(CoreZorbel, TypedValuesGoThroughTheHubToTheStore) {
    Zorbel::SetInt("best_score", 40, ZBCore::SaveData::SubKey{"Level3"});
    // 5 shifted left by 33 is 42949672960, too large for 32 bits, so a value cut to an int on the
    // way would show.
    Zorbel::SetLong("simple_bank_money", int64_t{5} << 33);
    Zorbel::SetBool("upgrade_purchased", true, ZBCore::SaveData::SubKey{"Speed"});
    Zorbel::SetFloat("progress_reward_current_progress", 0.5f, ZBCore::SaveData::SubKey{"hat"});
    Zorbel::SetString("current_cosmetic", "cap");
    Zorbel::SetList<std::string>("seen_cosmetics", {"cap"});
    EXPECT_EQ(Zorbel::GetInt("best_score", 0, ZBCore::SaveData::SubKey{"Level3"}), 40);
    // The same key without a sub key is an entry of its own, so the 40 stored for Level3 must not
    // appear here.
    EXPECT_EQ(Zorbel::GetInt("best_score", 0), 0);
    EXPECT_EQ(Zorbel::GetLong("simple_bank_money", 0), int64_t{5} << 33);
    EXPECT_TRUE(Zorbel::GetBool("upgrade_purchased", false, ZBCore::SaveData::SubKey{"Speed"}));
    EXPECT_EQ(Zorbel::GetFloat("progress_reward_current_progress", 0.0f, ZBCore::SaveData::SubKey{"hat"}), 0.5f);
    EXPECT_EQ(Zorbel::GetString("current_cosmetic", ""), "cap");
    EXPECT_EQ(Zorbel::GetList<std::string>("seen_cosmetics"), std::vector<std::string>{"cap"});
    // Reads past the facade, directly from the store, to show that the value really arrived there.
    EXPECT_EQ(m_store.GetInt("best_score", ZBCore::SaveData::SubKey{"Level3"}, 0), 40);

    // Saving must both write the bucket into the preferences and flush them, hence the check that
    // no change is pending.
    Zorbel::Save();
    EXPECT_TRUE(engine::Prefs::HasKey("BUCKET_GAMEPLAYSUBMODULE"));
    EXPECT_FALSE(engine::Prefs::HasPendingChanges());
    Umbrella::Instance().Core()->DeleteKey("best_score", ZBCore::SaveData::SubKey{"Level3"});
    EXPECT_EQ(Zorbel::GetInt("best_score", -1, ZBCore::SaveData::SubKey{"Level3"}), -1);
}

TEST_F(CoreZorbel, IncrementAndSetIntStartsFromZero) {
    // Without an amount the step is 1, and a missing entry counts as 0: 0 + 1 gives 1, then 1 + 4
    // gives 5. The entry without a sub key remains untouched.
    EXPECT_EQ(Zorbel::IncrementAndSetInt("upgrade_afford_cost", ZBCore::SaveData::SubKey{"Speed"}), 1);
    EXPECT_EQ(m_store.GetInt("upgrade_afford_cost", ZBCore::SaveData::SubKey{"Speed"}, 0), 1);
    EXPECT_EQ(Zorbel::IncrementAndSetInt("upgrade_afford_cost", ZBCore::SaveData::SubKey{"Speed"}, 4), 5);
    EXPECT_EQ(Zorbel::GetInt("upgrade_afford_cost", 0, ZBCore::SaveData::SubKey{"Speed"}), 5);
    EXPECT_EQ(Zorbel::GetInt("upgrade_afford_cost", 0), 0);
}

TEST_F(CoreZorbel, AdvertHooksGrantAtOnce) {
    int successes = 0;
    int failures = 0;
    Zorbel::ShowRewardAd(
        "x", [&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    // A missing success callback must be tolerated and must not be taken as a failure.
    Zorbel::ShowRewardAd("x", nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 0);

    int finished = 0;
    Zorbel::ShowInterstitialAd("x", nullptr);
    Zorbel::ShowInterstitialAd("x", [&] { ++finished; });
    EXPECT_EQ(finished, 1);

    int closed = 0;
    // The callback is not called when play is allowed, so callers have to act on the returned
    // value.
    EXPECT_TRUE(Zorbel::CheckCanPlay([&] { ++closed; }));
    EXPECT_TRUE(Zorbel::CheckCanPlay());
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(Zorbel::IsInAirplaneMode());
}

TEST_F(CoreUmbrella, HubKeepsTheFirstAccessOfEachKind) {
    SaveDataManager first;
    first.Initialise(&m_project);
    SaveDataManager second;
    second.Initialise(&m_project);
    EXPECT_EQ(Umbrella::Instance().Core(), nullptr);
    Umbrella::InitialiseCoreUmbrella({.saveDataManager = &first});
    ZBCore::CoreAccess* core = Umbrella::Instance().Core();
    // A second initialisation is ignored: both the access object and the store behind it stay
    // those of the first call.
    Umbrella::InitialiseCoreUmbrella({.saveDataManager = &second});
    EXPECT_EQ(Umbrella::Instance().Core(), core);
    EXPECT_EQ(core->GetSaveDataManager(), &first);

    // Null managers still produce access objects, so callers can use the hub without checking
    // which services exist.
    Umbrella::InitialiseAudioUmbrella(nullptr);
    Umbrella::InitialiseHapticsUmbrella(nullptr);
    Umbrella::InitialiseAnalyticsUmbrella(nullptr, nullptr);
    EXPECT_NE(Umbrella::Instance().Audio(), nullptr);
    EXPECT_NE(Umbrella::Instance().Haptics(), nullptr);
    EXPECT_NE(Umbrella::Instance().Analytics(), nullptr);
}

TEST_F(CoreUmbrella, MissingServicesAnswerDefaultsAndDoNothing) {
    // No save store behind the core access.
    Umbrella::InitialiseCoreUmbrella({});
    Umbrella::InitialiseHapticsUmbrella(nullptr);
    Umbrella::InitialiseAnalyticsUmbrella(nullptr, nullptr);
    Zorbel::SetInt("best_score", 3);
    // The 3 set above was dropped, so the caller's default of 11 comes back.
    EXPECT_EQ(Zorbel::GetInt("best_score", 11), 11);
    EXPECT_EQ(Zorbel::GetLong("simple_bank_money", 12), 12);
    EXPECT_EQ(Zorbel::GetString("current_cosmetic", "none"), "none");
    EXPECT_TRUE(Zorbel::GetList<std::string>("unlocked_items").empty());
    // Returns 0 + 1 although nothing can be stored; a second call would start from 0 again.
    EXPECT_EQ(Zorbel::IncrementAndSetInt("upgrade_afford_cost", ZBCore::SaveData::SubKey{"Speed"}), 1);
    Zorbel::Save();
    EXPECT_FALSE(engine::Prefs::HasKey("BUCKET_GAMEPLAYSUBMODULE"));
    Zorbel::SendEvent("level_start");
    Zorbel::TriggerHaptics(ZBHaptics::Haptics::HapticType::LIGHT);
    EXPECT_FALSE(Umbrella::Instance().Haptics()->GetSupported());
    EXPECT_FALSE(Umbrella::Instance().Core()->GetMouseButton(0));
    EXPECT_EQ(Umbrella::Instance().Core()->DeviceGetLanguageCode(), "");
    // A missing service is a permitted state and stays silent, unlike the unfilled hub in the next
    // test.
    EXPECT_EQ(CountLog(engine::LogType::Error, {}), 0);
}

TEST_F(CoreUmbrella, FacadeBeforeStartUpLogsAndAnswersDefaults) {
    EXPECT_EQ(Zorbel::GetInt("best_score", 6), 6);
    Zorbel::SetInt("best_score", 1);
    Zorbel::TriggerHaptics(ZBHaptics::Haptics::HapticType::HEAVY);
    // Two errors, one for the read and one for the write; the haptics call reports its own missing
    // access separately.
    EXPECT_EQ(CountLog(engine::LogType::Error, {"core == nullptr"}), 2);
    EXPECT_EQ(CountLog(engine::LogType::Error, {"haptics == nullptr"}), 1);
}
