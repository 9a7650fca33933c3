/*
 * Decides which virtual camera's pose reaches this object's Transform and Camera, and eases
 * between poses when that choice changes. Tick asks VirtualCamera for the best camera, calls
 * SwitchTo when it differs from the live one, mixes the two poses by the active blend's weight and
 * passes the result to Write. The pose that Write keeps is also the start of a blend begun while
 * another is running. Tick reads poses through State(), so the virtual cameras must be updated
 * before it runs.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

std::vector<Ref<CameraBrain>>& Registry() {
    static std::vector<Ref<CameraBrain>> s_brains;
    return s_brains;
}

} // namespace

// Only the authored settings are copied; the run-time members take their in-class defaults, so the
// copy's first camera is a cut. A new authored field has to be added to this list too.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Component(other), m_defaultBlend(other.m_defaultBlend), m_customBlends(other.m_customBlends),
      m_ignoreTimeScale(other.m_ignoreTimeScale) {}

void CameraBrain::OnEnable() {
    Registry().emplace_back(this);
}

void CameraBrain::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<CameraBrain>& b) { return b.Get() == this || b.Get() == nullptr; });
}

std::vector<CameraBrain*> CameraBrain::Enabled() {
    std::vector<CameraBrain*> result;
    for (const auto& ref : Registry()) {
        CameraBrain* brain = ref.Get();
        if (brain != nullptr && brain->isActiveAndEnabled()) {
            result.push_back(brain);
        }
    }
    return result;
}

CameraBlendDefinition CameraBrain::BlendFor(const std::string& from, const std::string& to) const {
    const CustomBlend* anyToThis = nullptr;
    const CustomBlend* thisToAny = nullptr;
    const CustomBlend* anyToAny = nullptr;
    for (const CustomBlend& blend : m_customBlends) {
        const bool fromAny = blend.m_from == ANY_CAMERA;
        const bool toAny = blend.m_to == ANY_CAMERA;
        const bool fromMatch = !fromAny && blend.m_from == from;
        const bool toMatch = !toAny && blend.m_to == to;
        // An exact pair returns at once, even when a wildcard entry stands earlier in the list.
        // With any-to-B listed before A-to-B, a change from A to B still gets the second entry.
        if (fromMatch && toMatch) {
            return blend.m_blend;
        }
        // The null checks keep the first entry of each wildcard kind; later duplicates are
        // ignored.
        if (fromAny && toMatch && anyToThis == nullptr) {
            anyToThis = &blend;
        } else if (fromMatch && toAny && thisToAny == nullptr) {
            thisToAny = &blend;
        } else if (fromAny && toAny && anyToAny == nullptr) {
            anyToAny = &blend;
        }
    }
    for (const CustomBlend* blend : {anyToThis, thisToAny, anyToAny}) {
        if (blend != nullptr) {
            return blend->m_blend;
        }
    }
    return m_defaultBlend;
}

void CameraBrain::SwitchTo(VirtualCamera* incoming) {
    VirtualCamera* outgoing = m_live.Get();
    m_live = incoming;
    if (incoming == nullptr) {
        m_blending = false; // nothing to show: the camera holds its last pose
    } else if (!m_hadLive || !m_hasOutput) {
        // m_hadLive stays set once raised, so a camera that turns up after a spell with none can
        // blend from the held pose instead of cutting.
        m_blending = false;
    } else {
        const std::string fromName = outgoing != nullptr ? outgoing->name() : std::string();
        m_activeBlend = BlendFor(fromName, incoming->name());
        if (m_activeBlend.IsCut()) {
            m_blending = false;
        } else {
            // Mid-blend, or when the outgoing camera is gone, blend from what the player saw last.
            const bool trackOutgoing = !m_blending && outgoing != nullptr;
            // This depends on the old value of m_blending, so it has to be worked out before the
            // flag is raised below. An empty m_blendFrom leaves the start pose frozen at m_output.
            m_blendFrom = trackOutgoing ? Ref<VirtualCamera>(outgoing) : Ref<VirtualCamera>();
            m_blendFromPose = trackOutgoing ? outgoing->State() : m_output;
            m_blendElapsed = 0.0f;
            m_blending = true;
        }
    }
    if (incoming != nullptr) {
        m_hadLive = true;
    }
    // Raised last so that listeners find the live camera and blend state already changed. Output()
    // still holds the previous pose here, because Write has not run for this switch yet.
    m_cameraActivated.event.Raise(incoming, outgoing);
}

void CameraBrain::Tick(float deltaTime, float unscaledDeltaTime) {
    VirtualCamera* best = VirtualCamera::HighestPriority();
    // A destroyed live camera with nothing to replace it still counts as a change, once.
    if (best != m_live.Get() || (best == nullptr && m_live.WasSet())) {
        SwitchTo(best);
    }
    VirtualCamera* live = m_live.Get();
    if (live == nullptr) {
        return;
    }
    if (m_blending) {
        // The switch frame shows weight 0; time counts from the next frame.
        if (m_blendFrom.WasSet() && m_blendFrom.Get() == nullptr) {
            m_blendFrom = nullptr; // outgoing camera destroyed: keep its last pose
        }
        if (VirtualCamera* from = m_blendFrom.Get()) {
            // Refreshed on each blending frame, so if the outgoing camera is destroyed the latest
            // pose read from it is still here to blend from.
            m_blendFromPose = from->State();
        }
    }
    CameraPose pose = live->State();
    if (m_blending) {
        // With 0.5 s elapsed of a 2 s blend, Weight receives 0.25. If it returned 0.25 as well, a
        // field of view going from 60 to 40 would show 55.
        const float w = m_activeBlend.Weight(m_blendElapsed / m_activeBlend.m_time);
        pose.position = m_blendFromPose.position + (pose.position - m_blendFromPose.position) * w;
        pose.rotation = Slerp(m_blendFromPose.rotation, pose.rotation, w);
        pose.fieldOfView = m_blendFromPose.fieldOfView + (pose.fieldOfView - m_blendFromPose.fieldOfView) * w;
        m_blendElapsed += m_ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        // Tested against the weight just used, so the final pose of the blend is still written
        // below before later frames show the live camera directly.
        if (w >= 1.0f) {
            m_blending = false;
        }
    }
    Write(pose);
}

void CameraBrain::Write(const CameraPose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->m_fieldOfView = pose.fieldOfView;
    }
    m_output = pose;
    m_hasOutput = true;
}

} // namespace engine
