#pragma once
// A camera shot: a pose that the CameraBrain shows when this camera has the highest priority among
// the active, enabled ones (ties go to the one enabled or re-prioritised last).
//
// Pose each frame (computed by CameraSystem in FramePhase::PostLateUpdate, after LateUpdate):
// - position: the object's own position, or with m_follow the follow target's position plus
//   m_followOffset (in world axes, or in the target's axes with FollowSpace::TargetLocal);
// - rotation: the object's own rotation, or with m_lookAt turned so that +z points at the target
//   (world up kept);
// - then the noise of a CameraNoise on the same object, which is not written back.
// Follow and look-at write the result back into this object's Transform, so clearing a target
// leaves the shot where it was. Damping runs on game time.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/CameraPose.h"
#include "engine/content/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

enum class FollowSpace : int32_t { World = 0, TargetLocal = 1 };

class VirtualCamera : public Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_priority", &VirtualCamera::m_priority)
            .Field("m_follow", &VirtualCamera::m_follow)
            .Field("m_lookAt", &VirtualCamera::m_lookAt)
            .Field("m_followOffset", &VirtualCamera::m_followOffset)
            .Field("m_followSpace", &VirtualCamera::m_followSpace)
            .Field("m_followDamping", &VirtualCamera::m_followDamping)
            .Field("m_lookAtDamping", &VirtualCamera::m_lookAtDamping)
            .Field("m_fieldOfView", &VirtualCamera::m_fieldOfView);
    }

    // Written directly or through SetPriority; a change counts as "prioritised now" for ties.
    int32_t m_priority = 10;
    Ref<GameObject> m_follow; // null: the camera stays where its transform is
    Ref<GameObject> m_lookAt; // null: the camera keeps its transform's rotation
    glm::vec3 m_followOffset{0.0f, 5.0f, -10.0f};
    FollowSpace m_followSpace = FollowSpace::World;
    // Seconds to close about 99 % of the gap to the follow point or look direction; 0 is rigid.
    float m_followDamping = 0.0f;
    float m_lookAtDamping = 0.0f;
    float m_fieldOfView = 60.0f; // vertical, degrees

    int32_t priority() const { return m_priority; }
    void SetPriority(int32_t priority);
    // The pose of the last update, noise included.
    const CameraPose& State() const { return m_state; }
    // Order of the last enable or priority change; higher is more recent.
    uint64_t activationStamp() const { return m_activationStamp; }

    // Recomputes the pose; CameraSystem calls this once per frame for every enabled camera.
    void UpdateState(float deltaTime);

    // The live choice: highest priority among enabled cameras, the most recently stamped on a tie.
    static VirtualCamera* HighestPriority();
    // Every active and enabled camera, in the order they were enabled.
    static std::vector<VirtualCamera*> Enabled();
    // Stamps cameras whose m_priority was written directly since the last call.
    static void NoticePriorityChanges();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Stamp();

    CameraPose m_state;
    bool m_hasState = false; // false until the first update after enabling: no damping from a stale pose
    uint64_t m_activationStamp = 0;
    int32_t m_stampedPriority = 0;
};

template <> struct EnumNames<FollowSpace> {
    static std::vector<std::pair<const char*, FollowSpace>> Get() {
        return {{"World", FollowSpace::World}, {"TargetLocal", FollowSpace::TargetLocal}};
    }
};

} // namespace engine
