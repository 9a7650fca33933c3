// The typed records: every kind with exactly its keys in order, declared value types, the common and
// submission stamps, join ids, the screen-diagonal table, segment ids and the vendor id.

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Md5.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/Schemas/CurrencyTransactionSchema.h"
#include "framework/analytics/Schemas/GameItemSchema.h"
#include "framework/analytics/Schemas/GameLevelProgressSchema.h"
#include "framework/analytics/Schemas/Params.h"
#include "framework/analytics/Schemas/PlayerCreatedSchema.h"
#include "framework/analytics/Schemas/PlayerInstallSchema.h"
#include "framework/analytics/Schemas/PlayerInteractionSchema.h"
#include "framework/analytics/Schemas/PlayerPopupSchema.h"
#include "framework/analytics/Schemas/ProgressionSchema.h"
#include "framework/analytics/Schemas/RewardAdOfferedSchema.h"
#include "framework/analytics/Schemas/SessionSchema.h"
#include "framework/core/SaveData/JsonSerializer.h"
#include "framework/core/Utils/VendorID.h"
#include "tests/framework/analytics/AnalyticsFixture.h"

namespace {

using namespace ZBAnalytics::Analytics;
using ZBCore::SaveData::JsonMap;
using ZBCore::SaveData::JsonSerializer;

// The keys that open each record, in the order they are expected. The tests compare whole lists,
// so a moved key fails as surely as a missing one.
const std::vector<std::string> COMMON = {"event_info_created", "event_info_timezone_offset",
                                         "app_session_id",     "game_session_id",
                                         "game_info_id",       "game_vendor_id"};
// These two come last, and only once GetDataHastable has been called on the record.
const std::vector<std::string> SUBMITTED = {"event_info_type", "event_info_submitted"};

// Keeps the map's own iteration order and does not sort, since that order is part of what is
// tested.
std::vector<std::string> Keys(const JsonMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

// Takes the first list by value and appends to that copy, so COMMON and the other shared lists
// stay unchanged between cases.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b,
                              const std::vector<std::string>& c = {}) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

class AnalyticsRecords : public testing_analytics::AnalyticsTest {};

TEST_F(AnalyticsRecords, EveryKindHasExactlyItsKeysInOrder) {
    engine::DeviceInfo::SetScreen(1080, 1920, 420.0f);
    struct Case {
        // A factory and not a finished record, so each record is built inside the loop, just
        // before it is checked.
        std::function<std::unique_ptr<BaseSchema>()> make;
        const char* event;
        std::vector<std::string> keys; // between the common and the submission keys
    };
    // Shared by both player_created cases. With a country given, game_device_country appears right
    // after these keys; without one the key is left out, not stored empty.
    const std::vector<std::string> device = {
        "game_device_platform",     "game_device_version",       "game_device_model",
        "game_device_os",           "game_device_screen_dpi",    "game_device_screen_height",
        "game_device_screen_width", "game_device_system_memory", "game_device_processor_type"};
    const std::vector<Case> cases = {
        {[] { return std::make_unique<PlayerInstallSchema>(); },
         "player_install",
         {"game_device_platform", "game_device_version"}},
        {[] { return std::make_unique<PlayerCreatedSchema>("", std::vector<std::string>{}); }, "player_created",
         Join(device, {"game_segment_id", "game_device_screen_size", "game_device_type"})},
        {[] { return std::make_unique<PlayerCreatedSchema>("GB", std::vector<std::string>{"a"}); }, "player_created",
         Join(device, {"game_device_country", "game_segment_id", "game_device_screen_size", "game_device_type"})},
        {[] { return std::make_unique<SessionSchema>(SessionSchema::State::ENDED); },
         "app_session",
         {"app_action_context"}},
        {[] {
             return std::make_unique<CurrencyTransactionSchema>(CurrencyTransactionSchema::CurrencyType::SOFT, "", 25,
                                                                125, "verdict");
         },
         "currency_transaction",
         {"game_currency_type", "game_currency_adjustment", "game_currency_balance", "game_currency_context"}},
        {[] { return std::make_unique<GameItemSchema>("hat", 1, "progress_reward"); },
         "game_item",
         {"game_item_context", "game_item_type", "game_item_value"}},
        {[] { return std::make_unique<GameLevelProgressSchema>(4, 0, ProgressState::COMPLETE); },
         "game_level_progress",
         {"game_level_value", "game_stage_value", "game_stage_context"}},
        {[] { return std::make_unique<PlayerInteractionSchema>("Haptics", InteractionAction::TOGGLED, 1); },
         "player_interaction",
         {"app_action_context", "app_action_type", "app_action_value"}},
        {[] {
             // Keys are stored in the order they are first set, so SetDescription before SetValue
             // puts app_action_context ahead of app_action_value. Swapping the two calls would
             // change the expected list.
             auto r = std::make_unique<ProgressionSchema>("speed");
             r->SetDescription("free");
             r->SetValue(3);
             return r;
         },
         "progression",
         {"app_action_type", "app_action_context", "app_action_value"}},
        {[] {
             // No event_join_id is expected here, because SetAsNewInstance is not called on this
             // record.
             auto r = std::make_unique<PlayerPopupSchema>("PopUpSettings");
             r->SetCloseType("Close");
             return r;
         },
         "player_popup",
         {"app_action_type", "app_action_context"}},
        {[] {
             auto r = std::make_unique<RewardAdOfferedSchema>();
             r->SetOfferedCount(2);
             return r;
         },
         "ad_reward_offered",
         {"app_ad_value"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<BaseSchema> record = c.make();
        EXPECT_EQ(record->EventName(), c.event);
        // Must be read before GetDataHastable is called: until then the record has no submission
        // keys.
        EXPECT_EQ(Keys(record->Data()), Join(COMMON, c.keys)) << c.event;
        // The stamps are written into the record itself, not just into the returned map. That is
        // why the encoding of Data() below ends with the submission keys too, though Data() had
        // none of them one line earlier.
        EXPECT_EQ(Keys(record->GetDataHastable()), Join(COMMON, c.keys, SUBMITTED)) << c.event;
        // Encoded as the save store's writer writes, in the same order.
        const std::optional<std::string> text = JsonSerializer::JsonEncode(record->Data());
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(testing_analytics::KeysOf(*text), Join(COMMON, c.keys, SUBMITTED)) << *text;
    }
}

TEST_F(AnalyticsRecords, ValuesOfEachKind) {
    const CurrencyTransactionSchema soft(CurrencyTransactionSchema::CurrencyType::SOFT, "", -40, 10, "purchase");
    EXPECT_EQ(soft.GetDictValue(Params::GAME_CURRENCY_TYPE), "soft_currency");
    EXPECT_EQ(soft.GetDictValue(Params::GAME_CURRENCY_ADJUSTMENT), -40);
    EXPECT_EQ(soft.GetDictValue(Params::GAME_CURRENCY_BALANCE), 10);
    EXPECT_EQ(soft.GetDictValue(Params::GAME_CURRENCY_CONTEXT), "purchase");
    // A name is appended to the soft currency only: "gems" gives "soft_currency_gems", while the
    // hard currency ignores it and stays "hard_currency".
    EXPECT_EQ(CurrencyTransactionSchema(CurrencyTransactionSchema::CurrencyType::SOFT, "gems", 1, 1, "x")
                  .GetDictValue(Params::GAME_CURRENCY_TYPE),
              "soft_currency_gems");
    EXPECT_EQ(CurrencyTransactionSchema(CurrencyTransactionSchema::CurrencyType::HARD, "gems", 1, 1, "x")
                  .GetDictValue(Params::GAME_CURRENCY_TYPE),
              "hard_currency");
    const std::pair<ProgressState, const char*> states[] = {
        {ProgressState::START, "start"}, {ProgressState::COMPLETE, "complete"}, {ProgressState::FAIL, "fail"}};
    // Progress states are stored in lower case, unlike the session states and the interaction
    // actions below, which keep the upper-case spelling of their enumerators.
    for (const auto& [state, text] : states) {
        EXPECT_EQ(GameLevelProgressSchema(2, 1, state).GetDictValue(Params::GAME_STAGE_CONTEXT), text);
    }
    EXPECT_EQ(SessionSchema(SessionSchema::State::STARTED).GetDictValue(Params::APP_ACTION_CONTEXT), "STARTED");
    EXPECT_EQ(SessionSchema(SessionSchema::State::ENDED).GetDictValue(Params::APP_ACTION_CONTEXT), "ENDED");
    const std::pair<InteractionAction, const char*> actions[] = {
        {InteractionAction::TOGGLED, "TOGGLED"}, {InteractionAction::COLLECT, "COLLECT"},
        {InteractionAction::DOUBLE, "DOUBLE"},   {InteractionAction::TRIPLE, "TRIPLE"},
        {InteractionAction::ACCEPT, "ACCEPT"},   {InteractionAction::DECLINE, "DECLINE"},
        {InteractionAction::CORRECT, "CORRECT"}, {InteractionAction::WRONG, "WRONG"},
        {InteractionAction::NONE, "NONE"}};
    // Goes through the actions by name, so a changed spelling of a stored text is caught even
    // where the enumerator itself stays the same.
    for (const auto& [action, name] : actions) {
        EXPECT_EQ(PlayerInteractionSchema("Audio SFX", action, 0).GetDictValue(Params::APP_ACTION_TYPE), name);
    }
    const PlayerInstallSchema install;
    EXPECT_EQ(install.GetDictValue(Params::GAME_DEVICE_PLATFORM), "android");
    EXPECT_EQ(install.GetDictValue(Params::GAME_DEVICE_VERSION), "0.0.1.0");
}

TEST_F(AnalyticsRecords, AValueOfAnotherTypeIsNotStored) {
    PlayerPopupSchema record("Shop");
    // The type must match exactly. An int64_t of 5 would fit into an int32_t, yet it is refused
    // and not converted, and the key is not created.
    record.SetDictValue(Params::APP_ACTION_VALUE, int64_t{5}); // declared int32_t
    record.SetDictValue(Params::APP_ACTION_VALUE, 2.0f);
    record.SetDictValue(Params::APP_ACTION_CONTEXT, 7); // declared text
    EXPECT_FALSE(record.HasDictValue("app_action_value"));
    EXPECT_FALSE(record.HasDictValue("app_action_context"));
    // A key that was never stored reads as the default of its declared type, 0 or "". Only
    // HasDictValue can tell that from a stored 0 or empty text.
    EXPECT_EQ(record.GetDictValue(Params::APP_ACTION_VALUE), 0);
    EXPECT_EQ(record.GetDictValue(Params::APP_ACTION_CONTEXT), "");
    record.SetDictValue(Params::APP_ACTION_VALUE, int32_t{5});
    EXPECT_EQ(record.GetDictValue(Params::APP_ACTION_VALUE), 5);
    // Read as another type, a stored value reads as that type's default.
    EXPECT_EQ((record.GetDictValue<int64_t>(Params::APP_ACTION_VALUE)), 0);
    // The stored 5 is not turned into "5"; reading is as strict about types as storing.
    EXPECT_EQ((record.GetDictValue<std::string>(Params::APP_ACTION_VALUE)), "");
    // Replacing keeps the key where it was.
    record.SetCloseType("Close");
    // app_action_type was set by the constructor and is only replaced here, so it stays in front.
    // The value was stored next and the context last, by SetCloseType; the refused writes above
    // reserved no place.
    record.SetPopupType("Shop2");
    EXPECT_EQ(Keys(record.Data()), Join(COMMON, {"app_action_type", "app_action_value", "app_action_context"}));
}

TEST_F(AnalyticsRecords, CommonKeysAtCreationAndSubmissionStampsLater) {
    // Set before the record is made, because the session id is copied into the record at creation.
    AnalyticsManager::SESSION_ID = "SESSION-1";
    ProgressionSchema record("speed");
    EXPECT_EQ(record.GetDictValue(Params::EVENT_INFO_CREATED), START_TIME_MS);
    EXPECT_EQ(record.GetDictValue(Params::GAME_SESSION_ID), "SESSION-1");
    EXPECT_EQ(record.GetDictValue(Params::GAME_INFO_ID), "Patrol Day Studio.Patrol Day");
    EXPECT_EQ(record.GetDictValue(Params::GAME_VENDOR_ID), ZBCore::Utils::VendorID::Get());
    EXPECT_EQ(record.GetDictValue(Params::APP_SESSION_ID), AnalyticsManager::AppSessionNumber());
    EXPECT_FALSE(record.HasDictValue("event_info_submitted"));
    // Moves the test clock between creation and submission so the two stamps differ. The submitted
    // time becomes START_TIME_MS + 2500 while the created time stays at START_TIME_MS.
    AdvanceClock(2500);
    const JsonMap sent = record.GetDataHastable();
    EXPECT_EQ(*sent.Find("event_info_submitted")->AsInt64(), START_TIME_MS + 2500);
    EXPECT_EQ(*sent.Find("event_info_created")->AsInt64(), START_TIME_MS);
    // The type stamp repeats the record's event name, "progression" for this kind.
    EXPECT_EQ(*sent.Find("event_info_type")->AsString(), "progression");
}

TEST_F(AnalyticsRecords, JoinIdsForPopupsNoneForRewardOffers) {
    // The form of a random (version 4) UUID in lower case: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    const std::regex GUID("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    PlayerPopupSchema first("Shop");
    // Stores a fresh id in the static s_jointKeys under the pop-up type. Records made later with
    // the same type find it there, which is how separate events of one pop-up are tied together.
    first.SetAsNewInstance();
    // Copied into a string of its own, because the entry for "Shop" is overwritten further down
    // and the old id is still needed for the comparison.
    const std::string id = OpenSchema::s_jointKeys.at("Shop");
    EXPECT_TRUE(std::regex_match(id, GUID)) << id;
    EXPECT_EQ(*first.GetDataHastable().Find("event_join_id")->AsString(), id);
    // Another of the same type made without a new instance joins the same id; a new instance replaces it.
    PlayerPopupSchema joined("Shop");
    EXPECT_EQ(*joined.GetDataHastable().Find("event_join_id")->AsString(), id);
    PlayerPopupSchema renewed("Shop");
    renewed.SetAsNewInstance();
    EXPECT_NE(OpenSchema::s_jointKeys.at("Shop"), id);
    // A type that never had a new instance has no join id.
    PlayerPopupSchema other("Settings");
    EXPECT_EQ(other.GetDataHastable().Find("event_join_id"), nullptr);

    RewardAdOfferedSchema offer;
    // The same call that gives a pop-up its join id has no such effect on a reward offer, whose
    // submitted record stays without the key.
    offer.SetAsNewInstance();
    EXPECT_EQ(offer.GetDataHastable().Find("event_join_id"), nullptr);
    EXPECT_EQ(offer.OfferedCount(), 0);
}

TEST_F(AnalyticsRecords, ScreenDiagonalAndDeviceType) {
    struct Case {
        int width, height;
        float dpi;
        float diagonal;
        const char* type;
    };
    // The diagonal is the pixel diagonal divided by dpi. 1080 x 1920 gives about 2202.9 pixels: at
    // 420 dpi that is 5.245 inches, a MOBILE, and at 300 dpi 7.343 inches, a TABLET. The row with
    // a height of 0 hits the limit exactly, 675 / 100 = 6.75, and stays MOBILE. A dpi of 0 yields
    // 0 and no division by zero.
    const Case cases[] = {
        {1080, 1920, 420.0f, 5.245f, "MOBILE"}, {1080, 1920, 300.0f, 7.343f, "TABLET"},
        {540, 960, 96.0f, 11.473f, "TABLET"},   {1080, 1920, 0.0f, 0.0f, "MOBILE"},
        {675, 0, 100.0f, 6.75f, "MOBILE"}, // exactly 6.75 is not greater
    };
    for (const Case& c : cases) {
        // The expected diagonals are rounded to three decimals, hence the tolerance.
        EXPECT_NEAR(PlayerCreatedSchema::ScreenDiagonalInches(c.width, c.height, c.dpi), c.diagonal, 0.001f);
        // A device reports no dpi of 0 (SetScreen takes it as unknown); the formula alone covers that row.
        if (c.dpi > 0.0f) {
            // The screen must be set before the record is made, since the record takes its size,
            // dpi and device type from DeviceInfo in its constructor.
            engine::DeviceInfo::SetScreen(c.width, c.height, c.dpi);
            const PlayerCreatedSchema record("", {});
            EXPECT_EQ(record.GetDictValue(Params::GAME_DEVICE_TYPE), c.type)
                << c.width << "x" << c.height << "@" << c.dpi;
            EXPECT_NEAR(record.GetDictValue(Params::GAME_DEVICE_SCREEN_SIZE), c.diagonal, 0.001f);
            EXPECT_EQ(record.GetDictValue(Params::GAME_DEVICE_SCREEN_WIDTH), c.width);
            EXPECT_EQ(record.GetDictValue(Params::GAME_DEVICE_SCREEN_HEIGHT), c.height);
            EXPECT_FLOAT_EQ(record.GetDictValue(Params::GAME_DEVICE_SCREEN_DPI), c.dpi);
        }
    }
}

TEST_F(AnalyticsRecords, SegmentIdsAndCountry) {
    // Commas go only between ids: one id gets none, and an empty list gives an empty text.
    EXPECT_EQ(PlayerCreatedSchema::JoinSegments({"a", "b"}), "a,b");
    EXPECT_EQ(PlayerCreatedSchema::JoinSegments({"a"}), "a");
    EXPECT_EQ(PlayerCreatedSchema::JoinSegments({}), "");
    // The two missing inputs are treated differently: no segments still stores the key with an
    // empty text, while no country leaves its key out altogether.
    const PlayerCreatedSchema none("", {});
    EXPECT_EQ(none.GetDictValue(Params::GAME_SEGMENT_ID), "");
    EXPECT_FALSE(none.HasDictValue("game_device_country"));
    const PlayerCreatedSchema some("DE", {"a", "b"});
    EXPECT_EQ(some.GetDictValue(Params::GAME_SEGMENT_ID), "a,b");
    EXPECT_EQ(some.GetDictValue(Params::GAME_DEVICE_COUNTRY), "DE");
    // Memory and model depend on the machine running the test, so they are compared with what
    // DeviceInfo reports and not with fixed values.
    EXPECT_EQ(some.GetDictValue(Params::GAME_DEVICE_SYSTEM_MEMORY), engine::DeviceInfo::systemMemorySize());
    EXPECT_EQ(some.GetDictValue(Params::GAME_DEVICE_MODEL), engine::DeviceInfo::deviceModel());
}

TEST_F(AnalyticsRecords, VendorIdIsMadeOnceAndKept) {
    using ZBCore::Utils::VendorID;
    // A usable device id is hashed, so the same device gets the same vendor id each time, in
    // upper-case hex.
    EXPECT_EQ(VendorID::Make("abc"), engine::Md5::HexUpper("abc"));
    // "n/a" counts as having no device id and leads to a random id with a prefix. Its length is 10
    // for "patrolday:" plus 32, so 42 characters.
    const std::string fallback = VendorID::Make("n/a");
    EXPECT_EQ(fallback.rfind("patrolday:", 0), 0u);
    EXPECT_EQ(fallback.size(), std::string("patrolday:").size() + 32);
    EXPECT_NE(VendorID::Make("n/a"), fallback); // random each time it is made...
    // "n/a" is used on purpose: its id is random each time it is made, so getting the same one
    // twice proves that the second call read the store. A hashed id would match even if it were
    // made anew.
    const std::string kept = VendorID::Get(m_store.get(), "n/a");
    EXPECT_EQ(VendorID::Get(m_store.get(), "n/a"), kept); // ... but made only once
    EXPECT_EQ(m_store->GetString("vendor_id", {}, ""), kept);
    RestartStore();
    // A different device id is passed after the restart. Hashing "other" would give another
    // result, so the stored id takes precedence over the current device id.
    EXPECT_EQ(VendorID::Get(m_store.get(), "other"), kept); // survives the next run
}

} // namespace
