/*
 * Plays named animator states and runs a callback when they end. PlayAnimation stores the
 * requested state as incoming, together with its callback; Update makes it active once the
 * animator reports it, and runs the callback when the clip has ended or the animator has left it.
 * Listed states that the animator enters by itself become active too. LateUpdate then corrects the
 * object's position from where it stood at the play call, using the clip time that Update read.
 * States are held as indexes into m_animStates, with NONE for no state.
 */
#include "framework/core/UI/UIAnimator.h"

#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Check.h"
#include "framework/core/Log/Debugger.h"

namespace ZBCore::UI {

// The callback, the incoming state and the stored positions are left out, so that a copy does not
// finish an animation asked of its source.
UIAnimator::UIAnimator(const UIAnimator& other)
    : engine::Component(other), m_animStates(other.m_animStates), m_animator(other.m_animator),
      m_useFirstFrameHack(other.m_useFirstFrameHack), m_continueAnimationOnEnable(other.m_continueAnimationOnEnable),
      m_turnOnAnimatorOnEnable(other.m_turnOnAnimatorOnEnable) {}

engine::Animator* UIAnimator::EnsureAnimator() {
    if (m_animator.Get() == nullptr) {
        m_animator = GetComponent<engine::Animator>();
    }
    return m_animator.Get();
}

int UIAnimator::IndexOfName(std::string_view name) const {
    for (size_t i = 0; i < m_animStates.size(); ++i) {
        if (m_animStates[i].animationName == name) {
            return static_cast<int>(i);
        }
    }
    return NONE;
}

int UIAnimator::HashOf(int index) {
    UIAnimState& state = m_animStates[static_cast<size_t>(index)];
    // Hashed on first use and then kept; -1 stands for not computed yet.
    if (state.animationNameHash == -1) {
        state.animationNameHash = engine::Animator::StringToHash(state.animationName);
    }
    return state.animationNameHash;
}

int UIAnimator::IndexOfHash(int hash) {
    for (size_t i = 0; i < m_animStates.size(); ++i) {
        if (HashOf(static_cast<int>(i)) == hash) {
            return static_cast<int>(i);
        }
    }
    return NONE;
}

// Makes the same test as PlayAnimation, but does not store the animator it finds. When it fails,
// PlayAnimation returns without keeping the callback, so a caller that depends on the callback, as
// PopUpBase::Close does, has to ask first.
bool UIAnimator::CanPlay() const {
    const engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) {
        animator = GetComponent<engine::Animator>();
    }
    return animator != nullptr && animator->enabled() && gameObject().activeInHierarchy();
}

void UIAnimator::PlayAnimation(const std::string& animationName, std::function<void()> onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade, int layer) {
    engine::Animator* animator = EnsureAnimator();
    if (animator == nullptr || !animator->enabled() || !gameObject().activeInHierarchy()) {
        return;
    }
    if (checkIsPlayingFirst && animator->GetCurrentAnimatorStateInfo(layer).IsName(animationName)) {
        return;
    }
    const int index = IndexOfName(animationName);
    // A name missing from m_animStates plays nothing, and a callback still pending from an earlier
    // call stays in place.
    if (index == NONE) {
        return;
    }
    const UIAnimState& state = m_animStates[static_cast<size_t>(index)];
    m_incomingUIAnimState = index;
    // Replaces a callback that is still pending; the earlier one then never runs.
    m_animFinishedCallback = std::move(onFinished);
    m_startPosition = transform().localPosition();
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    m_layer = layer;
    // Until the animator writes a position of its own, the object stays where it stands.
    m_lastWrittenPosition = m_startPosition;
    // A relative state animates an offset, so zero makes LateUpdate write the start position
    // itself.
    m_lastAnimatedPosition = m_isRelativePosition ? glm::vec3(0.0f) : m_startPosition;
    if (crossFade > 0.0f) {
        animator->CrossFade(animationName, crossFade);
    } else {
        animator->Play(animationName, layer, startTime);
    }
    m_currentClipTime = 0.0f;
    m_animStarted = false;
}

std::string UIAnimator::GetCurrentAnim() const {
    return m_activeUIAnimState == NONE ? std::string()
                                       : m_animStates[static_cast<size_t>(m_activeUIAnimState)].animationName;
}

bool UIAnimator::HasAnimationStateWithName(std::string_view stateName) const {
    return IndexOfName(stateName) != NONE;
}

UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationName(std::string_view stateName) {
    const int index = IndexOfName(stateName);
    return index == NONE ? nullptr : &m_animStates[static_cast<size_t>(index)];
}

UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationNameHash(int hash) {
    const int index = IndexOfHash(hash);
    return index == NONE ? nullptr : &m_animStates[static_cast<size_t>(index)];
}

void UIAnimator::AddState(const std::string& name) {
    if (IndexOfName(name) == NONE) {
        UIAnimState state;
        state.animationName = name;
        m_animStates.push_back(std::move(state));
    }
}

void UIAnimator::ChangeAnimaState(int index, const std::string& animationName) {
    if (index < 0 || index >= static_cast<int>(m_animStates.size())) {
        ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "UIAnimator on '{}': state index {} out of range (0..{})",
                     gameObject().name(), index, m_animStates.size());
        return;
    }
    m_animStates[static_cast<size_t>(index)].animationName = animationName;
    // The stored hash belongs to the old name and would keep matching the old state in Update.
    m_animStates[static_cast<size_t>(index)].animationNameHash = -1;
}

void UIAnimator::SetAnimatorSpeed(float speed) {
    if (engine::Animator* animator = EnsureAnimator()) {
        animator->SetSpeed(speed);
    }
}

void UIAnimator::StopAnimator() {
    if (engine::Animator* animator = EnsureAnimator()) {
        animator->SetEnabled(false);
    }
}

void UIAnimator::RunPendingCallback() {
    if (m_animFinishedCallback) {
        // Cleared first: the callback may play the next state with a callback of its own.
        std::function<void()> callback = std::move(m_animFinishedCallback);
        m_animFinishedCallback = nullptr;
        callback();
    }
}

// Runs the pending callback ahead of Update's own check, which then finds none and does not run it
// twice.
void UIAnimator::AnimationFinished() {
    RunPendingCallback();
}

void UIAnimator::Awake() {
    EnsureAnimator();
}

void UIAnimator::Start() {
    if (m_useFirstFrameHack) {
        if (engine::Animator* animator = EnsureAnimator()) {
            animator->Update(0.02f);
        }
    }
}

void UIAnimator::OnEnable() {
    engine::Animator* animator = EnsureAnimator();
    if (animator == nullptr) {
        return;
    }
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    if (m_activeUIAnimState != NONE && m_continueAnimationOnEnable) {
        // The clip time is still the one from the last Update, so a state disabled at 0.4 resumes
        // at 0.4 and not from its start.
        animator->Play(m_animStates[static_cast<size_t>(m_activeUIAnimState)].animationName, m_layer,
                       m_currentClipTime);
    }
}

void UIAnimator::OnDisable() {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetEnabled(false);
    }
}

void UIAnimator::Activate(int index) {
    m_activeUIAnimState = index;
    const UIAnimState& state = m_animStates[static_cast<size_t>(index)];
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    // Arms the end check in Update again for the new state.
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

void UIAnimator::Update() {
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr) {
        return;
    }
    engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_layer);
    m_currentClipTime = info.normalizedTime;

    if (m_incomingUIAnimState != NONE && info.shortNameHash == HashOf(m_incomingUIAnimState)) {
        Activate(m_incomingUIAnimState);
        m_incomingUIAnimState = NONE;
    }

    // While a requested state has not shown up yet (a cross-fade still blends towards it), the pending
    // callback is that state's: the outgoing state ending must not run it.
    if (!m_activeAnimHasFinished && m_incomingUIAnimState == NONE) {
        const int activeHash = m_activeUIAnimState == NONE ? -1 : HashOf(m_activeUIAnimState);
        // Three cases count as the end: a clip without length, a clip time of 1 or more, and an
        // animator that has moved to another state. A looping clip at 1.25 has completed a round,
        // so it is finished too, and the flag keeps later rounds from reporting again.
        const bool finished = info.length <= std::numeric_limits<float>::epsilon() || info.normalizedTime >= 1.0f ||
                              info.shortNameHash != activeHash;
        if (finished) {
            m_activeAnimHasFinished = true;
            RunPendingCallback();
            // The callback may have played another state.
            if (m_animator.Get() == nullptr) {
                return;
            }
            // Read again because a play call in the callback may have changed the current state,
            // and the step below must not follow the old one.
            info = m_animator->GetCurrentAnimatorStateInfo(m_layer);
        }
    }

    // Follow the transitions the animator makes by itself ("Intro" hands over to "Idle").
    const int activeHash = m_activeUIAnimState == NONE ? -1 : HashOf(m_activeUIAnimState);
    if (info.shortNameHash != activeHash) {
        const int follow = IndexOfHash(info.shortNameHash);
        if (follow != NONE) {
            Activate(follow);
        }
    }
}

void UIAnimator::LateUpdate() {
    if (!m_isRelativePosition && !m_isOverrideFirstPosition) {
        return;
    }
    const glm::vec3 current = transform().localPosition();
    // If the animator wrote no position this frame, the value from the last LateUpdate is still
    // there and must not be taken as new input. With a relative start of 100 and an offset of 20
    // it wrote 120; the kept 20 gives 120 again, where reading 120 as the offset would give 220.
    const glm::vec3 animated = current == m_lastWrittenPosition ? m_lastAnimatedPosition : current;
    m_lastAnimatedPosition = animated;
    glm::vec3 position = current;
    if (m_isRelativePosition) {
        position = m_startPosition + animated;
    } else {
        // Until the requested state is active, the clip time may be the outgoing state's, so 0 is
        // used.
        const float t = m_animStarted ? m_currentClipTime : 0.0f;
        const float k = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        // The start position's weight falls from 1 to 0 over the clip: with start 100 and animated
        // 200, k = 0 gives 100, k = 0.25 gives 125 and k = 1 gives 200.
        position = animated + (m_startPosition - animated) * (1.0f - k);
    }
    transform().SetLocalPosition(position);
    m_lastWrittenPosition = position;
}

} // namespace ZBCore::UI
