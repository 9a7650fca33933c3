/*
 * Moves a controller along a recorded ghost. A recording arrives through SetGhostData, either
 * directly or from the load StartPlayBack requests, and each FixedUpdate then has Step advance the
 * clock, raise events and pass on an interpolated pose. Playback needs a recording and a
 * registered controller that reports it is moving; otherwise Step returns and the clock stands
 * still.
 */
#include "ghosts/GhostPlayer.h"

#include "engine/log/Check.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "ghosts/GhostEvents.h"
#include "ghosts/GhostManager.h"

namespace ZBGameplay {

// Null is accepted and clears the controller; an object that is not a component fails the check
// and leaves the current one registered.
void GhostPlayer::RegisterAiController(IGhostPlayerInterface* ai) {
    auto* component = dynamic_cast<engine::Component*>(ai);
    ENGINE_FAIL_COND(ai != nullptr && component == nullptr);
    m_aiController = component;
}

IGhostPlayerInterface* GhostPlayer::Controller() const {
    return dynamic_cast<IGhostPlayerInterface*>(m_aiController.Get());
}

void GhostPlayer::StartPlayBack() {
    GhostManager* manager = GhostManager::Instance();
    ENGINE_FAIL_COND(manager == nullptr);
    // The load may finish on a later frame, after this player is gone, so the callback holds a Ref
    // and checks it instead of capturing this.
    const engine::Ref<GhostPlayer> self(this);
    manager->LoadRandomGhostData([self](GhostManager::GhostDataPtr data) {
        if (GhostPlayer* player = self.Get()) {
            player->SetGhostData(std::move(data));
        }
    });
}

void GhostPlayer::SetGhostData(std::shared_ptr<const GhostData> data) {
    m_ghostData = std::move(data);
}

void GhostPlayer::SetSpeedModifier(float /*a*/) {
    m_topSpeedModifier = 1.0f;
}

void GhostPlayer::ResetPlayback() {
    m_time = 0.0f;
    m_lastFrame = 0;
    m_initialPos = transform().position();
}

void GhostPlayer::Awake() {
    GhostEvents::RestartedGame.Subscribe(this, &GhostPlayer::RestartedGame);
    m_subscribed = true;
}

void GhostPlayer::OnDestroy() {
    if (m_subscribed) {
        GhostEvents::RestartedGame.Unsubscribe(this, &GhostPlayer::RestartedGame);
        m_subscribed = false;
    }
}

void GhostPlayer::Start() {
    ResetPlayback();
}

void GhostPlayer::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime());
}

void GhostPlayer::Step(float deltaTime) {
    IGhostPlayerInterface* ai = Controller();
    if (m_ghostData == nullptr || ai == nullptr || !ai->IsMoving()) {
        return;
    }
    m_rubberBandSpeedControl = m_topSpeedModifier;
    m_time += deltaTime * m_rubberBandSpeedControl;
    // Held here: an event handler may hand this player another recording.
    const std::shared_ptr<const GhostData> data = m_ghostData;
    const std::vector<GhostFrame>& frames = data->m_frames;
    const float f = m_time * data->m_frameRate;
    // Converted to signed before subtracting, so an empty recording gives -1 instead of wrapping.
    // Four frames give 3 intervals, and f must stay below 3 for frame a + 1 to exist.
    const int32_t lastInterval = static_cast<int32_t>(frames.size()) - 1;
    // Compared as floats first: a damaged rate could make f too large for an int.
    if (!(f < static_cast<float>(lastInterval)) || lastInterval <= 0) {
        m_ghostData.reset(); // before Finish, which may load the next one
        ai->Finish();
        return;
    }
    const int32_t a = static_cast<int32_t>(f);
    if (a > m_lastFrame) {
        // Unsigned, so the walk ends even on a mask with the top bit set.
        uint32_t mask = static_cast<uint32_t>(frames[static_cast<size_t>(a) + 1].frameEvent);
        // Set before the handlers run, so one that calls ResetPlayback does not have its 0
        // overwritten.
        m_lastFrame = a;
        for (int32_t n = 0; mask != 0; ++n, mask >>= 1) {
            if ((mask & 1u) != 0) {
                ai->TriggerEvent(n);
            }
        }
    }
    const GhostFrame& from = frames[static_cast<size_t>(a)];
    const GhostFrame& to = frames[static_cast<size_t>(a) + 1];
    // At 1.25 s and 10 frames per second f is 12.5: halfway between frames 12 and 13.
    const float t = f - static_cast<float>(a);
    glm::vec3 position = glm::mix(from.position, to.position, t);
    const glm::quat rotation = engine::Lerp(from.rotation, to.rotation, t);
    // With m_lerpTime at 3, 0.75 s gives a quarter of the ghost's position. At 0 the test fails,
    // so nothing is divided by zero. Rotation is not blended.
    if (m_time < m_lerpTime) {
        position = glm::mix(m_initialPos, position, m_time / m_lerpTime);
    }
    ai->SetRecordData(position, rotation);
}

} // namespace ZBGameplay
