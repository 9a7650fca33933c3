#include "framework/core/UI/UIAnimator.h"

#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Check.h"
#include "engine/log/Log.h"

namespace ZBCore::UI {

UIAnimator::UIAnimator(const UIAnimator& other)
    : engine::Component(other), m_animStates(other.m_animStates), m_animator(other.m_animator),
      m_useFirstFrameHack(other.m_useFirstFrameHack), m_continueAnimationOnEnable(other.m_continueAnimationOnEnable),
      m_turnOnAnimatorOnEnable(other.m_turnOnAnimatorOnEnable) {}

int32_t UIAnimator::HashOf(UIAnimState& state) {
    if (state.animationNameHash == -1) {
        state.animationNameHash = engine::Animator::StringToHash(state.animationName);
    }
    return state.animationNameHash;
}

void UIAnimator::PlayAnimation(const std::string& animationName, std::function<void()> onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade, int layer) {
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr || !animator->enabled()) {
        return;
    }
    if (checkIsPlayingFirst && animator->GetCurrentAnimatorStateInfo(layer).IsName(animationName)) {
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    const UIAnimState* state = GetAnimStateFromAnimationName(animationName);
    if (state == nullptr) {
        return;
    }
    m_incomingUIAnimState = *state;
    HashOf(*m_incomingUIAnimState);
    m_animFinishedCallback = std::move(onFinished); // a callback still pending is dropped unrun
    m_startPosition = transform().localPosition();
    m_isOverrideFirstPosition = state->overrideFirstPosition;
    m_isRelativePosition = state->isPositionRelative;
    m_layer = layer;
    if (crossFade > 0.0f) {
        animator->CrossFade(animationName, crossFade);
    } else {
        animator->Play(animationName, layer, startTime);
    }
    m_currentClipTime = 0.0f;
    m_animStarted = false;
}

std::string UIAnimator::GetCurrentAnim() const {
    return m_activeUIAnimState ? m_activeUIAnimState->animationName : std::string();
}

bool UIAnimator::HasAnimationStateWithName(const std::string& stateName) const {
    return GetAnimStateFromAnimationName(stateName) != nullptr;
}

const UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationName(const std::string& name) const {
    for (const UIAnimState& s : m_animStates) {
        if (s.animationName == name) {
            return &s;
        }
    }
    return nullptr;
}

const UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationNameHash(int32_t hash) {
    for (UIAnimState& s : m_animStates) {
        if (HashOf(s) == hash) {
            return &s;
        }
    }
    return nullptr;
}

void UIAnimator::AddState(const std::string& name) {
    if (!HasAnimationStateWithName(name)) {
        m_animStates.push_back(UIAnimState{name, false, false, -1});
    }
}

void UIAnimator::ChangeAnimaState(int index, const std::string& animationName) {
    ENGINE_FAIL_COND(index < 0 || index >= static_cast<int>(m_animStates.size()));
    m_animStates[static_cast<size_t>(index)].animationName = animationName;
    m_animStates[static_cast<size_t>(index)].animationNameHash = -1;
}

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetSpeed(speed);
    }
}

void UIAnimator::StopAnimator() {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetEnabled(false);
    }
}

void UIAnimator::AnimationFinished() {
    if (m_animFinishedCallback) {
        auto callback = std::exchange(m_animFinishedCallback, {});
        callback();
    }
}

void UIAnimator::Awake() {
    if (!m_animator) {
        m_animator = GetComponent<engine::Animator>();
    }
}

void UIAnimator::Start() {
    if (m_useFirstFrameHack) {
        if (engine::Animator* animator = m_animator.Get()) {
            animator->Update(0.02f);
        }
    }
}

void UIAnimator::OnEnable() {
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) {
        return;
    }
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    if (m_activeUIAnimState && m_continueAnimationOnEnable) {
        animator->Play(m_activeUIAnimState->animationName, m_layer, m_currentClipTime);
    }
}

void UIAnimator::OnDisable() {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetEnabled(false);
    }
}

void UIAnimator::Activate(const UIAnimState& state) {
    m_activeUIAnimState = state;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

void UIAnimator::Update() {
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) {
        return;
    }
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_layer);
    m_currentClipTime = info.normalizedTime;
    if (m_incomingUIAnimState && info.shortNameHash == m_incomingUIAnimState->animationNameHash) {
        Activate(*m_incomingUIAnimState);
        m_incomingUIAnimState.reset();
    }
    if (!m_activeAnimHasFinished) {
        const int32_t activeHash = m_activeUIAnimState ? m_activeUIAnimState->animationNameHash : -1;
        const bool finished = info.length <= std::numeric_limits<float>::epsilon() || info.normalizedTime >= 1.0f ||
                              info.shortNameHash != activeHash;
        if (finished) {
            m_activeAnimHasFinished = true;
            AnimationFinished();
        }
    }
    const int32_t activeHash = m_activeUIAnimState ? m_activeUIAnimState->animationNameHash : -1;
    if (info.shortNameHash != activeHash) {
        // Follows transitions the state machine makes by itself ("Intro" → "Idle").
        if (const UIAnimState* followed = GetAnimStateFromAnimationNameHash(info.shortNameHash)) {
            Activate(*followed);
        }
    }
}

void UIAnimator::LateUpdate() {
    if (m_isRelativePosition) {
        transform().SetLocalPosition(m_startPosition + transform().localPosition());
    } else if (m_isOverrideFirstPosition) {
        const float t = m_animStarted ? m_currentClipTime : 0.0f;
        const glm::vec3 animated = transform().localPosition();
        transform().SetLocalPosition(animated + (m_startPosition - animated) * (1.0f - glm::clamp(t, 0.0f, 1.0f)));
    }
}

} // namespace ZBCore::UI
