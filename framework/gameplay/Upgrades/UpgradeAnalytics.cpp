#include "framework/gameplay/Upgrades/UpgradeAnalytics.h"

#include <cctype>

#include "framework/core/Umbrella.h"

namespace ZBGameplay {

// The analytics access takes plain events with one text parameter today; the typed records and the
// events with several parameters arrive with the analytics records. Until then each function sends
// what the access takes and leaves the rest of its values unsent.

std::string UpgradeAnalytics::UpgradeId(std::string_view upgradeName) {
    std::string id(upgradeName);
    for (char& c : id) {
        c = c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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

void UpgradeAnalytics::SendUpgradePressed(std::string_view upgradeName, int64_t, int32_t, bool) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->SendEvent("upgrade_pressed", "upgrade_id", UpgradeId(upgradeName));
    }
}

void UpgradeAnalytics::AddUpgradeProgression(std::string_view, bool, int32_t) {
    // Typed record: needs the access's AddEvent.
}

void UpgradeAnalytics::AddUpgradeVideoAccepted(std::string_view) {
    // Typed record: needs the access's AddEvent.
}

void UpgradeAnalytics::SendOfflineEarningsCollected(VideoEarningsButtons::ButtonTypePressed buttonType, int32_t) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->SendEvent("offline_earnings_collected", "choice", Choice(buttonType));
    }
}

void UpgradeAnalytics::AddOfflineEarningsInteraction(VideoEarningsButtons::ButtonTypePressed, int32_t) {
    // Typed record: needs the access's AddEvent.
}

void UpgradeAnalytics::CountRewardAdOffered() {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Umbrella::Instance().Analytics()) {
        analytics->IncreaseRewardAdOfferedCount();
    }
}

} // namespace ZBGameplay
