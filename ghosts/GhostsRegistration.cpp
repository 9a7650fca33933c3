/*
 * Registers the ghost layer's component types and its one record type with the engine, each under
 * a fixed text name. The work is a single function of independent calls that the program has to
 * run itself, since nothing here registers on its own.
 */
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
#include "ghosts/showcase/GhostRaceCar.h"
#include "ghosts/showcase/GhostRaceShowcase.h"
#include "ghosts/showcase/GhostRacer.h"
#include "ghosts/showcase/TrackProgress.h"
#include "engine/ui/RectTransform.h"
#include "framework/gameplay/Components/TextWriter.h"
#include "framework/gameplay/Spline/Spline.h"

namespace ZBGameplay {

// The names are separate strings, so renaming a C++ class does not change the name it is
// registered under.
void RegisterGhostsTypes() {
    engine::RegisterComponent<GhostManager>("ZBGameplay::GhostManager");
    engine::RegisterComponent<GhostPlayer>("ZBGameplay::GhostPlayer");
    engine::RegisterComponent<RankedPlayer>("ZBGameplay::RankedPlayer");
    engine::RegisterComponent<Ranking>("ZBGameplay::Ranking");
    engine::RegisterComponent<RankingCell>("ZBGameplay::RankingCell");
    engine::RegisterComponent<RankingWidget>("ZBGameplay::RankingWidget");
    engine::RegisterComponent<RealTimeRankingWidget>("ZBGameplay::RealTimeRankingWidget");
    // Goes through RegisterRecord, unlike its neighbours, which are registered as components.
    engine::RegisterRecord<AINameLists>("ZBGameplay::AINameLists");
    // The ghost race showcase scene's own pieces.
    engine::RegisterComponent<GhostRaceShowcase>("GhostRaceShowcase");
    // The showcase types are registered without the ZBGameplay prefix.
    engine::RegisterComponent<GhostRaceCar>("GhostRaceCar");
    engine::RegisterComponent<GhostRacer>("GhostRacer");
    engine::RegisterComponent<TrackProgress>("TrackProgress");
}

} // namespace ZBGameplay
