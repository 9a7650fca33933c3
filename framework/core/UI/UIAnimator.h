#pragma once
// Plays the states of the Animator on the same object by name and reports when a state has finished.
// The finished callback runs once, inside this component's Update, on the first frame at which the
// state's normalised time reaches 1 or the animator has left it. Playing an unknown state, on an
// inactive object or a disabled animator does nothing and never runs the callback.
//
// Frame order: PlayAnimation changes the animator's state at once; the state is seen running (and so
// becomes "active") at the next Update; position fix-ups happen in LateUpdate, after the animator wrote
// its pose.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZBCore::UI {

class UIAnimator : public engine::Component {
public:
    struct UIAnimState {
        static void Reflect(auto& t) {
            t.Field("animationName", &UIAnimState::animationName)
                .Field("isPositionRelative", &UIAnimState::isPositionRelative)
                .Field("overrideFirstPosition", &UIAnimState::overrideFirstPosition)
                .Field("animationNameHash", &UIAnimState::animationNameHash);
        }
        std::string animationName;
        bool isPositionRelative = false;    // the clip's position is added to where the object stood
        bool overrideFirstPosition = false; // the object glides from where it stood to the clip's position
        int32_t animationNameHash = -1;     // -1 until computed
    };

    static void Reflect(auto& t) {
        t.Field("m_animStates", &UIAnimator::m_animStates)
            .Field("m_animator", &UIAnimator::m_animator)
            .Field("m_useFirstFrameHack", &UIAnimator::m_useFirstFrameHack)
            .Field("m_continueAnimationOnEnable", &UIAnimator::m_continueAnimationOnEnable)
            .Field("m_turnOnAnimatorOnEnable", &UIAnimator::m_turnOnAnimatorOnEnable)
            .Method("AnimationFinished", &UIAnimator::AnimationFinished);
    }

    UIAnimator() = default;
    // A copy has the authored setup; no state is active or pending on it.
    UIAnimator(const UIAnimator& other);

    void PlayAnimation(const std::string& animationName, std::function<void()> onFinished = {},
                       float startTime = 0.0f, bool checkIsPlayingFirst = false, float crossFade = 0.0f,
                       int layer = 0);
    // The active state's name; "" when none.
    std::string GetCurrentAnim() const;
    bool HasAnimationStateWithName(const std::string& stateName) const;
    const UIAnimState* GetAnimStateFromAnimationName(const std::string& name) const;
    const UIAnimState* GetAnimStateFromAnimationNameHash(int32_t hash);
    // Appends a state unless one with that name exists.
    void AddState(const std::string& name);
    // Renames state `index`; an index outside the list is logged and ignored.
    void ChangeAnimaState(int index, const std::string& animationName);
    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    void SetAnimator(engine::Animator* animator) { m_animator = animator; }
    engine::Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimatorSpeed(float speed);
    void StopAnimator();
    // Runs a pending finished callback (for animation events).
    void AnimationFinished();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    std::vector<UIAnimState> m_animStates;
    engine::Ref<engine::Animator> m_animator;
    bool m_useFirstFrameHack = false;
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;

private:
    static int32_t HashOf(UIAnimState& state);
    void Activate(const UIAnimState& state);

    glm::vec3 m_startPosition{0.0f};
    bool m_animStarted = false;
    std::function<void()> m_animFinishedCallback;
    std::optional<UIAnimState> m_activeUIAnimState;
    std::optional<UIAnimState> m_incomingUIAnimState;
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
    int m_layer = 0;
};

} // namespace ZBCore::UI
