#pragma once
// The ghost race scene's director. On start it loads the level's recorded laps, keeps the fastest few
// and puts a named ghost on the line for each; a countdown is written by the text writer; then the
// player's car races them while the live ranking orders everyone by progress. Every finished lap is
// saved as a ghost of the level, for the next run to race. Bumps and overtakes pop pooled effects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ghosts/GhostData.h"

namespace engine {
class Text;
}
namespace ZBGameplay {
class Pool;
class TextWriter;
} // namespace ZBGameplay
class GhostRaceCar;
class GhostRacer;

class GhostRaceShowcase : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_level", &GhostRaceShowcase::m_level)
            .Field("m_maxGhosts", &GhostRaceShowcase::m_maxGhosts)
            .Field("m_latinNamesOnly", &GhostRaceShowcase::m_latinNamesOnly)
            .Field("m_car", &GhostRaceShowcase::m_car)
            .Field("m_countdown", &GhostRaceShowcase::m_countdown)
            .Field("m_countdownBadge", &GhostRaceShowcase::m_countdownBadge)
            .Field("m_ghostTemplate", &GhostRaceShowcase::m_ghostTemplate)
            .Field("m_ghostsRoot", &GhostRaceShowcase::m_ghostsRoot)
            .Field("m_effectTemplate", &GhostRaceShowcase::m_effectTemplate)
            .Field("m_effectsRoot", &GhostRaceShowcase::m_effectsRoot)
            .Field("m_lapText", &GhostRaceShowcase::m_lapText)
            .Field("m_timeText", &GhostRaceShowcase::m_timeText)
            .Field("m_bestText", &GhostRaceShowcase::m_bestText)
            .Field("m_hintText", &GhostRaceShowcase::m_hintText);
    }

    // The fastest `count` laps of `laps` (fewest seconds first); laps without two frames are left out.
    static std::vector<std::shared_ptr<const ZBGameplay::GhostData>>
    FastestLaps(std::vector<std::shared_ptr<const ZBGameplay::GhostData>> laps, size_t count);
    // "0:12.34".
    static std::string FormatLapTime(float seconds);

    bool racing() const { return m_racing; }
    size_t ghostCount() const { return m_ghosts.size(); }

    ~GhostRaceShowcase() override;
    GhostRaceShowcase();
    GhostRaceShowcase(const GhostRaceShowcase& other);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int32_t m_level = 1;
    int32_t m_maxGhosts = 3;
    bool m_latinNamesOnly = false; // true: names from the Latin-only list
    engine::Ref<GhostRaceCar> m_car;
    engine::Ref<ZBGameplay::TextWriter> m_countdown;
    engine::Ref<engine::GameObject> m_countdownBadge;
    engine::Ref<engine::GameObject> m_ghostTemplate;
    engine::Ref<engine::GameObject> m_ghostsRoot;
    engine::Ref<engine::GameObject> m_effectTemplate;
    engine::Ref<engine::GameObject> m_effectsRoot;
    engine::Ref<engine::Text> m_lapText;
    engine::Ref<engine::Text> m_timeText;
    engine::Ref<engine::Text> m_bestText;
    engine::Ref<engine::Text> m_hintText;

private:
    engine::Routine RaceIntro();
    void SpawnGhosts();
    void OnLap(int32_t lap);
    void Pop(glm::vec3 where, float size);
    void OnRankingChanged();

    std::vector<engine::Ref<GhostRacer>> m_ghosts;
    std::unique_ptr<ZBGameplay::Pool> m_effects;
    bool m_racing = false;
    float m_lapStart = 0.0f;
    std::optional<float> m_best;
    int32_t m_carPosition = -1;
    std::string m_order; // names in ranking order, as last logged
    bool m_subscribed = false;
};
