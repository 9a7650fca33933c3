/*
 * Fills the score labels from the ScoreManager and, on a game-over screen, also decides which
 * record tags and objects are visible. Start subscribes and does the first Refresh; OnEnable and
 * placement changes run it again. Refresh either hands over to RefreshGameOver or writes the plain
 * figures, and all label text goes through Write, which skips a label that does not resolve.
 */
#include "framework/gameplay/Widgets/ScoreWidget.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Experience/ScoreManager.h"

namespace ZBGameplay {

ScoreWidget::ScoreWidget(const ScoreWidget& other)
    : engine::Component(other), m_where(other.m_where), m_tallyScore(other.m_tallyScore),
      m_tallyBests(other.m_tallyBests), m_score(other.m_score), m_bestScore(other.m_bestScore),
      m_sessionBestScore(other.m_sessionBestScore), m_suffix(other.m_suffix),
      m_useUpdatedRecords(other.m_useUpdatedRecords), m_bestTag(other.m_bestTag), m_dailyBestTag(other.m_dailyBestTag),
      m_toDisableOnBest(other.m_toDisableOnBest), m_toDisableOnSessionBest(other.m_toDisableOnSessionBest) {}

void ScoreWidget::Start() {
    if (m_where == TYPE::GAME) {
        ScoreManager::ScoreChanged.Subscribe(this, &ScoreWidget::HandleScoreChanged);
        m_subscribedScore = true;
    }
    ScoreManager::PlacementChanged.Subscribe(this, &ScoreWidget::Refresh);
    m_subscribedPlacement = true;
    Refresh();
    m_started = true;
}

void ScoreWidget::OnEnable() {
    // False until Start has done its own Refresh, so the first showing is not processed twice; on
    // a game-over widget each pass also calls UpdateScores.
    if (m_started) {
        Refresh();
    }
}

void ScoreWidget::OnDestroy() {
    // Each subscription has its own flag because only a GAME widget listens to ScoreChanged.
    if (m_subscribedScore) {
        ScoreManager::ScoreChanged.Unsubscribe(this, &ScoreWidget::HandleScoreChanged);
        m_subscribedScore = false;
    }
    if (m_subscribedPlacement) {
        ScoreManager::PlacementChanged.Unsubscribe(this, &ScoreWidget::Refresh);
        m_subscribedPlacement = false;
    }
}

void ScoreWidget::HandleScoreChanged(int score) {
    SetScore(score);
}

void ScoreWidget::Write(const engine::Ref<engine::Text>& label, int value) const {
    if (engine::Text* text = label.Get()) {
        text->SetText(fmt::format("{}{}", value, m_suffix));
    }
}

void ScoreWidget::SetScore(int score) {
    Write(m_score, score);
}

void ScoreWidget::SetBestScore(int score) {
    Write(m_bestScore, score);
}

void ScoreWidget::SetSessionScore(int score) {
    Write(m_sessionBestScore, score);
}

void ScoreWidget::Refresh() {
    ScoreManager* scores = ScoreManager::Instance();
    if (scores == nullptr) {
        return;
    }
    if (m_where == TYPE::GAMEOVER) {
        RefreshGameOver();
        return;
    }
    SetScore(0);
    SetBestScore(scores->BestScore());
    SetSessionScore(scores->BestSessionScore());
}

// Relies on Refresh having checked that the manager exists.
void ScoreWidget::RefreshGameOver() {
    ScoreManager* scores = ScoreManager::Instance();
    // All three figures are read before UpdateScores runs, so the comparisons and the labels work
    // from the same numbers.
    const int score = scores->Score();
    const int best = scores->BestScore();
    const int sessionBest = scores->BestSessionScore();
    // Strictly greater: a score of 100 against a best of 100 is no new best.
    const bool newBest = best < score;
    if (engine::GameObject* tag = m_bestTag.Get()) {
        tag->SetActive(newBest);
        // The sound sits inside the tag check, so a widget without m_bestTag stays silent on a
        // record.
        if (newBest) {
            if (ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio()) {
                if (const ZBAudio::AudioSoundList* sounds = audio->AudioSoundList()) {
                    ZBCore::Zorbel::PlaySFX(sounds->NewRecord, 0, true, false, {}, 2, 1.0f);
                }
            }
        }
    }
    if (engine::GameObject* tag = m_dailyBestTag.Get()) {
        // The all-time best takes precedence over the session tag. Score 120 with best 100 and
        // session best 80 shows only m_bestTag; score 90 with the same bests shows only
        // m_dailyBestTag.
        tag->SetActive(!newBest && sessionBest < score);
    }
    for (const auto& object : m_toDisableOnBest) {
        if (engine::GameObject* o = object.Get()) {
            o->SetActive(!newBest);
        }
    }
    for (const auto& object : m_toDisableOnSessionBest) {
        if (engine::GameObject* o = object.Get()) {
            o->SetActive(sessionBest >= score);
        }
    }
    if (m_useUpdatedRecords) {
        scores->UpdateScores();
    }
    SetScore(score);
    SetBestScore(best);
    SetSessionScore(sessionBest);
    if (!m_useUpdatedRecords) {
        scores->UpdateScores();
    }
}

} // namespace ZBGameplay
