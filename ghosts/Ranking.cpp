/*
 * Keeps the shared list of participants and puts it in order on demand. Registering and score
 * changes set a flag; LateUpdate then drops dead references, sorts and raises the event. The
 * functions that touch the list get it through List(), which also notices a change of world.
 */
#include "ghosts/Ranking.h"

#include <algorithm>

#include "engine/core/World.h"
#include "ghosts/RankedPlayer.h"

namespace ZBGameplay {
namespace {

uint64_t s_rankingWorld = 0;

} // namespace

std::vector<engine::Ref<RankedPlayer>>& Ranking::List() {
    static std::vector<engine::Ref<RankedPlayer>> s_ranking;
    const engine::World* world = engine::World::Current();
    const uint64_t id = world != nullptr ? world->id() : 0;
    // Having no world counts as id 0, so leaving a world empties the list too.
    if (id != s_rankingWorld) {
        s_rankingWorld = id;
        s_ranking.clear();
        s_scoreChanged = false;
    }
    return s_ranking;
}

std::vector<RankedPlayer*> Ranking::RankedPlayers() {
    std::vector<RankedPlayer*> players;
    const auto& list = List();
    players.reserve(list.size());
    for (const auto& ref : list) {
        if (RankedPlayer* p = ref.Get()) {
            players.push_back(p);
        }
    }
    return players;
}

// Counts references, so it can exceed RankedPlayers().size() while a destroyed participant is
// still listed.
size_t Ranking::Count() {
    return List().size();
}

void Ranking::RegisterElement(RankedPlayer* rankedElement) {
    if (rankedElement == nullptr) {
        return;
    }
    auto& list = List();
    const bool listed =
        std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == rankedElement; });
    if (!listed) {
        list.emplace_back(rankedElement);
    }
    ScoreChanged();
}

// Removal keeps the others in order, so it asks for no sort and raises no event.
void Ranking::DeregisterElement(RankedPlayer* rankedElement) {
    auto& list = List();
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == rankedElement || !ref; }),
        list.end());
}

void Ranking::Clear() {
    List().clear();
}

void Ranking::ScoreChanged() {
    List(); // a new world first drops the old one's flag
    s_scoreChanged = true;
    // The sort runs in the singleton's LateUpdate, so there must be one.
    Instance();
}

int Ranking::Compare(const RankedPlayer& x, const RankedPlayer& y) {
    if (&x == &y) {
        return 0;
    }
    if (x.Points() != y.Points()) {
        return x.Points() > y.Points() ? -1 : 1;
    }
    if (x.IsLocalPlayer() != y.IsLocalPlayer()) {
        return x.IsLocalPlayer() ? -1 : 1;
    }
    const int byName = x.Name().compare(y.Name());
    // Reversed on purpose of the order: "Zoe" compares greater than "Adam", gives -1 and ranks
    // first.
    return byName > 0 ? -1 : (byName < 0 ? 1 : 0);
}

void Ranking::ApplyPendingSort() {
    auto& list = List();
    if (!s_scoreChanged) {
        return;
    }
    // The comparison dereferences both sides, so dead references have to go before the sort.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& ref) { return !ref; }), list.end());
    std::stable_sort(list.begin(), list.end(),
                     [](const engine::Ref<RankedPlayer>& a, const engine::Ref<RankedPlayer>& b) {
                         return Compare(*a.Get(), *b.Get()) < 0;
                     });
    // Cleared before the event, so a listener that changes a score gets another sort later.
    s_scoreChanged = false;
    SendRankingChangedEvent();
}

void Ranking::LateUpdate() {
    ApplyPendingSort();
}

} // namespace ZBGameplay
