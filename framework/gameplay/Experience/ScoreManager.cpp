/*
 * Keeps a running score and two bests for one placement at a time. Load fills the bests from the
 * save store and the session map; scoring touches the running score only, and UpdateScores
 * compares it with the bests at the end of a run.
 */
#include "framework/gameplay/Experience/ScoreManager.h"

#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Numbers/Saturating.h"

namespace ZBGameplay {

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::SubKey;

void ScoreManager::Init() {
    Load();
}

void ScoreManager::Load() {
    m_score = 0;
    // Uses find, since operator[] would add an entry for a placement that has no session best yet.
    const auto session = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = session != m_sessionScoreSave.end() ? session->second : 0;
    m_bestScore = Zorbel::GetInt(BucketGameplaySubmodule::SCORE_MANAGER_BEST_SCORE, 0, SubKey{m_scorePlacement});
}

void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) {
        return;
    }
    m_scorePlacement = newPlacement;
    // Load also zeroes the running score without raising ScoreChanged, so UpdateScores has to run
    // before the switch if that score should count.
    Load();
    PlacementChanged.Raise();
}

void ScoreManager::AddScore(int addScore) {
    m_score = Saturating::Add(m_score, addScore);
    ScoreChanged.Raise(m_score);
}

void ScoreManager::SetScore(int newScore) {
    if (newScore == m_score) {
        return;
    }
    m_score = newScore;
    ScoreChanged.Raise(m_score);
}

void ScoreManager::UpdateScores() {
    // Strictly greater: equalling the best writes nothing to the store.
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        Zorbel::SetInt(BucketGameplaySubmodule::SCORE_MANAGER_BEST_SCORE, m_bestScore, SubKey{m_scorePlacement});
    }
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_score;
    }
    m_score = 0;
}

int ScoreManager::GetBestScore(std::string_view placement) const {
    if (placement.empty() || placement == m_scorePlacement) {
        return m_bestScore;
    }
    return Zorbel::GetInt(BucketGameplaySubmodule::SCORE_MANAGER_BEST_SCORE, 0, SubKey{placement});
}

} // namespace ZBGameplay
