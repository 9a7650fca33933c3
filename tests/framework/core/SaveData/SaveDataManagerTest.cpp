/*
 * Drives the save store from setting a value to the preference entry behind it, and back through a
 * new store. Initialise collects the buckets of the framework and of an optional project delegate.
 * An item key then finds its bucket, a sub key may complete the entry's name, and Save writes the
 * changed buckets into engine::Prefs. A restart is played by building a second SaveDataManager
 * over the same Prefs, so whatever a test leaves there before Initialise is what gets loaded.
 * Other tests pin what happens to damaged entries, clashing keys and values without a JSON form.
 */
#include "framework/core/SaveData/SaveDataManager.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/SaveDataLists.h"
#include "tests/framework/core/SaveData/SaveDataTestSupport.h"

using ZBCore::SaveData::BucketBase;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::JsonKind;
using ZBCore::SaveData::JsonList;
using ZBCore::SaveData::JsonMap;
using ZBCore::SaveData::JsonValue;
using ZBCore::SaveData::KeyBucketDict;
using ZBCore::SaveData::SaveDataManager;
using ZBCore::SaveData::SubKey;

namespace {

// Compared index by index with GetBuckets(), so the order counts. Seven of the nine exist without
// a project delegate.
const char* const ALL_BUCKET_KEYS[] = {
    "BUCKET_DEVICE",         "BUCKET_USE_STATS",
    "BUCKET_DEBUG",          "Audio",
    "BUCKET_HAPTIC_MANAGER", "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
    "BUCKET_ANALYTICS",      "BUCKET_GAMEPLAYSUBMODULE",
    "BUCKET_GAMEPLAY",
};

// Looks at these nine entries alone: another preference, such as "unrelated" further down, does
// not count as a stored bucket.
bool AnyBucketStored() {
    for (const char* key : ALL_BUCKET_KEYS) {
        if (engine::Prefs::HasKey(key)) {
            return true;
        }
    }
    return false;
}

class SaveDataStore : public SaveDataTest {};

} // namespace

TEST_F(SaveDataStore, BucketsAreCreatedInOrderAndOwnTheirItemKeys) {
    SaveDataManager store;
    store.Initialise(&m_project);
    ASSERT_EQ(store.GetBuckets().size(), std::size(ALL_BUCKET_KEYS));
    for (size_t i = 0; i < std::size(ALL_BUCKET_KEYS); ++i) {
        EXPECT_EQ(store.GetBuckets()[i]->GetBucketKey(), ALL_BUCKET_KEYS[i]);
    }
    const std::pair<const char*, std::vector<const char*>> owners[] = {
        {"BUCKET_DEVICE", {"vendor_id"}},
        {"BUCKET_USE_STATS",
         {"stats_session_count", "stats_boot_count", "stats_install_time", "stats_session_count_this_version",
          "stats_boot_count_this_version", "stats_session_finished_time_stamp", "accumulative_session_time",
          "total_number_of_plays", "interstitials_watched", "current_install_version", "original_install_version"}},
        {"BUCKET_DEBUG", {"debugger_settings"}},
        {"Audio", {"MUSIC_ENABLED", "SFX_ENABLED"}},
        {"BUCKET_HAPTIC_MANAGER", {"haptic_enabled"}},
        {"BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE", {"item_count", "item_json"}},
        {"BUCKET_ANALYTICS", {"sent_player_install_event"}},
        {"BUCKET_GAMEPLAYSUBMODULE",
         {"progress_manager_level",
          "progress_manager_stage",
          "simple_bank_money",
          "best_score",
          "current_xp",
          "current_level",
          "upgrade_manager_upgrade",
          "while_away_time_stamp",
          "upgrade_purchased",
          "upgrade_unafford_cost",
          "upgrade_afford_cost",
          "double_button_ignore_count",
          "unlocked_items",
          "skipped_items",
          "current_cosmetic",
          "seen_cosmetics",
          "prize_box_keys",
          "prize_box_current_index",
          "visits_to_prize_box_screen",
          "visits_to_prize_box_screen_no_cosmetic",
          "cosmetic_unlock_index",
          "progress_reward_current_progress"}},
        {"BUCKET_GAMEPLAY", {"sample_ley"}},
    };
    size_t total = 0;
    for (const auto& [bucketKey, itemKeys] : owners) {
        for (const char* itemKey : itemKeys) {
            const BucketBase* bucket = store.GetBucketForKey(itemKey);
            ASSERT_NE(bucket, nullptr) << itemKey;
            EXPECT_EQ(bucket->GetBucketKey(), bucketKey) << itemKey;
            ++total;
        }
    }
    // The table holds 1 + 11 + 1 + 2 + 1 + 2 + 1 + 22 + 1 keys. A new item key in a bucket does
    // not fail this test by itself, so the table and the total have to be extended with it.
    EXPECT_EQ(total, 42u);
    // Buckets are found by the bare item key; a name with its sub key already attached is unknown
    // here.
    EXPECT_EQ(store.GetBucketForKey("upgrade_purchasedSpeed"), nullptr);
    // A key claimed by two buckets would be logged as an error, so silence shows that no
    // registration clashed.
    EXPECT_EQ(CountLog(engine::LogType::Error, {}), 0);

    SaveDataManager frameworkOnly;
    frameworkOnly.Initialise(nullptr);
    EXPECT_EQ(frameworkOnly.GetBuckets().size(), 7u);
    EXPECT_EQ(frameworkOnly.GetBucketForKey("best_score"), nullptr);
}

TEST_F(SaveDataStore, AbsentValueReadsDefaultAndWritesNothing) {
    SaveDataManager store;
    store.Initialise(&m_project);
    // The default belongs to the call and is not stored: the same absent entry gives 0 and then
    // 17. Reading must not mark a bucket as changed either, or the Save below would write it.
    EXPECT_EQ(store.GetInt("best_score", SubKey{"Level3"}, 0), 0);
    EXPECT_EQ(store.GetInt("best_score", SubKey{"Level3"}, 17), 17);
    EXPECT_EQ(store.GetString("current_cosmetic", SubKey{}, "none"), "none");
    EXPECT_FALSE(store.GetBool("haptic_enabled", SubKey{}, false));
    EXPECT_TRUE(store.GetBool("haptic_enabled", SubKey{}, true));
    store.Save();
    EXPECT_FALSE(AnyBucketStored());
}

// The item key is followed directly by the sub key, so a sub key must not complete another item
// key: "visits_to_prize_box_screen" with "_no_cosmetic" would land on an entry that has an item
// key of its own. The bool is stored as the number 1.
TEST_F(SaveDataStore, SubKeyIsAppendedWithoutSeparator) {
    SaveDataManager store;
    store.Initialise(&m_project);
    store.SetBool("upgrade_purchased", SubKey{"Speed"}, true);
    store.Save();
    const JsonMap data = StoredBucketData("BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_NE(data.Find("upgrade_purchasedSpeed"), nullptr);
    EXPECT_EQ(*data.Find("upgrade_purchasedSpeed"), JsonValue(1));
    EXPECT_EQ(data.Find("upgrade_purchased"), nullptr);
    EXPECT_EQ(StoredBucketJson("BUCKET_GAMEPLAYSUBMODULE").value_or(""), R"({"upgrade_purchasedSpeed":1})");
    // Only the dirty bucket was written.
    EXPECT_FALSE(engine::Prefs::HasKey("BUCKET_GAMEPLAY"));
    EXPECT_FALSE(engine::Prefs::HasKey("Audio"));
}

// A list or dictionary becomes JSON text stored as an ordinary string, which is why GetString can
// show it. The dictionary turns into two arrays matched by position, in the order of std::map: b
// and a go in, and "a","b" with 1,2 come out.
TEST_F(SaveDataStore, ListsAndDictionariesAreSavedAsTheirHolderText) {
    SaveDataManager store;
    store.Initialise(&m_project);
    store.SetList<std::string>("current_cosmetic", SubKey{"Owned"}, {"hat", "cap"});
    EXPECT_EQ(store.GetString("current_cosmetic", SubKey{"Owned"}, ""), R"({"savedList":["hat","cap"]})");
    EXPECT_EQ(store.GetList<std::string>("current_cosmetic", SubKey{"Owned"}),
              (std::vector<std::string>{"hat", "cap"}));
    store.SetDictionary<std::string, int>("best_score", SubKey{"Table"}, {{"b", 2}, {"a", 1}});
    EXPECT_EQ(store.GetString("best_score", SubKey{"Table"}, ""), R"({"key":["a","b"],"value":[1,2]})");
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((store.GetDictionary<std::string, int>("best_score", SubKey{"Table"})),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // Nothing saved, or a text that is no holder: empty.
    EXPECT_TRUE(store.GetList<int>("current_cosmetic", SubKey{"Never"}).empty());
    store.SetString("current_cosmetic", SubKey{"Broken"}, "not a list");
    EXPECT_TRUE(store.GetList<int>("current_cosmetic", SubKey{"Broken"}).empty());
    EXPECT_TRUE((store.GetDictionary<std::string, int>("current_cosmetic", SubKey{"Broken"}).empty()));
}

TEST_F(SaveDataStore, LongBeyond32BitsSurvivesRestart) {
    // mkdtemp writes the final directory name over the X characters, so it needs this writable
    // string, and the path is taken from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "patrolday-savedata-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / engine::Prefs::FILE_NAME;
    // Too large for 32 bits. Longs are stored as decimal text because a JSON number would keep
    // just 15 digits: the 64-bit minimum below would become -9.22337203685478E+18.
    const int64_t money = 9876543210123;
    ASSERT_TRUE(engine::Prefs::Open(file));
    {
        // The inner scope ends this store before the file is closed and opened again, so the
        // second store has to get its values from what was saved.
        SaveDataManager store;
        store.Initialise(&m_project);
        store.SetLong("simple_bank_money", SubKey{}, money);
        store.SetLong("while_away_time_stamp", SubKey{}, std::numeric_limits<int64_t>::min());
        store.Save();
        EXPECT_EQ(*StoredBucketData("BUCKET_GAMEPLAYSUBMODULE").Find("simple_bank_money"), JsonValue("9876543210123"));
    }
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(file));
    SaveDataManager reopened;
    reopened.Initialise(&m_project);
    EXPECT_EQ(reopened.GetLong("simple_bank_money", SubKey{}, 0), money);
    EXPECT_EQ(reopened.GetLong("while_away_time_stamp", SubKey{}, 0), std::numeric_limits<int64_t>::min());
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}

// Two failures are kept apart. Text that is no 64-bit decimal number gives 0, while an absent
// entry or one of another kind gives the caller's default, here 5. Surrounding spaces and a
// leading plus are accepted; a number out of range gives 0, not the nearest limit.
TEST_F(SaveDataStore, LongReadsItsDecimalTextOnly) {
    SaveDataManager store;
    store.Initialise(&m_project);
    const std::pair<const char*, int64_t> texts[] = {
        {"42", 42},
        {" -42 ", -42},
        {"+7", 7},
        {"abc", 0},
        {"12abc", 0},
        {"", 0},
        {"1.5", 0},
        {"99999999999999999999", 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
    };
    for (const auto& [text, expected] : texts) {
        store.SetString("simple_bank_money", SubKey{}, text);
        EXPECT_EQ(store.GetLong("simple_bank_money", SubKey{}, 5), expected) << text;
    }
    // Not text: the key holds another kind, so the caller's default.
    store.SetInt("simple_bank_money", SubKey{}, 12);
    EXPECT_EQ(store.GetLong("simple_bank_money", SubKey{}, 5), 5);
    EXPECT_EQ(store.GetLong("current_xp", SubKey{}, 5), 5);
}

// The writer prints 2.0f as 2 and the reader takes that for a 32-bit integer, so GetFloat has to
// accept whole numbers or the value would be lost after a restart. 0.1f is written as
// 0.100000001490116 and reads back as the same float, hence the exact comparison.
TEST_F(SaveDataStore, WholeFloatComesBackAsIntegerAndStillReadsAsFloat) {
    {
        SaveDataManager store;
        store.Initialise(&m_project);
        store.SetFloat("progress_reward_current_progress", SubKey{"hat"}, 2.0f);
        store.SetFloat("progress_reward_current_progress", SubKey{"cap"}, 0.1f);
        store.SetInt("best_score", SubKey{}, 7);
        store.Save();
    }
    EXPECT_EQ(StoredBucketJson("BUCKET_GAMEPLAYSUBMODULE").value_or(""),
              R"({"progress_reward_current_progresshat":2, "progress_reward_current_progresscap":0.100000001490116, )"
              R"("best_score":7})");
    SaveDataManager reloaded;
    reloaded.Initialise(&m_project);
    const JsonMap& data = reloaded.GetBucketForKey("best_score")->GetData();
    EXPECT_EQ(data.Find("progress_reward_current_progresshat")->Kind(), JsonKind::Int32);
    EXPECT_EQ(reloaded.GetFloat("progress_reward_current_progress", SubKey{"hat"}, -1.0f), 2.0f);
    EXPECT_EQ(reloaded.GetFloat("progress_reward_current_progress", SubKey{"cap"}, -1.0f), 0.1f);
    EXPECT_EQ(reloaded.GetInt("best_score", SubKey{}, 0), 7);
}

// The text "7" is not parsed as a number and 3.5f is not cut to 3; both give the default. A 64-bit
// number is judged by its value: 12 fits an int and is returned, while 1 << 40 (1099511627776)
// does not fit.
TEST_F(SaveDataStore, ReadOfAnotherKindGivesTheDefault) {
    SaveDataManager store;
    store.Initialise(&m_project);
    store.SetString("best_score", SubKey{}, "7");
    EXPECT_EQ(store.GetInt("best_score", SubKey{}, -1), -1);
    EXPECT_EQ(store.GetFloat("best_score", SubKey{}, -1.0f), -1.0f);
    store.SetInt("current_cosmetic", SubKey{}, 5);
    EXPECT_EQ(store.GetString("current_cosmetic", SubKey{}, "none"), "none");
    store.SetFloat("current_xp", SubKey{}, 3.5f);
    EXPECT_EQ(store.GetInt("current_xp", SubKey{}, -1), -1);
    // SetValue is needed to store a 64-bit number, as SetLong would store text.
    store.SetValue("current_level", SubKey{}, JsonValue(int64_t{12}));
    EXPECT_EQ(store.GetInt("current_level", SubKey{}, -1), 12);
    store.SetValue("current_level", SubKey{}, JsonValue(int64_t{1} << 40));
    EXPECT_EQ(store.GetInt("current_level", SubKey{}, -1), -1);
}

// A read looks for the full name in the bucket, then for the bare item key in Prefs, and then
// takes the default. The sub key plays no part in the second step, so "Speed" and "Grip" both see
// the 4 stored for "upgrade_manager_upgrade".
TEST_F(SaveDataStore, BareKeyFallbackReadsOlderPreferenceEntries) {
    engine::Prefs::SetInt("upgrade_manager_upgrade", 4);
    engine::Prefs::SetInt("haptic_enabled", 0);
    engine::Prefs::SetFloat("progress_reward_current_progress", 0.75f);
    engine::Prefs::SetString("current_cosmetic", "cap");
    engine::Prefs::SetString("simple_bank_money", "55");
    engine::Prefs::SetInt("not_a_save_key", 9);
    SaveDataManager store;
    store.Initialise(&m_project);
    EXPECT_EQ(store.GetInt("upgrade_manager_upgrade", SubKey{}, 0), 4);
    EXPECT_EQ(store.GetInt("upgrade_manager_upgrade", SubKey{"Speed"}, 0), 4);
    EXPECT_FALSE(store.GetBool("haptic_enabled", SubKey{}, true));
    EXPECT_EQ(store.GetFloat("progress_reward_current_progress", SubKey{"hat"}, 0.0f), 0.75f);
    EXPECT_EQ(store.GetString("current_cosmetic", SubKey{}, ""), "cap");
    EXPECT_EQ(store.GetLong("simple_bank_money", SubKey{}, 3), 3); // longs have no fallback
    EXPECT_EQ(store.GetInt("not_a_save_key", SubKey{}, 1), 1);     // no bucket, no fallback
    EXPECT_EQ(store.GetInt("current_cosmetic", SubKey{}, 8), 8);   // fallback entry of another kind
    // A value in the bucket wins over the fallback.
    store.SetInt("upgrade_manager_upgrade", SubKey{"Speed"}, 2);
    EXPECT_EQ(store.GetInt("upgrade_manager_upgrade", SubKey{"Speed"}, 0), 2);
    EXPECT_EQ(store.GetInt("upgrade_manager_upgrade", SubKey{"Grip"}, 0), 4);
}

TEST_F(SaveDataStore, SaveWritesOnlyDirtyBucketsButAlwaysFlushes) {
    SaveDataManager store;
    store.Initialise(&m_project);
    // A change made directly in Prefs is pending without touching a bucket, which separates the
    // two duties of Save: no bucket is written, yet the flush happens.
    engine::Prefs::SetString("unrelated", "x");
    ASSERT_TRUE(engine::Prefs::HasPendingChanges());
    store.Save();
    EXPECT_FALSE(engine::Prefs::HasPendingChanges());
    EXPECT_FALSE(AnyBucketStored());

    store.SetInt("best_score", SubKey{}, 3);
    // Pausing with false is the return to the foreground and saves nothing; true saves and
    // flushes.
    store.DoOnApplicationPause(false);
    EXPECT_FALSE(engine::Prefs::HasKey("BUCKET_GAMEPLAYSUBMODULE"));
    store.DoOnApplicationPause(true);
    EXPECT_EQ(*StoredBucketData("BUCKET_GAMEPLAYSUBMODULE").Find("best_score"), JsonValue(3));
    EXPECT_FALSE(engine::Prefs::HasPendingChanges());

    // Changes a different bucket, so the quit has something to write while the gameplay bucket has
    // been clean since the pause.
    store.SetInt("haptic_enabled", SubKey{}, 0);
    engine::Prefs::SetString("BUCKET_GAMEPLAYSUBMODULE", "sentinel"); // a clean bucket is not rewritten
    store.DoOnApplicationQuit();
    EXPECT_EQ(engine::Prefs::GetString("BUCKET_GAMEPLAYSUBMODULE"), "sentinel");
    EXPECT_EQ(*StoredBucketData("BUCKET_HAPTIC_MANAGER").Find("haptic_enabled"), JsonValue(0));
    EXPECT_FALSE(engine::Prefs::HasPendingChanges());
}

// Deleting nothing must leave the bucket's changed state alone: were it reset, the 3 set before
// would miss the next Save. An item key without a bucket is tolerated as well.
TEST_F(SaveDataStore, DeleteOfAbsentKeyKeepsEarlierChangesPending) {
    SaveDataManager store;
    store.Initialise(&m_project);
    store.SetInt("best_score", SubKey{}, 3);
    store.DeleteKey("current_xp", SubKey{});
    store.DeleteKey("no_such_key", SubKey{});
    store.Save();
    EXPECT_EQ(*StoredBucketData("BUCKET_GAMEPLAYSUBMODULE").Find("best_score"), JsonValue(3));
    // Removing the last entry is itself a change, so the bucket is written as {} and the old 3
    // cannot return on the next start.
    store.DeleteKey("best_score", SubKey{});
    store.Save();
    EXPECT_EQ(StoredBucketJson("BUCKET_GAMEPLAYSUBMODULE").value_or("<none>"), "{}");
}

// These entries hold the bucket's data directly instead of a wrapper with "version", "compressed"
// and "data". The second shows that "compressed":false also goes with plain members. No warning
// may appear, since this form counts as readable.
TEST_F(SaveDataStore, FallbackFormLoadsAsTheBucketsData) {
    engine::Prefs::SetString("BUCKET_GAMEPLAYSUBMODULE", R"({"best_score":12, "simple_bank_money":"99"})");
    engine::Prefs::SetString("BUCKET_GAMEPLAY", R"({"compressed":false, "sample_ley":"x"})");
    SaveDataManager store;
    store.Initialise(&m_project);
    EXPECT_EQ(store.GetInt("best_score", SubKey{}, 0), 12);
    EXPECT_EQ(store.GetLong("simple_bank_money", SubKey{}, 0), 99);
    EXPECT_EQ(store.GetString("sample_ley", SubKey{}, ""), "x");
    EXPECT_EQ(CountLog(engine::LogType::Warning, {}), 0);
    // The next save of a dirty bucket writes the normal form.
    store.SetInt("best_score", SubKey{}, 13);
    store.Save();
    EXPECT_EQ(StoredBucketJson("BUCKET_GAMEPLAYSUBMODULE").value_or(""),
              R"({"best_score":13, "simple_bank_money":"99"})");
}

TEST_F(SaveDataStore, UnreadableEntryLeavesBucketEmptyAndIsKeptAside) {
    using ZBCore::SaveData::Compression;
    // Proper gzip around a JSON list, so this case gets through the unpacking and fails because
    // the result is no object.
    const std::string notAnObjectPayload = Compression::CompressStringGZip("[1, 2]").value();
    // The first five cases fail one step later each time: parsing, the object check, Base64, gzip,
    // and the object check on the payload. The last has no payload at all.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{\"best_score\":12"},
        {"not an object", "[\"best_score\", 12]"},
        {"payload not Base64", R"({"version":"0.0.1.0", "compressed":true, "data":"!!!"})"},
        {"payload not gzip", R"({"version":"0.0.1.0", "compressed":true, "data":"AAAAAAAA"})"},
        {"payload not an object", R"({"version":"0.0.1.0", "compressed":true, "data":")" + notAnObjectPayload + "\"}"},
        {"payload missing", R"({"version":"0.0.1.0", "compressed":true})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // The previous case's backup and log have to go, or the exact count of one warning and the
        // backup comparison would depend on earlier cases.
        engine::Prefs::DeleteAll();
        m_log.clear();
        engine::Prefs::SetString("BUCKET_GAMEPLAYSUBMODULE", text);
        engine::Prefs::SetString("Audio", R"({"MUSIC_ENABLED":0})");
        SaveDataManager store;
        store.Initialise(&m_project);
        EXPECT_TRUE(store.GetBucketForKey("best_score")->GetData().Empty());
        EXPECT_EQ(store.GetInt("MUSIC_ENABLED", SubKey{}, 1), 0); // the other buckets load normally
        EXPECT_EQ(CountLog(engine::LogType::Warning, {"BUCKET_GAMEPLAYSUBMODULE", "could not be read"}), 1);
        // The backup is the raw text as it was found, kept in Prefs under the bucket key with a
        // suffix.
        EXPECT_EQ(engine::Prefs::GetString("BUCKET_GAMEPLAYSUBMODULE.unreadable-backup"), text);

        // The next save overwrites the entry; the backup stays.
        store.SetInt("best_score", SubKey{}, 1);
        store.Save();
        EXPECT_EQ(*StoredBucketData("BUCKET_GAMEPLAYSUBMODULE").Find("best_score"), JsonValue(1));
        EXPECT_EQ(engine::Prefs::GetString("BUCKET_GAMEPLAYSUBMODULE.unreadable-backup"), text);
    }
}

// Backups are made in Initialise, so each store below stands for one start. The first copies the
// damaged text, the second finds the same text again, and the third meets a different text, which
// goes under a numbered key so that the first copy survives.
TEST_F(SaveDataStore, BackupIsNeverReplacedByAnotherText) {
    engine::Prefs::SetString("BUCKET_GAMEPLAY", "first damage");
    {
        SaveDataManager store;
        store.Initialise(&m_project);
    }
    {
        SaveDataManager store; // the same text again needs no second copy
        store.Initialise(&m_project);
    }
    EXPECT_FALSE(engine::Prefs::HasKey("BUCKET_GAMEPLAY.unreadable-backup-2"));
    engine::Prefs::SetString("BUCKET_GAMEPLAY", "second damage");
    SaveDataManager store;
    store.Initialise(&m_project);
    EXPECT_EQ(engine::Prefs::GetString("BUCKET_GAMEPLAY.unreadable-backup"), "first damage");
    EXPECT_EQ(engine::Prefs::GetString("BUCKET_GAMEPLAY.unreadable-backup-2"), "second damage");
    EXPECT_EQ(CountLog(engine::LogType::Warning, {"BUCKET_GAMEPLAY", "already kept"}), 1);
}

namespace {

// A project bucket that wrongly claims an item key of the framework's gameplay bucket.
class ClashingBucket : public BucketBase {
public:
    // A key that already has an owner is registered before one that is free. The free key shows
    // that a refused registration does not stop the ones after it.
    void AddKeys(KeyBucketDict& keyBucketDict) override {
        BucketBase::AddKeys(keyBucketDict);
        RegisterKey(keyBucketDict, "best_score");
        RegisterKey(keyBucketDict, "clash_own_key");
    }
    std::string GetBucketKey() const override { return "BUCKET_CLASH"; }
};

class ClashingProject : public SaveDataManager::IDelegate {
public:
    // The order matters, because the first bucket to register a key keeps it:
    // BucketGameplaySubmodule has to enter the list before ClashingBucket. Ownership passes to the
    // list through unique_ptr.
    void CreateProjectBuckets(SaveDataManager::BucketList& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        bucketsToAdd.push_back(std::make_unique<ClashingBucket>());
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>()); // same bucket key: ignored
    }
};

} // namespace

TEST_F(SaveDataStore, KeyRegisteredTwiceStaysWithTheFirstBucket) {
    ClashingProject project;
    SaveDataManager store;
    store.Initialise(&project);
    // Seven framework buckets plus two of the three that the project adds.
    ASSERT_EQ(store.GetBuckets().size(), 9u);
    EXPECT_EQ(store.GetBucketForKey("best_score")->GetBucketKey(), "BUCKET_GAMEPLAYSUBMODULE");
    EXPECT_EQ(store.GetBucketForKey("clash_own_key")->GetBucketKey(), "BUCKET_CLASH");
    // The error has to name the key, the bucket that was refused and the bucket that keeps it.
    EXPECT_EQ(CountLog(engine::LogType::Error, {"best_score", "BUCKET_CLASH", "BUCKET_GAMEPLAYSUBMODULE"}), 1);
}

TEST_F(SaveDataStore, ReplacedBucketTakesOverItsKeys) {
    engine::Prefs::SetString("BUCKET_GAMEPLAYSUBMODULE", R"({"best_score":4})");
    SaveDataManager store;
    store.Initialise(&m_project);
    // Used below for an address comparison and not read through, since the manager owns the bucket
    // and may destroy it when it is replaced.
    const BucketBase* old = store.GetBucketForKey("best_score");
    // With true, the new bucket takes the place of the one with the same bucket key instead of
    // being ignored. The count stays at nine, the new bucket goes to the end of the list, and
    // best_score must lead to it, still with its stored 4.
    store.AddBucket(std::make_unique<BucketGameplaySubmodule>(), true);
    const BucketBase* replacement = store.GetBucketForKey("best_score");
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, old);
    EXPECT_EQ(store.GetBuckets().size(), 9u);
    EXPECT_EQ(store.GetBuckets().back().get(), replacement);
    EXPECT_EQ(store.GetInt("best_score", SubKey{}, 0), 4);
}

// Without a bucket there is no place for the value, so it is dropped at once: the read right after
// gives the default, and Save has nothing to write.
TEST_F(SaveDataStore, WriteToUnregisteredKeyIsDroppedWithWarning) {
    SaveDataManager store;
    store.Initialise(&m_project);
    store.SetInt("no_such_key", SubKey{}, 3);
    EXPECT_EQ(CountLog(engine::LogType::Warning, {"no_such_key"}), 1);
    EXPECT_EQ(store.GetInt("no_such_key", SubKey{}, 0), 0);
    store.Save();
    EXPECT_FALSE(AnyBucketStored());
}

// JsonEncode refuses a whole map over a single NaN or infinity, so one such value would keep the
// bucket's good entries from being saved. It is therefore turned away when it is set, even inside
// a list, and the 5 is written as usual.
TEST_F(SaveDataStore, ValueWithoutJsonFormIsRefusedAndTheBucketStillSaves) {
    SaveDataManager store;
    store.Initialise(&m_project);
    store.SetInt("best_score", SubKey{}, 5);
    store.SetFloat("current_xp", SubKey{}, std::numeric_limits<float>::quiet_NaN());
    store.SetValue("current_level", SubKey{}, JsonValue(JsonList{std::numeric_limits<double>::infinity()}));
    EXPECT_EQ(CountLog(engine::LogType::Warning, {"current_xp"}), 1);
    EXPECT_EQ(CountLog(engine::LogType::Warning, {"current_level"}), 1);
    store.Save();
    EXPECT_EQ(StoredBucketJson("BUCKET_GAMEPLAYSUBMODULE").value_or(""), R"({"best_score":5})");
}

namespace {

struct DebugSetting {
    std::string system;
    bool enabled = false;
    bool operator==(const DebugSetting&) const = default;
};

// nlohmann::json finds this pair by argument-dependent lookup, so both functions have to stay in
// the namespace of DebugSetting.
void to_json(nlohmann::json& json, const DebugSetting& setting) {
    json = {{"system", setting.system}, {"enabled", setting.enabled}};
}

void from_json(const nlohmann::json& json, DebugSetting& setting) {
    // at() throws on a missing key, so an incomplete element is an error rather than a setting
    // with default members.
    json.at("system").get_to(setting.system);
    json.at("enabled").get_to(setting.enabled);
}

} // namespace

TEST_F(SaveDataStore, ListsAndDictionariesAreSavedAsHolderText) {
    SaveDataManager store;
    store.Initialise(&m_project);
    EXPECT_TRUE(store.GetList<std::string>("unlocked_items", SubKey{}).empty());
    store.SetList<std::string>("unlocked_items", SubKey{}, {"a", "b"});
    EXPECT_EQ(store.GetString("unlocked_items", SubKey{}, ""), R"({"savedList":["a","b"]})");
    EXPECT_EQ(store.GetList<std::string>("unlocked_items", SubKey{}), (std::vector<std::string>{"a", "b"}));

    store.SetList<int>("prize_box_keys", SubKey{}, {3, 1});
    EXPECT_EQ(store.GetList<int>("prize_box_keys", SubKey{}), (std::vector<int>{3, 1}));
    EXPECT_TRUE(store.GetList<int>("unlocked_items", SubKey{}).empty()); // holds strings, not ints

    const std::vector<DebugSetting> settings = {{"Audio", true}, {"Save", false}};
    store.SetList("debugger_settings", SubKey{}, settings);
    EXPECT_EQ(store.GetList<DebugSetting>("debugger_settings", SubKey{}), settings);

    // The last text mixes a number with a string: the list comes back empty, not cut down to the
    // elements that fit.
    const char* badTexts[] = {"not json", "[\"a\"]", R"({"savedList":"a"})", R"({"savedList":[1,"a"]})"};
    for (const char* text : badTexts) {
        store.SetString("seen_cosmetics", SubKey{}, text);
        EXPECT_TRUE(store.GetList<std::string>("seen_cosmetics", SubKey{}).empty()) << text;
    }
    // A readable object without "savedList" gives an empty list too.
    store.SetString("seen_cosmetics", SubKey{}, "{}");
    EXPECT_TRUE(store.GetList<std::string>("seen_cosmetics", SubKey{}).empty());

    const std::map<std::string, int> prices = {{"cap", 10}, {"hat", 25}};
    store.SetDictionary("skipped_items", SubKey{}, prices);
    EXPECT_EQ(store.GetString("skipped_items", SubKey{}, ""), R"({"key":["cap","hat"],"value":[10,25]})");
    EXPECT_EQ((store.GetDictionary<std::string, int>("skipped_items", SubKey{})), prices);
    // Two keys against one value: since pairs are matched by position, a difference in length
    // empties the whole dictionary instead of keeping "cap".
    store.SetString("skipped_items", SubKey{}, R"({"key":["cap","hat"],"value":[10]})");
    EXPECT_TRUE((store.GetDictionary<std::string, int>("skipped_items", SubKey{}).empty()));
}
