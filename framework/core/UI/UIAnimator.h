#pragma once
// Plays the states of one Animator by name and tells the caller, once, when a state has finished: the
// wrapper that screens, pop-ups, transitions and animated props play through. Only states listed in
// m_animStates can be played. It can keep the animated object anchored where it stood when the state
// was played (relative or "override first position" mode) and resumes the active state when the object
// is enabled again.
//
// Timing: the finished callback runs inside this component's Update, on the first frame at which the
// state's normalised time is at least 1, its clip has no length, or the animator has left it. A play that
// cannot happen (unregistered state, inactive object, disabled animator) never runs its callback.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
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
        bool isPositionRelative = false;    // animated position is added to where the object stood
        bool overrideFirstPosition = false; // starts where the object stood, reaches the animated pose at the end
        int32_t animationNameHash = -1;     // engine::Animator::StringToHash(animationName); -1 until computed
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
    // Copies the authored set-up; the copy starts with no state and no callback.
    UIAnimator(const UIAnimator& other);

    // Plays `animationName` on `layer` from normalised `startTime` (or cross-fades over `crossFade` × the
    // current state's duration); `onFinished` replaces any callback still pending, which then never runs.
    void PlayAnimation(const std::string& animationName, std::function<void()> onFinished = {}, float startTime = 0.0f,
                       bool checkIsPlayingFirst = false, float crossFade = 0.0f, int layer = 0);
    // True when PlayAnimation would start a registered state now (animator present and enabled, object
    // active in the hierarchy).
    bool CanPlay() const;

    // The active state's name; "" when there is none.
    std::string GetCurrentAnim() const;
    bool HasAnimationStateWithName(std::string_view stateName) const;
    // First registered state with that name / hash (computing missing hashes); null when none.
    UIAnimState* GetAnimStateFromAnimationName(std::string_view stateName);
    UIAnimState* GetAnimStateFromAnimationNameHash(int hash);
    // Appends a state unless one with that name exists.
    void AddState(const std::string& name);
    // Renames state `index` and resets its hash; an index outside the list is an error (logged, ignored).
    void ChangeAnimaState(int index, const std::string& animationName);
    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }

    void SetAnimator(engine::Animator* animator) { m_animator = animator; }
    engine::Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimatorSpeed(float speed);
    // Disables the animator: it holds its pose and nothing plays until it is enabled again.
    void StopAnimator();
    // Runs the pending finished callback now (for animation events).
    void AnimationFinished();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    // Authored.
    std::vector<UIAnimState> m_animStates;
    engine::Ref<engine::Animator> m_animator; // empty: the animator of this object
    bool m_useFirstFrameHack = false;         // advance 0.02 s once at start so the first frame shows the pose
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;

private:
    static constexpr int NONE = -1;

    engine::Animator* EnsureAnimator();
    int IndexOfName(std::string_view name) const;
    int IndexOfHash(int hash);
    int HashOf(int index);
    void Activate(int index);
    void RunPendingCallback();

    glm::vec3 m_startPosition{0.0f};
    bool m_animStarted = false;
    std::function<void()> m_animFinishedCallback;
    int m_activeUIAnimState = NONE;   // index into m_animStates
    int m_incomingUIAnimState = NONE; // requested, not yet seen running
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
    int m_layer = 0;

    // The engine's animator leaves a property alone when the state does not animate it, so the position
    // found after the animation pass may be the one this component wrote; these tell the two apart.
    glm::vec3 m_lastWrittenPosition{0.0f};
    glm::vec3 m_lastAnimatedPosition{0.0f};
};

} // namespace ZBCore::UI
