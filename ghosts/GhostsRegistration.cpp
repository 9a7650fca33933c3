#include "ghosts/GhostsRegistration.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ghosts/AINameLists.h"
#include "ghosts/GhostManager.h"
#include "ghosts/GhostPlayer.h"
#include "ghosts/RankedPlayer.h"
#include "ghosts/Ranking.h"
#include "ghosts/RankingCell.h"
#include "ghosts/RankingWidget.h"
#include "ghosts/RealTimeRankingWidget.h"

namespace ZBGameplay {

void RegisterGhostsTypes() {
    engine::RegisterComponent<GhostManager>("ZBGameplay::GhostManager");
    engine::RegisterComponent<GhostPlayer>("ZBGameplay::GhostPlayer");
    engine::RegisterComponent<RankedPlayer>("ZBGameplay::RankedPlayer");
    engine::RegisterComponent<Ranking>("ZBGameplay::Ranking");
    engine::RegisterComponent<RankingCell>("ZBGameplay::RankingCell");
    engine::RegisterComponent<RankingWidget>("ZBGameplay::RankingWidget");
    engine::RegisterComponent<RealTimeRankingWidget>("ZBGameplay::RealTimeRankingWidget");
    engine::RegisterRecord<AINameLists>("ZBGameplay::AINameLists");
}

} // namespace ZBGameplay
