#pragma once
// The score of the current run, the best score ever and the best of this process, per placement (a
// named score table, such as a mode). The best score is saved under "best_score" + the placement; the
// default placement's name is spelt "Detaulf", as stored files have it. Session bests live in memory.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplay {

class ScoreManager : public ZBCore::Utils::MonoSingleton<ScoreManager> {
public:
    static constexpr const char* DEFAULT = "Detaulf";

    // The new score (AddScore, SetScore).
    static inline engine::Event<int> ScoreChanged;
    // After a change of placement.
    static inline engine::Event<> PlacementChanged;

    static void Reflect(auto&) {}

    void Init() override;
    void ChangePlacement(const std::string& newPlacement);
    void AddScore(int addScore);
    void SetScore(int newScore);
    // End of a run: keeps the bests, then the score starts over at 0 (without ScoreChanged).
    void UpdateScores();
    // No placement or the current one: the best in memory; another: the saved best of that placement.
    int GetBestScore(std::string_view placement = {}) const;

    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    int BestSessionScore() const { return m_bestSessionScore; }
    const std::string& Placement() const { return m_scorePlacement; }

private:
    void Load();

    int m_score = 0;
    int m_bestScore = 0;
    int m_bestSessionScore = 0;
    std::string m_scorePlacement = DEFAULT;
    std::map<std::string, int, std::less<>> m_sessionScoreSave;
};

} // namespace ZBGameplay
