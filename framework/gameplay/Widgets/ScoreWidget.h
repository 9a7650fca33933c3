#pragma once
// Score, best score and session best of the ScoreManager on a start, game or game-over screen. A GAME
// widget follows the score as it changes; every widget refreshes when the placement changes and when it
// is shown again. A GAMEOVER widget marks a new best (tag and the NewRecord sound) or a best of the
// session, shows the run's figures as they were, and ends the run (ScoreManager::UpdateScores) before or
// after writing them (m_useUpdatedRecords).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace ZBGameplay {

class ScoreWidget : public engine::Component {
public:
    enum class TYPE : int32_t { START = 0, GAME = 1, GAMEOVER = 2 };

    static void Reflect(auto& t) {
        t.Field("m_where", &ScoreWidget::m_where)
            .Field("m_tallyScore", &ScoreWidget::m_tallyScore)
            .Field("m_tallyBests", &ScoreWidget::m_tallyBests)
            .Field("m_score", &ScoreWidget::m_score)
            .Field("m_bestScore", &ScoreWidget::m_bestScore)
            .Field("m_sessionBestScore", &ScoreWidget::m_sessionBestScore)
            .Field("m_suffix", &ScoreWidget::m_suffix)
            .Field("m_useUpdatedRecords", &ScoreWidget::m_useUpdatedRecords)
            .Field("m_bestTag", &ScoreWidget::m_bestTag)
            .Field("m_dailyBestTag", &ScoreWidget::m_dailyBestTag)
            .Field("m_toDisableOnBest", &ScoreWidget::m_toDisableOnBest)
            .Field("m_toDisableOnSessionBest", &ScoreWidget::m_toDisableOnSessionBest);
    }

    ScoreWidget() = default;
    // A copy keeps the authored set-up, unstarted and unsubscribed.
    ScoreWidget(const ScoreWidget& other);

    void SetScore(int score);
    void SetBestScore(int score);
    void SetSessionScore(int score);
    void Refresh();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Authored.
    TYPE m_where = TYPE::GAME;
    bool m_tallyScore = true; // kept for games that tally; not used here
    bool m_tallyBests = true;
    engine::Ref<engine::Text> m_score; // each label optional
    engine::Ref<engine::Text> m_bestScore;
    engine::Ref<engine::Text> m_sessionBestScore;
    std::string m_suffix;
    bool m_useUpdatedRecords = false;
    engine::Ref<engine::GameObject> m_bestTag;      // optional
    engine::Ref<engine::GameObject> m_dailyBestTag; // optional
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnBest;
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnSessionBest;

private:
    void HandleScoreChanged(int score);
    void RefreshGameOver();
    void Write(const engine::Ref<engine::Text>& label, int value) const;

    bool m_started = false;
    bool m_subscribedScore = false;
    bool m_subscribedPlacement = false;
};

} // namespace ZBGameplay
