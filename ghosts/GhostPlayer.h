#pragma once
// Replays a ghost onto a controller: every physics step it works out the recording's pose at the
// playback time and hands it to the registered IGhostPlayerInterface, with the recorded events in
// ascending order, and calls Finish at the end. For the first m_lerpTime seconds the pose is blended
// from where the object stood when playback (re)started. Resets when it first becomes active and on
// a game restart (keeping the loaded recording).

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ghosts/GhostData.h"
#include "ghosts/IGhostPlayerInterface.h"

namespace ZBGameplay {

class GhostPlayer : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_lerpTime", &GhostPlayer::m_lerpTime); }

    // The controller must be a component (kept by weak reference); anything else is refused.
    void RegisterAiController(IGhostPlayerInterface* ai);
    // Asks the ghost manager for the next shuffled ghost of the prepared level and plays it on arrival.
    void StartPlayBack();
    // Plays `data` from now on (what StartPlayBack's load ends in; also for a ghost loaded elsewhere).
    void SetGhostData(std::shared_ptr<const GhostData> data);
    // Playback always runs at the recorded speed: the factor stays 1.
    void SetSpeedModifier(float a);
    // Back to the start: clock 0, events from the beginning, blend from the current position.
    void ResetPlayback();

    const std::shared_ptr<const GhostData>& ghostData() const { return m_ghostData; }
    float playbackTime() const { return m_time; }
    bool isPlaying() const { return m_ghostData != nullptr; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    float m_lerpTime = 3.0f;

private:
    void RestartedGame() { ResetPlayback(); }
    IGhostPlayerInterface* Controller() const;
    void Step(float deltaTime);

    engine::Ref<engine::Component> m_aiController;
    std::shared_ptr<const GhostData> m_ghostData;
    glm::vec3 m_initialPos{0.0f};
    float m_time = 0.0f;
    int32_t m_lastFrame = 0;
    float m_topSpeedModifier = 1.0f;
    float m_rubberBandSpeedControl = 1.0f;
    bool m_subscribed = false;
};

} // namespace ZBGameplay
