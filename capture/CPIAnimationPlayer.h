#pragma once
// Plays a staged scene only while the screen is held. A press on a touch area eases the animators below
// m_gameObjects up to full speed and starts their timelines (later presses ease the global time scale
// back up); a release eases them down to a standstill. Eases run on real time over m_playStopTime
// seconds; a new press or release does not cancel the eases already running, so the one that ends last
// sets the final value. Before the first press everything stands still. After the sequence's end
// (CPICompletedEvent) input changes nothing. A scene without timelines never touches the time scale;
// one with timelines gets it back at 1 when the player goes (the next scene must not start frozen).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/gameplay/TouchArea.h"

namespace engine {
class Animator;
class TimelinePlayer;
} // namespace engine

class CPIAnimationPlayer : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_gameObjects", &CPIAnimationPlayer::m_gameObjects)
            .Field("m_playStopTime", &CPIAnimationPlayer::m_playStopTime);
    }

    CPIAnimationPlayer() = default;
    // A copy collects its own animators when it wakes.
    CPIAnimationPlayer(const CPIAnimationPlayer& other)
        : engine::Component(other), m_gameObjects(other.m_gameObjects), m_playStopTime(other.m_playStopTime) {}

    void Play(float time);
    void Stop(float time);
    // Eases an animator's speed, or the global time scale, from `init` to `end` over `time` seconds of
    // real time (0: at once).
    engine::Routine SpeedOnTime(engine::Ref<engine::Animator> animator, float init, float end, float time);
    engine::Routine TimeScaleOnTime(float init, float end, float time);

    bool isEnabled() const { return m_enabled; }
    bool isPlaying() const { return m_playing; }
    size_t animatorCount() const { return m_animators.size(); }
    size_t directorCount() const { return m_directors.size(); }

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    std::vector<engine::Ref<engine::GameObject>> m_gameObjects;
    float m_playStopTime = 0.5f; // seconds

private:
    void OnInput(ZBGameplay::PressType press);
    void OnLevelComplete();

    std::vector<engine::Ref<engine::Animator>> m_animators;
    std::vector<engine::Ref<engine::TimelinePlayer>> m_directors;
    bool m_enabled = true;
    bool m_playing = false;
    bool m_subscribed = false;
};
