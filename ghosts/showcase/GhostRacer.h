#pragma once
// A rival of the ghost race: a translucent car that retraces a recorded lap through its GhostPlayer,
// again and again, and shows the bumps the recording holds.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/RuntimeEvent.h"
#include "ghosts/GhostData.h"
#include "ghosts/IGhostPlayerInterface.h"

class GhostRacer : public engine::Component, public ZBGameplay::IGhostPlayerInterface {
public:
    engine::RuntimeEvent<glm::vec3 /*where*/> Bumped;

    // Starts racing `lap` from the start line when the race begins.
    void Race(std::shared_ptr<const ZBGameplay::GhostData> lap);
    void SetMoving(bool moving) { m_moving = moving; }
    int32_t lapsDone() const { return m_lapsDone; }

    void TriggerEvent(int32_t recordedEvent) override;
    bool IsMoving() override { return m_moving; }
    void Finish() override;
    void SetRecordData(const glm::vec3& position, const glm::quat& rotation) override;

private:
    std::shared_ptr<const ZBGameplay::GhostData> m_lap;
    bool m_moving = false;
    int32_t m_lapsDone = 0;
};
