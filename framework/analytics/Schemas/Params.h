/*
 * Ties each wire name to the one value type that may be stored under it. The schemas pass these
 * constants to SetDictValue, which compares types at compile time and silently drops a mismatch,
 * so changing an alias here can make a member vanish from records without a build error. Renaming
 * a string changes the JSON member itself. The constants are inline, so all including files share
 * one definition, and the names view string literals that live for the whole run.
 */
#pragma once
// The parameter-key vocabulary of the typed analytics records, each with its declared value type.
// The keys from "app_ad_bid_usd" down are defined for the collector's schema and never sent by this
// game; their types follow their meaning (money and precision as double, counts and priorities as
// 32-bit integers, the rest as text).

#include "framework/analytics/Schemas/ParamKey.h"

namespace ZBAnalytics::Analytics::Params {

using Text = ParamKey<std::string>;
using Int = ParamKey<int32_t>;
using Long = ParamKey<int64_t>;
using Float = ParamKey<float>;
using Double = ParamKey<double>;

// Every record, at creation.
inline constexpr Long EVENT_INFO_CREATED{"event_info_created"};
// A whole number of hours in 32 bits; BaseSchema casts the offset to fit.
inline constexpr Int EVENT_INFO_TIMEZONE_OFFSET{"event_info_timezone_offset"};
// Stored only if AnalyticsManager::AppSessionNumber returns exactly a 64-bit integer.
inline constexpr Long APP_SESSION_ID{"app_session_id"};
inline constexpr Text GAME_SESSION_ID{"game_session_id"};
// Company and product name joined by a dot: "A" and "B" give "A.B".
inline constexpr Text GAME_INFO_ID{"game_info_id"};
inline constexpr Text GAME_VENDOR_ID{"game_vendor_id"};
// Every record, at submission.
inline constexpr Text EVENT_INFO_TYPE{"event_info_type"};
// Read from the same clock as event_info_created, so the difference is the time a record was held:
// 1000 and 4500 mean 3500 ms.
inline constexpr Long EVENT_INFO_SUBMITTED{"event_info_submitted"};
// Added by OpenSchema alone, and only when an id is kept for the record's join key; ClosedSchema
// adds none.
inline constexpr Text EVENT_JOIN_ID{"event_join_id"};

// Install and device.
inline constexpr Text GAME_DEVICE_PLATFORM{"game_device_platform"};
inline constexpr Text GAME_DEVICE_VERSION{"game_device_version"};
inline constexpr Text GAME_DEVICE_MODEL{"game_device_model"};
inline constexpr Text GAME_DEVICE_OS{"game_device_os"};
// Takes a float only: 96.0f is stored, while 96.0 is a double and is ignored.
inline constexpr Float GAME_DEVICE_SCREEN_DPI{"game_device_screen_dpi"};
inline constexpr Int GAME_DEVICE_SCREEN_HEIGHT{"game_device_screen_height"};
inline constexpr Int GAME_DEVICE_SCREEN_WIDTH{"game_device_screen_width"};
// A 32-bit integer ends at 2147483647, so 2 GiB counted in bytes no longer fits; a larger unit is
// needed.
inline constexpr Int GAME_DEVICE_SYSTEM_MEMORY{"game_device_system_memory"};
inline constexpr Text GAME_DEVICE_PROCESSOR_TYPE{"game_device_processor_type"};
inline constexpr Text GAME_DEVICE_COUNTRY{"game_device_country"};
inline constexpr Text GAME_SEGMENT_ID{"game_segment_id"};
inline constexpr Float GAME_DEVICE_SCREEN_SIZE{"game_device_screen_size"};
inline constexpr Text GAME_DEVICE_TYPE{"game_device_type"};

// Actions, interactions, pop-ups.
inline constexpr Text APP_ACTION_CONTEXT{"app_action_context"};
inline constexpr Text APP_ACTION_TYPE{"app_action_type"};
// A bool or a 64-bit count is ignored here and must be converted to int32_t first.
inline constexpr Int APP_ACTION_VALUE{"app_action_value"};

// Currency, items, levels, adverts.
inline constexpr Text GAME_CURRENCY_TYPE{"game_currency_type"};
// Signed and 64-bit like the balance, so money leaving a balance can be given as a negative
// amount.
inline constexpr Long GAME_CURRENCY_ADJUSTMENT{"game_currency_adjustment"};
// Written exactly as the caller passes it; CurrencyTransactionSchema does not work it out from the
// adjustment.
inline constexpr Long GAME_CURRENCY_BALANCE{"game_currency_balance"};
inline constexpr Text GAME_CURRENCY_CONTEXT{"game_currency_context"};
inline constexpr Text GAME_ITEM_CONTEXT{"game_item_context"};
// GameItemSchema puts the item's id here, not a category.
inline constexpr Text GAME_ITEM_TYPE{"game_item_type"};
// Holds the quantity passed to GameItemSchema, which sets no range for it.
inline constexpr Int GAME_ITEM_VALUE{"game_item_value"};
inline constexpr Int GAME_LEVEL_VALUE{"game_level_value"};
inline constexpr Int GAME_STAGE_VALUE{"game_stage_value"};
// GameLevelProgressSchema writes "start", "complete" or "fail" here.
inline constexpr Text GAME_STAGE_CONTEXT{"game_stage_context"};
inline constexpr Int APP_AD_VALUE{"app_ad_value"};

// Defined, never sent by this game.
inline constexpr Double APP_AD_BID_USD{"app_ad_bid_usd"};
inline constexpr Text APP_AD_CONTEXT{"app_ad_context"};
inline constexpr Text APP_AD_COUNTRY{"app_ad_country"};
inline constexpr Text APP_AD_CURRENCY{"app_ad_currency"};
inline constexpr Text APP_AD_GROUP_ID{"app_ad_group_id"};
inline constexpr Text APP_AD_GROUP_NAME{"app_ad_group_name"};
// A priority must be passed as a 32-bit integer; an unsigned or 64-bit one is not stored.
inline constexpr Int APP_AD_GROUP_PRIORITY{"app_ad_group_priority"};
inline constexpr Text APP_AD_GROUP_TYPE{"app_ad_group_type"};
inline constexpr Text APP_AD_IMPRESSION_ID{"app_ad_impression_id"};
// Being text, a JSON document stored here becomes one escaped string, not nested members.
inline constexpr Text APP_AD_MOPUB_JSON{"app_ad_mopub_json"};
inline constexpr Text APP_AD_NETWORK_NAME{"app_ad_network_name"};
inline constexpr Text APP_AD_NETWORK_PLACEMENT_ID{"app_ad_network_placement_id"};
// Declared as text, so a numeric precision has to be formatted before it is stored.
inline constexpr Text APP_AD_PRECISION{"app_ad_precision"};
inline constexpr Text APP_AD_PROVIDER{"app_ad_provider"};
// Needs a double: a float amount is not widened but ignored.
inline constexpr Double APP_AD_PUBLISHER_REVENUE{"app_ad_publisher_revenue"};
inline constexpr Text APP_AD_TYPE{"app_ad_type"};
inline constexpr Text APP_AD_UNIT_FORMAT{"app_ad_unit_format"};
inline constexpr Text APP_AD_UNIT_ID{"app_ad_unit_id"};
inline constexpr Text APP_AD_UNIT_NAME{"app_ad_unit_name"};
inline constexpr Text APP_AD_VERSION{"app_ad_version"};
inline constexpr Text APP_INSTALL_ID{"app_install_id"};
inline constexpr Text GAME_ADVERTISER_ID{"game_advertiser_id"};
inline constexpr Text GAME_LEVEL_CONTEXT{"game_level_context"};
inline constexpr Text GAME_LEVEL_ID{"game_level_id"};
inline constexpr Text GAME_LEVEL_TYPE{"game_level_type"};
inline constexpr Text GAME_ML_NAME{"game_ml_name"};
inline constexpr Text GAME_ML_QUESTION{"game_ml_question"};
inline constexpr Text GAME_ML_TREATMENT_GROUP{"game_ml_treatment_group"};
inline constexpr Double GAME_ML_VALUE{"game_ml_value"};
inline constexpr Text GAME_PLAYER_ID{"game_player_id"};
// 64-bit, unlike the stage count below, so an int balance must be widened before it is stored.
inline constexpr Long GAME_STAGE_BALANCE{"game_stage_balance"};
inline constexpr Int GAME_STAGE_COUNT{"game_stage_count"};
inline constexpr Float GAME_STAGE_DISTANCE{"game_stage_distance"};
inline constexpr Float GAME_STAGE_DURATION{"game_stage_duration"};
inline constexpr Int GAME_STAGE_ENV_OBJECT_COUNT{"game_stage_env_object_count"};
inline constexpr Float GAME_STAGE_ENV_OBJECT_DAMAGE{"game_stage_env_object_damage"};
inline constexpr Float GAME_STAGE_ENV_OBJECT_HEALTH{"game_stage_env_object_health"};
inline constexpr Text GAME_STAGE_ENV_OBJECT_ID{"game_stage_env_object_id"};
inline constexpr Text GAME_STAGE_ENV_OBJECT_TYPE{"game_stage_env_object_type"};
inline constexpr Text GAME_STAGE_ID{"game_stage_id"};
inline constexpr Text GAME_STAGE_ITEM{"game_stage_item"};
inline constexpr Text GAME_STAGE_OUTCOME{"game_stage_outcome"};
inline constexpr Int GAME_STAGE_PLAYER_OBJECT_COUNT{"game_stage_player_object_count"};
inline constexpr Float GAME_STAGE_PLAYER_OBJECT_DAMAGE{"game_stage_player_object_damage"};
inline constexpr Float GAME_STAGE_PLAYER_OBJECT_HEALTH{"game_stage_player_object_health"};
inline constexpr Text GAME_STAGE_PLAYER_OBJECT_ID{"game_stage_player_object_id"};
inline constexpr Text GAME_STAGE_PLAYER_OBJECT_TYPE{"game_stage_player_object_type"};
inline constexpr Float GAME_STAGE_POSITION{"game_stage_position"};
inline constexpr Float GAME_STAGE_PROGRESSION{"game_stage_progression"};
inline constexpr Text GAME_STAGE_REWARD_ID{"game_stage_reward_id"};
inline constexpr Text GAME_STAGE_REWARD_TYPE{"game_stage_reward_type"};
// An integer, not a flag: a bool is dropped unless converted, for example true to 1.
inline constexpr Int GAME_STAGE_REWARD_USED{"game_stage_reward_used"};
// 64-bit, so the plain int score that SendProgressionEvent carries would need a cast to be stored
// under this key.
inline constexpr Long GAME_STAGE_SCORE{"game_stage_score"};
inline constexpr Text GAME_STAGE_TYPE{"game_stage_type"};

} // namespace ZBAnalytics::Analytics::Params
