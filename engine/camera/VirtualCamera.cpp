/*
 * Computes the pose of each virtual camera and ranks the enabled ones. Enabling a camera registers
 * it and gives it a fresh stamp from a rising counter, which settles ties in priority. UpdateState
 * follows the target, aims from the new position and adds noise last, leaving the result in
 * m_state for the brains to read.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraNoise.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

std::vector<Ref<VirtualCamera>>& Registry() {
    static std::vector<Ref<VirtualCamera>> s_cameras;
    return s_cameras;
}

uint64_t NextStamp() {
    static uint64_t s_next = 0;
    return ++s_next;
}

// Share of the remaining gap closed in one frame so that about 1 % is left after `damping` seconds.
float DampFraction(float deltaTime, float damping) {
    if (!(damping > 0.0f)) {
        return 1.0f;
    }
    if (!(deltaTime > 0.0f)) {
        return 0.0f;
    }
    constexpr float LN_100 = 4.60517019f;
    // The exponential makes damping independent of frame rate. With a damping of 1 s, two steps of
    // 0.5 s each leave 10 % of the gap, so 1 % remains, the same as one step of 1 s.
    return 1.0f - std::exp(-LN_100 * deltaTime / damping);
}

} // namespace

void VirtualCamera::SetPriority(int32_t priority) {
    m_priority = priority;
    // Stamps even when the value is unchanged, so setting the same priority again moves the camera
    // ahead of its equals.
    Stamp();
}

void VirtualCamera::Stamp() {
    m_activationStamp = NextStamp();
    // Remembered so that NoticePriorityChanges can detect a direct write to m_priority.
    m_stampedPriority = m_priority;
}

void VirtualCamera::OnEnable() {
    m_hasState = false;
    Stamp();
    Registry().emplace_back(this);
}

void VirtualCamera::OnDisable() {
    auto& cameras = Registry();
    std::erase_if(cameras, [this](const Ref<VirtualCamera>& c) { return c.Get() == this || c.Get() == nullptr; });
}

std::vector<VirtualCamera*> VirtualCamera::Enabled() {
    std::vector<VirtualCamera*> result;
    for (const auto& ref : Registry()) {
        VirtualCamera* camera = ref.Get();
        if (camera != nullptr && camera->isActiveAndEnabled()) {
            result.push_back(camera);
        }
    }
    return result;
}

void VirtualCamera::NoticePriorityChanges() {
    for (VirtualCamera* camera : Enabled()) {
        if (camera->m_priority != camera->m_stampedPriority) {
            camera->Stamp();
        }
    }
}

VirtualCamera* VirtualCamera::HighestPriority() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Enabled()) {
        // For priorities 10, 20 and 20 with stamps 3, 1 and 5, the third camera wins.
        if (best == nullptr || camera->m_priority > best->m_priority ||
            (camera->m_priority == best->m_priority && camera->m_activationStamp > best->m_activationStamp)) {
            best = camera;
        }
    }
    return best;
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& own = transform();
    glm::vec3 position = own.position();
    glm::quat rotation = own.rotation();

    if (GameObject* follow = m_follow.Get()) {
        const Transform& target = follow->transform();
        // In TargetLocal the offset turns with the target: after a half turn about y, (0, 5, -10)
        // becomes (0, 5, 10).
        const glm::vec3 offset =
            m_followSpace == FollowSpace::TargetLocal ? target.rotation() * m_followOffset : m_followOffset;
        const glm::vec3 desired = target.position() + offset;
        const float k = m_hasState ? DampFraction(deltaTime, m_followDamping) : 1.0f;
        // A factor of 1 takes the target point itself, since adding the difference back could miss
        // it by rounding.
        position = k == 1.0f ? desired : position + (desired - position) * k;
        // Damping starts from the Transform's position next frame, so progress has to be stored
        // here.
        own.SetPosition(position);
    }
    if (GameObject* lookAt = m_lookAt.Get()) {
        const glm::vec3 toTarget = lookAt->transform().position() - position;
        // When the target is practically at the camera there is no direction to aim along, and the
        // current rotation is kept.
        if (glm::dot(toTarget, toTarget) > 1e-12f) {
            const glm::quat desired = LookRotation(toTarget, glm::vec3(0.0f, 1.0f, 0.0f));
            const float k = m_hasState ? DampFraction(deltaTime, m_lookAtDamping) : 1.0f;
            rotation = k == 1.0f ? desired : Slerp(rotation, desired, k);
            own.SetRotation(rotation);
        }
    }

    // Applied after the Transform writes; otherwise each frame's shake would become the next
    // frame's starting pose.
    if (CameraNoise* noise = GetComponent<CameraNoise>(); noise != nullptr && noise->isActiveAndEnabled()) {
        noise->Advance(deltaTime);
        if (!noise->IsSilent()) {
            // The offset is turned by the rotation before its own wobble is added, so the order of
            // these two lines matters.
            position += rotation * noise->PositionOffset();
            rotation = glm::normalize(rotation * Euler(noise->RotationOffset()));
        }
    }
    m_state.position = position;
    m_state.rotation = rotation;
    m_state.fieldOfView = m_fieldOfView;
    m_hasState = true;
}

} // namespace engine
