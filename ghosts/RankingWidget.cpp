/*
 * Copies the row template under the layout for each participant, in the order Ranking holds when
 * Start runs; a sort still pending is not applied first.
 */
#include "ghosts/RankingWidget.h"

#include "engine/core/World.h"
#include "engine/log/Check.h"
#include "ghosts/RankedPlayer.h"
#include "ghosts/Ranking.h"
#include "ghosts/RankingCell.h"

namespace ZBGameplay {

void RankingWidget::Start() {
    RankingCell* model = m_cellModel.Get();
    engine::GameObject* layout = m_layout.Get();
    ENGINE_FAIL_COND(model == nullptr || layout == nullptr);
    int32_t position = 0;
    for (RankedPlayer* player : Ranking::RankedPlayers()) {
        engine::GameObject* row = engine::World::Current()->Instantiate(model->gameObject(), &layout->transform());
        // Shows the copy even when the template itself is kept inactive.
        row->SetActive(true);
        if (auto* cell = row->GetComponent<RankingCell>()) {
            cell->Init(*player, position);
        }
        ++position;
    }
}

} // namespace ZBGameplay
