#pragma once
// Drives the real camera (engine::Camera on the same object) from the virtual cameras. Once a
// frame, after LateUpdate, it makes the highest-priority virtual camera live, blends from the
// previous one as the blend settings say, and writes the result into this object's Transform and
// the Camera's field of view. The first camera it ever sees is a cut.
//
// A blend starts on the frame the live camera changes (weight 0 that frame) and keeps tracking the
// outgoing camera while it stays enabled. A change in the middle of a blend starts a new blend from
// the pose shown at that moment. Blends count game time; m_ignoreTimeScale counts real time instead
// (a time scale of 0 then does not hold a blend).

#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraPose.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"

namespace engine {

class CameraBrain : public Component {
public:
    // Incoming camera (null when none is left), outgoing camera (null on the first one).
    using ActivatedEvent = Event<VirtualCamera*, VirtualCamera*>;

    static void Reflect(auto& t) {
        t.Field("m_defaultBlend", &CameraBrain::m_defaultBlend)
            .Field("m_customBlends", &CameraBrain::m_customBlends)
            .Field("m_ignoreTimeScale", &CameraBrain::m_ignoreTimeScale);
    }

    CameraBlendDefinition m_defaultBlend;
    std::vector<CustomBlend> m_customBlends;
    bool m_ignoreTimeScale = false;

    CameraBrain() = default;
    // Subscriptions stay with the original; the copy starts with no live camera.
    CameraBrain(const CameraBrain& other);

    VirtualCamera* ActiveVirtualCamera() const { return m_live.Get(); }
    bool IsBlending() const { return m_blending; }
    // The blend in progress (or the last one).
    const CameraBlendDefinition& activeBlend() const { return m_activeBlend; }
    // The pose written last frame.
    const CameraPose& Output() const { return m_output; }
    // Raised when the live camera changes, after the brain has switched.
    ActivatedEvent& CameraActivated() { return m_cameraActivated.event; }

    // Blend for a change between cameras of these names: an exact custom entry first, then one
    // from any camera to `to`, then one from `from` to any camera, then the default.
    CameraBlendDefinition BlendFor(const std::string& from, const std::string& to) const;

    // Picks, blends and writes; CameraSystem calls this once per frame after the cameras' updates.
    void Tick(float deltaTime, float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;
    // Every active and enabled brain, in the order they were enabled.
    static std::vector<CameraBrain*> Enabled();

private:
    // Holds the event so the component stays copyable; a copy gets an empty slot.
    struct EventSlot {
        ActivatedEvent event;
        EventSlot() = default;
        EventSlot(const EventSlot&) {}
        EventSlot& operator=(const EventSlot&) { return *this; }
    };

    void SwitchTo(VirtualCamera* incoming);
    void Write(const CameraPose& pose);

    Ref<VirtualCamera> m_live;
    Ref<VirtualCamera> m_blendFrom; // null: blend from the frozen m_blendFromPose
    CameraPose m_blendFromPose;
    CameraBlendDefinition m_activeBlend;
    float m_blendElapsed = 0.0f;
    bool m_blending = false;
    bool m_hasOutput = false;
    bool m_hadLive = false; // a live camera was chosen once (the first one is a cut)
    CameraPose m_output;
    EventSlot m_cameraActivated;
};

} // namespace engine
