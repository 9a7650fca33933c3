/*
 * Holds one participant's score and tells Ranking when it joins, leaves or changes points.
 */
#include "ghosts/RankedPlayer.h"

#include "ghosts/Ranking.h"

namespace ZBGameplay {

void RankedPlayer::Init(std::string name, bool isLocalPlayer) {
    m_name = std::move(name);
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int32_t points) {
    m_points += points;
    Ranking::ScoreChanged();
}

// Asks for a sort even when the new value equals the old one.
void RankedPlayer::SetPoints(int32_t points) {
    m_points = points;
    Ranking::ScoreChanged();
}

void RankedPlayer::Awake() {
    Ranking::RegisterElement(this);
}

void RankedPlayer::OnDestroy() {
    Ranking::DeregisterElement(this);
}

} // namespace ZBGameplay
