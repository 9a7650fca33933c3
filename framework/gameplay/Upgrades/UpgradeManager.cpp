/*
 * Keeps the level of each registered upgrade, answers queries about it by name, and offers
 * earnings for time spent away. Registration fills a name map and three parallel vectors; a query
 * turns the name into an index and asks the UpgradeData stored there. Registration comes first,
 * then Configure, which makes the first check of the time away and raises Configured. From then on
 * a pause or quit stamps the time, and a resume compares the stamp with the clock and may open the
 * pop-up.
 */
#include "framework/gameplay/Upgrades/UpgradeManager.h"

#include <chrono>
#include <limits>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Numbers/Saturating.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "framework/gameplay/Upgrades/UpgradeAnalytics.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"

namespace ZBGameplay {

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::SubKey;

namespace {

UpgradeManager::Clock& ClockSlot() {
    // A function-local static is built on first use, so SetClock also works during the static
    // initialisation of other files.
    static UpgradeManager::Clock s_clock;
    return s_clock;
}

} // namespace

void UpgradeManager::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

int64_t UpgradeManager::Now() {
    if (ClockSlot()) {
        return ClockSlot()();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void UpgradeManager::Init() {
    ZBCore::CoreEvents::HighPriorityPause.Subscribe(this, &UpgradeManager::HandlePause);
    ZBCore::CoreEvents::HighPriorityQuit.Subscribe(this, &UpgradeManager::HandleQuit);
    m_listening = true;
}

void UpgradeManager::OnDestroy() {
    // Only a manager whose Init has run has subscriptions to remove; clearing the flag makes a
    // second call do nothing.
    if (m_listening) {
        ZBCore::CoreEvents::HighPriorityPause.Unsubscribe(this, &UpgradeManager::HandlePause);
        ZBCore::CoreEvents::HighPriorityQuit.Unsubscribe(this, &UpgradeManager::HandleQuit);
        m_listening = false;
    }
}

int UpgradeManager::IndexOf(std::string_view name, const char* operation) const {
    const auto found = m_upgradeIndex.find(name);
    if (found == m_upgradeIndex.end()) {
        engine::Log::Error(fmt::format("UpgradeManager.{}: no upgrade named '{}' is registered", operation, name));
        return -1;
    }
    return found->second;
}

int UpgradeManager::LevelOrCurrent(int index, int level) const {
    // The index must come from a successful IndexOf, as -1 is not caught here.
    return level < 0 ? m_upgradeLevel[static_cast<size_t>(index)] : level;
}

void UpgradeManager::Register(const std::string& name, const UpgradeData* upgradeData, int defaultLevel) {
    if (m_upgradeIndex.contains(name)) {
        engine::Log::Error(fmt::format("UpgradeManager.Register: '{}' is already registered", name));
        return;
    }
    // Refusing null here lets the queries use the stored pointer without testing it.
    if (upgradeData == nullptr) {
        engine::Log::Error(fmt::format("UpgradeManager.Register: '{}' has no upgrade data", name));
        return;
    }
    // m_nUpgrades equals the size of the three vectors before the pushes, so it is the new entry's
    // index. Each vector must grow by exactly one here, or later names would read another
    // upgrade's entry.
    m_upgradeIndex.emplace(name, m_nUpgrades);
    m_upgradeLevel.push_back(
        Zorbel::GetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, defaultLevel, SubKey{name}));
    m_upgradeData.push_back(upgradeData);
    m_hintsActive.push_back(false);
    ++m_nUpgrades;
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, const UpgradeData* upgradeData,
                                             int defaultLevel) {
    // This must come before Configure, which skips its check of the time away while
    // m_hasOfflineEarnings is false. A later call with another name replaces the key.
    m_offlineEarningsKey = name;
    m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    m_hasOfflineEarnings = true;
    Register(name, upgradeData, defaultLevel);
}

void UpgradeManager::Configure(bool useLocalisedStrings) {
    m_useLocalisedStrings = useLocalisedStrings;
    // Until this is set, pauses and quits leave the saved stamp alone, so it still marks the
    // previous departure when the check below reads it.
    m_initialised = true;
    if (m_hasOfflineEarnings) {
        CheckOfflineEarnings();
    }
    Configured.Raise();
}

int UpgradeManager::GetLevel(std::string_view name) const {
    const int i = IndexOf(name, "GetLevel");
    return i < 0 ? 0 : m_upgradeLevel[static_cast<size_t>(i)];
}

int64_t UpgradeManager::GetCost(std::string_view name, int level) const {
    const int i = IndexOf(name, "GetCost");
    return i < 0 ? 0 : m_upgradeData[static_cast<size_t>(i)]->GetCost(LevelOrCurrent(i, level));
}

float UpgradeManager::GetValue(std::string_view name, int level) const {
    const int i = IndexOf(name, "GetValue");
    return i < 0 ? 0.0f : m_upgradeData[static_cast<size_t>(i)]->GetValue(LevelOrCurrent(i, level), true);
}

std::string UpgradeManager::GetCostFormatted(std::string_view name, int level, const std::string& format) const {
    const int i = IndexOf(name, "GetCostFormatted");
    return i < 0 ? std::string()
                 : m_upgradeData[static_cast<size_t>(i)]->GetCostFormatted(LevelOrCurrent(i, level), format);
}

std::string UpgradeManager::GetValueFormatted(std::string_view name, int level) const {
    const int i = IndexOf(name, "GetValueFormatted");
    return i < 0 ? std::string() : m_upgradeData[static_cast<size_t>(i)]->GetValueFormatted(LevelOrCurrent(i, level));
}

std::string UpgradeManager::GetName(std::string_view name) const {
    const UpgradeData* data = GetUpgradeData(name);
    // This is the record's own name, which may differ from the one it was registered under. For an
    // unknown name the log gives GetUpgradeData as the operation, as it does for the other getters
    // that go through it.
    return data == nullptr ? std::string() : data->GetName();
}

int UpgradeManager::GetOrder(std::string_view name) const {
    const UpgradeData* data = GetUpgradeData(name);
    // -1 is also the default order of a record, so an unknown name reads as one that leaves its
    // button where it was laid out.
    return data == nullptr ? -1 : data->GetOrder();
}

bool UpgradeManager::IsAtLevelCap(std::string_view name) const {
    const int i = IndexOf(name, "IsAtLevelCap");
    return i >= 0 && m_upgradeData[static_cast<size_t>(i)]->IsAtLevelCap(m_upgradeLevel[static_cast<size_t>(i)]);
}

int UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(std::string_view name) const {
    const UpgradeData* data = GetUpgradeData(name);
    return data == nullptr ? -1 : data->GetAttemptsWhilstAvailableBeforeUpgradeHint();
}

bool UpgradeManager::GetForceUpdateOnHint(std::string_view name) const {
    const UpgradeData* data = GetUpgradeData(name);
    return data != nullptr && data->GetForceUpgradeOnHint();
}

int UpgradeManager::GetFreeUpgradeAfterUpgradingChance(std::string_view name) const {
    const UpgradeData* data = GetUpgradeData(name);
    return data == nullptr ? 0 : data->GetFreeUpgradeAfterUpgradingChance();
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(std::string_view name) const {
    const UpgradeData* data = GetUpgradeData(name);
    return data != nullptr && data->GetFreeUpgradeAfterUpgrading();
}

int UpgradeManager::GetGamesPlayedThisBootForVideoReward(std::string_view name) const {
    const UpgradeData* data = GetUpgradeData(name);
    return data == nullptr ? 0 : data->GetGamesPlayedThisBootBeforeAdsOffered();
}

const UpgradeData* UpgradeManager::GetUpgradeData(std::string_view name) const {
    const int i = IndexOf(name, "GetUpgradeData");
    return i < 0 ? nullptr : m_upgradeData[static_cast<size_t>(i)];
}

void UpgradeManager::SetUpgradeHintActive(std::string_view name, bool active) {
    const int i = IndexOf(name, "SetUpgradeHintActive");
    if (i >= 0) {
        m_hintsActive[static_cast<size_t>(i)] = active;
    }
}

// With nothing registered this is true; registering another upgrade makes it false until that
// upgrade's hint is set.
bool UpgradeManager::AreAllHintsActive() const {
    for (bool active : m_hintsActive) {
        if (!active) {
            return false;
        }
    }
    return true;
}

void UpgradeManager::Upgrade(const std::string& upgradeName, bool videoReward) {
    const int i = IndexOf(upgradeName, "Upgrade");
    if (i < 0) {
        return;
    }
    const size_t index = static_cast<size_t>(i);
    // The price is read before the level rises, because analytics reports what this purchase cost:
    // going from level 3 to 4 sends GetCost(3) together with level 4.
    const int64_t cost = m_upgradeData[index]->GetCost(m_upgradeLevel[index]);
    const int level = Saturating::Add(m_upgradeLevel[index], 1);
    // The new level is stored and saved before the event is raised, so listeners that call
    // GetLevel or GetCost already see it. The level cap is not consulted here.
    m_upgradeLevel[index] = level;
    Zorbel::SetInt(BucketGameplaySubmodule::UPGRADE_MANAGER_UPGRADE, level, SubKey{upgradeName});
    engine::Log::Message(fmt::format("Upgrade {} to level {}", upgradeName, level));
    UpgradeUpgraded.Raise(upgradeName);

    UpgradeAnalytics::AddUpgradeProgression(upgradeName, videoReward, level);
    if (videoReward) {
        UpgradeAnalytics::AddUpgradeVideoAccepted(upgradeName);
    }
    UpgradeAnalytics::SendUpgradePressed(upgradeName, cost, level, videoReward);
    // This is set after the event, so a listener of UpgradeUpgraded still reads the previous
    // upgrade from GetLastUpgradeType.
    m_lastUpgradeType = upgradeName;
}

void UpgradeManager::LastUpgradePurchasedForVideo(std::string_view type) {
    if (m_lastUpgradeType == type) {
        m_lastUpgradeType.clear();
    }
}

void UpgradeManager::ResetOfflineTime() {
    Zorbel::SetLong(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, Now());
}

std::optional<int64_t> UpgradeManager::SavedStamp() const {
    // The smallest value stands for "nothing saved", so a stored 0 still counts as a real stamp.
    constexpr int64_t NONE = std::numeric_limits<int64_t>::min();
    const int64_t stamp = Zorbel::GetLong(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, NONE);
    if (stamp != NONE) {
        return stamp;
    }
    // Stores written before the stamp took 64 bits kept it as a 32-bit number.
    constexpr int32_t NONE32 = std::numeric_limits<int32_t>::min();
    const int32_t legacy = Zorbel::GetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, NONE32);
    if (legacy != NONE32) {
        return legacy;
    }
    return std::nullopt;
}

void UpgradeManager::CheckOfflineEarnings() {
    if (!m_hasOfflineEarnings) {
        return; // nothing earns while the player is away
    }
    const int64_t now = Now();
    // No stamp yet (a first run) counts as no time away.
    const int64_t away = now - SavedStamp().value_or(now);
    // The limit itself does not pay: 60 s returns here, 61 s goes on. A clock that was set back
    // makes `away` negative and ends here as well. The second test keeps a resume from opening
    // another pop-up over one still waiting.
    if (static_cast<double>(away) <= m_minTimeAway || OfflineEarningsPopUp::IsShowing()) {
        return;
    }
    // The limit is applied before narrowing to int, so a very long absence cannot overflow: 10,000
    // s becomes 7,200, while 300 s stays 300.
    const int time =
        static_cast<double>(away) > m_maxTimeAway ? static_cast<int>(m_maxTimeAway) : static_cast<int>(away);
    // No level is passed, so this is the value at the current level, held at an internal cap.
    const float earningsPerMinute = GetValue(m_offlineEarningsKey);
    OfflineEarningsPopUp* popUp =
        ZBCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME);
    if (popUp == nullptr) {
        // The stamp stays, so the earnings wait for the next check.
        return;
    }
    engine::Log::Message(
        fmt::format("Offline earnings: away {} s, paid for {} s at {} a minute", away, time, earningsPerMinute));
    popUp->Configure(time, earningsPerMinute);
}

void UpgradeManager::StampOnLeaving() {
    // A stamp written before Configure, or over an open pop-up, would replace the departure time
    // that the unpaid absence is measured from, and those earnings would shrink or vanish.
    if (!m_hasOfflineEarnings || !m_initialised || OfflineEarningsPopUp::IsShowing()) {
        return;
    }
    ResetOfflineTime();
}

void UpgradeManager::HandlePause(bool paused) {
    if (paused) {
        StampOnLeaving();
    } else if (m_hasOfflineEarnings && m_initialised) {
        // A resume before Configure needs no check, since Configure makes it itself.
        CheckOfflineEarnings();
    }
}

void UpgradeManager::HandleQuit() {
    StampOnLeaving();
}

} // namespace ZBGameplay
