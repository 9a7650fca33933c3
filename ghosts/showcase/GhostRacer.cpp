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
    // On the line first: the playback blends in from where the object stands when it resets.
    if (!m_lap->m_frames.empty()) {
        transform().SetPosition(m_lap->m_frames.front().position);
        transform().SetRotation(m_lap->m_frames.front().rotation);
    }
    player->RegisterAiController(this);
    player->SetGhostData(m_lap);
    player->ResetPlayback();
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

    }
}

void GhostRacer::SetRecordData(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}
