#include "ghosts/showcase/GhostRacer.h"

#include "engine/core/GameObject.h"
#include "ghosts/GhostPlayer.h"
#include "ghosts/showcase/GhostRaceCar.h"

void GhostRacer::Race(std::shared_ptr<const ZBGameplay::GhostData> lap) {
    m_lap = std::move(lap);
    auto* player = GetComponent<ZBGameplay::GhostPlayer>();
    if (player == nullptr || m_lap == nullptr) {
        return;
    }
    player->RegisterAiController(this);
    player->SetGhostData(m_lap);
    player->ResetPlayback();
    if (!m_lap->m_frames.empty()) {
        transform().SetPosition(m_lap->m_frames.front().position);
        transform().SetRotation(m_lap->m_frames.front().rotation);
    }
}

void GhostRacer::TriggerEvent(int32_t recordedEvent) {
    if (recordedEvent == GhostRaceCar::EVENT_BUMP) {
        Bumped.Raise(transform().position());
    }
}

void GhostRacer::Finish() {
    // One recorded lap ends where the next begins: race it again from here.
    ++m_lapsDone;
    if (auto* player = GetComponent<ZBGameplay::GhostPlayer>(); player != nullptr && m_lap != nullptr) {
        player->SetGhostData(m_lap);
        player->ResetPlayback();
        player->m_lerpTime = 0.0f; // already on the line: no blend-in after the first lap
    }
}

void GhostRacer::SetRecordData(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}
