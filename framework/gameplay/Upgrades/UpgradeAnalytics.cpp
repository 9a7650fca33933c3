/*
 * Turns shop and offline-earnings actions into analytics calls. Each reporting function asks the
 * hub for the analytics access anew and does nothing when there is none, so callers need no check
 * of their own and the report is not kept for later. SendEvent takes a named event with a
 * parameter list, while AddEvent takes a typed record. One action may be reported both ways
 * through two separate calls, as the offline earnings pop-up does.
 */
#include "framework/gameplay/Upgrades/UpgradeAnalytics.h"

#include <cctype>
#include <vector>

#include "framework/analytics/Param.h"
#include "framework/analytics/Schemas/PlayerInteractionSchema.h"
#include "framework/analytics/Schemas/ProgressionSchema.h"
#include "framework/core/Umbrella.h"

namespace ZBGameplay {

using ZBAnalytics::Analytics::InteractionAction;
using ZBAnalytics::Analytics::Param;
using ZBAnalytics::Analytics::PlayerInteractionSchema;
using ZBAnalytics::Analytics::ProgressionSchema;

namespace {

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// COLLECT shares the default with any unknown value, so a record always gets an action; Choice
// returns an empty string for an unknown value instead.
InteractionAction ActionOf(VideoEarningsButtons::ButtonTypePressed buttonType) {
    switch (buttonType) {
    case VideoEarningsButtons::ButtonTypePressed::DOUBLE:
        return InteractionAction::DOUBLE;
    case VideoEarningsButtons::ButtonTypePressed::TRIPLE:
        return InteractionAction::TRIPLE;
    default:
        return InteractionAction::COLLECT;
    }
}

} // namespace

// Only dots are replaced after lower-casing; spaces and other punctuation pass through unchanged.
std::string UpgradeAnalytics::UpgradeId(std::string_view upgradeName) {
    std::string id = LowerCase(upgradeName);
    for (char& c : id) {
        c = c == '.' ? '_' : c;
    }
    return id;
}

const char* UpgradeAnalytics::Choice(VideoEarningsButtons::ButtonTypePressed buttonType) {
    switch (buttonType) {
    case VideoEarningsButtons::ButtonTypePressed::COLLECT:
        return "collect";
    case VideoEarningsButtons::ButtonTypePressed::DOUBLE:
        return "double";
    case VideoEarningsButtons::ButtonTypePressed::TRIPLE:
        return "triple";
    }
    return "";
}

void UpgradeAnalytics::SendUpgradePressed(std::string_view upgradeName, int64_t cost, int32_t level, bool rewardUsed) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->SendEvent("upgrade_pressed", std::vector<Param>{{"upgrade_id", UpgradeId(upgradeName)},
                                                                   {"upgrade_cost", cost},
                                                                   {"upgrade_level", level},
                                                                   {"reward_used", rewardUsed}});
    }
}

void UpgradeAnalytics::AddUpgradeProgression(std::string_view upgradeName, bool videoReward, int32_t level) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        // Uses LowerCase and not UpgradeId, so dots stay: "Speed.Boost" is "speed.boost" in this
        // record but "speed_boost" in the upgrade_pressed event. Anything that matches the two has
        // to allow for that.
        ProgressionSchema record(LowerCase(upgradeName));
        record.SetDescription(videoReward ? "reward" : "free");
        record.SetValue(level);
        analytics->AddEvent(record);
    }
}

void UpgradeAnalytics::AddUpgradeVideoAccepted(std::string_view upgradeName) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->AddEvent(PlayerInteractionSchema(LowerCase(upgradeName), InteractionAction::ACCEPT, 0));
    }
}

void UpgradeAnalytics::SendOfflineEarningsCollected(VideoEarningsButtons::ButtonTypePressed buttonType,
                                                    int32_t amount) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        // The choice is sent as text here and as an InteractionAction in the next function, so a
        // new button type needs a case in both Choice and ActionOf.
        analytics->SendEvent("offline_earnings_collected",
                             std::vector<Param>{{"amount", amount}, {"choice", Choice(buttonType)}});
    }
}

void UpgradeAnalytics::AddOfflineEarningsInteraction(VideoEarningsButtons::ButtonTypePressed buttonType,
                                                     int32_t amount) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->AddEvent(PlayerInteractionSchema("reward_offline_earnings", ActionOf(buttonType), amount));
    }
}

void UpgradeAnalytics::CountRewardAdOffered() {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->IncreaseRewardAdOfferedCount();
    }
}

} // namespace ZBGameplay
