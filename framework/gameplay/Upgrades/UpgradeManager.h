#pragma once
// The named, levelled upgrades of a game, bought with the bank's money, and the offline earnings that
// one of them may pay. A game registers its upgrades (levels load from the save store), then calls
// Configure. Queries take the upgrade's name; a `level` below 0 means its current level.
//
// Offline earnings: when the game goes to the background or quits, the time is stamped (a 64-bit Unix
// time in seconds) on the core's high-priority pause and quit events, which come before the save store
// writes, so the stamp reaches disk with that save; on return, and at Configure, an absence of more
// than 60 s opens the offline-earnings pop-up with the earnings of up to 7,200 s. The stamp is left alone while that
// pop-up is open, so earnings the player has not collected yet are offered again after a restart. The clock is
// replaceable (SetClock).
//
// Misuse never throws: an unknown name is logged and the query answers 0, false or an empty text; a
// second registration of a name is logged and ignored. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplay {

class UpgradeData;

class UpgradeManager : public ZBCore::Utils::MonoSingleton<UpgradeManager> {
public:
    static constexpr int MIN_TIME_AWAY = 60;
    static constexpr int MAX_TIME_AWAY = 7200;
    static constexpr int MAX_CHANCE_FREE_UPGRADE = 100;

    // The upgrade's name, after every level-up.
    static inline engine::Event<const std::string&> UpgradeUpgraded;
    // At the end of Configure.
    static inline engine::Event<> Configured;

    // Unix time in seconds. Empty: the system clock.
    using Clock = std::function<int64_t()>;
    static void SetClock(Clock clock);
    static int64_t Now();

    static void Reflect(auto&) {}

    UpgradeManager() = default;
    // A copy starts with nothing registered.
    UpgradeManager(const UpgradeManager& other) : MonoSingleton(other) {}

    // Listens to the core's pause and quit events.
    void Init() override;

    // `upgradeData` is borrowed and must outlive the manager (records live for the whole run).
    void Register(const std::string& name, const UpgradeData* upgradeData, int defaultLevel);
    // Registers the upgrade whose value is the money earned per minute away.
    void RegisterOfflineEarnings(const std::string& name, const UpgradeData* upgradeData, int defaultLevel);
    void Configure(bool useLocalisedStrings);

    bool IsRegistered(std::string_view name) const { return m_upgradeIndex.contains(name); }
    int GetLevel(std::string_view name) const;
    int64_t GetCost(std::string_view name, int level = -1) const;
    // Capped at an internal cap.
    float GetValue(std::string_view name, int level = -1) const;
    std::string GetCostFormatted(std::string_view name, int level, const std::string& format) const;
    // Uncapped.
    std::string GetValueFormatted(std::string_view name, int level = -1) const;
    std::string GetName(std::string_view name) const;
    int GetOrder(std::string_view name) const;
    bool IsAtLevelCap(std::string_view name) const;
    int GetAttemptsWhilstAvailableBeforeUpgradeHint(std::string_view name) const;
    bool GetForceUpdateOnHint(std::string_view name) const;
    int GetFreeUpgradeAfterUpgradingChance(std::string_view name) const;
    bool GetFreeUpgradeAfterUpgrading(std::string_view name) const;
    int GetGamesPlayedThisBootForVideoReward(std::string_view name) const;
    const UpgradeData* GetUpgradeData(std::string_view name) const;

    void SetUpgradeHintActive(std::string_view name, bool active);
    bool AreAllHintsActive() const;

    // Raises the level by one and saves it; charges nothing (the caller has).
    void Upgrade(const std::string& upgradeName, bool videoReward);
    const std::string& GetLastUpgradeType() const { return m_lastUpgradeType; }
    // Forgets the last upgrade when it is `type`.
    void LastUpgradePurchasedForVideo(std::string_view type);

    // Stamps the current time as the moment the player left (or collected).
    void ResetOfflineTime();
    // Opens the offline-earnings pop-up when the player has been away long enough (see above).
    void CheckOfflineEarnings();
    bool Localised() const { return m_useLocalisedStrings; }
    bool HasOfflineEarnings() const { return m_hasOfflineEarnings; }
    const std::string& GetOfflineEarningsKey() const { return m_offlineEarningsKey; }
    int UpgradeCount() const { return m_nUpgrades; }

    void OnDestroy() override;

    // The core's high-priority pause (true: going to the background) and quit events.
    void HandlePause(bool paused);
    void HandleQuit();

private:
    // The registration index, or -1 with the error logged.
    int IndexOf(std::string_view name, const char* operation) const;
    int LevelOrCurrent(int index, int level) const;
    // The saved stamp; nullopt when there is none.
    std::optional<int64_t> SavedStamp() const;
    // Stamps the time on going away, unless uncollected earnings are on screen.
    void StampOnLeaving();

    std::map<std::string, int, std::less<>> m_upgradeIndex;
    std::vector<int> m_upgradeLevel;
    std::vector<const UpgradeData*> m_upgradeData;
    bool m_useLocalisedStrings = false;
    int m_nUpgrades = 0;
    std::vector<bool> m_hintsActive;
    std::string m_offlineEarningsKey;
    bool m_initialised = false;
    float m_minTimeAway = 0.0f;
    float m_maxTimeAway = 0.0f;
    bool m_hasOfflineEarnings = false;
    std::string m_lastUpgradeType;
    bool m_listening = false;
};

} // namespace ZBGameplay
