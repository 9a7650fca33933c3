#pragma once
// The live leaderboard: every registered RankedPlayer, kept sorted best first. Score changes only mark
// it; once per frame, after every Update, one sort and one RankingChanged follow however many changes
// there were. The list is static but belongs to the current world: a new world starts with it empty.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplay {

class RankedPlayer;

class Ranking : public ZBCore::Utils::MonoSingleton<Ranking> {
public:
    static inline engine::Event<> RankingChanged;

    // Best first; participants destroyed without deregistering are left out.
    static std::vector<RankedPlayer*> RankedPlayers();
    static size_t Count();

    static void RegisterElement(RankedPlayer* rankedElement);
    static void DeregisterElement(RankedPlayer* rankedElement);
    static void Clear();
    static void ScoreChanged();
    static void SendRankingChangedEvent() { RankingChanged.Raise(); }

    // Negative when x ranks above y: more points first; then the local player; then the name that
    // sorts later (byte order) first; 0 for the same participant or the same standing and name. A strict
    // weak ordering, so sorting never depends on the order it started in.
    static int Compare(const RankedPlayer& x, const RankedPlayer& y);
    // The re-sort and event when anything changed since the last one (LateUpdate runs it).
    static void ApplyPendingSort();

    void LateUpdate() override;

private:
    static std::vector<engine::Ref<RankedPlayer>>& List();
    static inline bool s_scoreChanged = false;
};

} // namespace ZBGameplay
