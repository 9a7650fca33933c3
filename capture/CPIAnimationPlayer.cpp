/*
 * Turns presses into eased animator speeds and, once the timelines run, into an eased global time
 * scale. Awake subscribes to the events and gathers the animators and timelines; OnInput then
 * calls Play or Stop, which start one routine per animator and at most one for the time scale.
 * m_playing turns true at the first Play and stays so, which separates starting the timelines from
 * resuming them.
 */
#include "capture/CPIAnimationPlayer.h"

#include "capture/CPICompletedEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void CPIAnimationPlayer::Awake() {
    ZBGameplay::TouchArea::Input.Subscribe(this, &CPIAnimationPlayer::OnInput);
    CPICompletedEvent::CPILevelComplete.Subscribe(this, &CPIAnimationPlayer::OnLevelComplete);
    m_subscribed = true;
    for (const auto& root : m_gameObjects) {
        engine::GameObject* object = root.Get();
        if (object == nullptr) {
            continue;
        }
        for (engine::Animator* a : object->GetComponentsInChildren<engine::Animator>(true)) {
            m_animators.push_back(a);
        }
        for (engine::TimelinePlayer* d : object->GetComponentsInChildren<engine::TimelinePlayer>(true)) {
            m_directors.push_back(d);
        }
    }
    // Must follow the gathering above, as Stop reaches only the animators already listed. A time
    // of 0 skips the easing loop, and m_playing is still false, so the time scale is left out.
    Stop(0.0f);
    engine::Time::SetTimeScale(1.0f);
}

void CPIAnimationPlayer::OnDestroy() {
    if (m_subscribed) {
        ZBGameplay::TouchArea::Input.Unsubscribe(this, &CPIAnimationPlayer::OnInput);
        CPICompletedEvent::CPILevelComplete.Unsubscribe(this, &CPIAnimationPlayer::OnLevelComplete);
        m_subscribed = false;
    }
    // Leaving mid-ease (or at a standstill) must not leave the next scene frozen or slowed.
    if (m_playing && !m_directors.empty()) {
        engine::Time::SetTimeScale(1.0f);
    }
}

void CPIAnimationPlayer::OnInput(ZBGameplay::PressType press) {
    if (!m_enabled) {
        return;
    }
    if (press == ZBGameplay::PressType::DOWN) {
        Play(m_playStopTime);
    } else {
        Stop(m_playStopTime);
    }
}

// Only blocks further input; eases already under way run to their end.
void CPIAnimationPlayer::OnLevelComplete() {
    m_enabled = false;
}

void CPIAnimationPlayer::Play(float time) {
    for (const auto& a : m_animators) {
        StartRoutine(SpeedOnTime(a, 0.0f, 1.0f, time));
    }
    if (!m_playing) {
        for (const auto& d : m_directors) {
            if (engine::TimelinePlayer* director = d.Get()) {
                director->Play();
            }
        }
    } else if (!m_directors.empty()) {
        StartRoutine(TimeScaleOnTime(0.0f, 1.0f, time));
    }
    // Set last, because the branch above needs the old value to recognise the first press.
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float time) {
    for (const auto& a : m_animators) {
        StartRoutine(SpeedOnTime(a, 1.0f, 0.0f, time));
    }
    if (m_playing && !m_directors.empty()) {
        StartRoutine(TimeScaleOnTime(1.0f, 0.0f, time));
    }
}

// The reference is taken by value and resolved again after each wait, since the routine outlives
// the loop that started it and the animator may go in between.
engine::Routine CPIAnimationPlayer::SpeedOnTime(engine::Ref<engine::Animator> animator, float init, float end,
                                                float time) {
    float timer = 0.0f;
    while (timer < time) {
        if (engine::Animator* a = animator.Get()) {
            a->SetSpeed(init + (end - init) * (timer / time));
        }
        co_await engine::NextFrame{};
        timer += engine::Time::unscaledDeltaTime();
    }
    if (engine::Animator* a = animator.Get()) {
        a->SetSpeed(end);
    }
}

engine::Routine CPIAnimationPlayer::TimeScaleOnTime(float init, float end, float time) {
    float timer = 0.0f;
    while (timer < time) {
        engine::Time::SetTimeScale(init + (end - init) * (timer / time));
        co_await engine::NextFrame{};
        // Unscaled time is essential here: at a time scale of 0 scaled time stands still and the
        // ease could never finish.
        timer += engine::Time::unscaledDeltaTime();
    }
    // The loop ends before the ratio reaches 1, so the exact end value is set here.
    engine::Time::SetTimeScale(end);
}
