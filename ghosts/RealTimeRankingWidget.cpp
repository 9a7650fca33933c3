/*
 * Maps ranking places onto a fixed array of rows: row i shows the participant at index i, and rows
 * past the end of the ranking are hidden. Refresh redoes all rows from the current list, so it can
 * run at any time and does not depend on what was shown before.
 */
#include "ghosts/RealTimeRankingWidget.h"

#include "ghosts/RankedPlayer.h"
#include "ghosts/Ranking.h"
#include "ghosts/RankingCell.h"

namespace ZBGameplay {

void RealTimeRankingWidget::Awake() {
    Ranking::RankingChanged.Subscribe(this, &RealTimeRankingWidget::Refresh);
    m_subscribed = true;
    // The event reports later changes only, so the rows are filled once here.
    Refresh();
}

void RealTimeRankingWidget::OnDestroy() {
    if (m_subscribed) {
        Ranking::RankingChanged.Unsubscribe(this, &RealTimeRankingWidget::Refresh);
        m_subscribed = false;
    }
}

void RealTimeRankingWidget::Refresh() {
    const std::vector<RankedPlayer*> players = Ranking::RankedPlayers();
    bool localShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        RankingCell* cell = m_elements[i].Get();
        if (cell == nullptr) {
            continue;
        }
        const bool shown = i < players.size();
        cell->gameObject().SetActive(shown);
        if (shown) {
            cell->Init(*players[i], static_cast<int32_t>(i));
            localShown = localShown || players[i]->IsLocalPlayer();
        }
    }
    RankingCell* extra = m_extraElement.Get();
    if (extra == nullptr) {
        return;
    }
    if (localShown) {
        extra->gameObject().SetActive(false);
        return;
    }
    extra->gameObject().SetActive(true);
    // The search starts below the fixed rows: with 5 rows, a local player at index 7 is passed on
    // as position 7.
    for (size_t i = m_elements.size(); i < players.size(); ++i) {
        // The last one wins when several are marked local.
        if (players[i]->IsLocalPlayer()) {
            extra->Init(*players[i], static_cast<int32_t>(i));
        }
    }
}

} // namespace ZBGameplay
