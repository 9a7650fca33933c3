#pragma once
// Turns a quick flick of the primary pointer into one of four authored actions. A swipe counts when,
// between press and release, the pointer moved more than m_minDist pixels at more than m_minSpeed
// pixels per second of game time, within m_maxAngleDiff degrees of an axis; a diagonal exactly
// between two axes raises nothing. Trap: the horizontal hooks are crossed over — a swipe to the
// left raises m_onSwipeRight and a swipe to the right raises m_onSwipeLeft; content binds them so.
// Game time stands still at time scale 0: a press and release made then always count as fast enough.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UIBinding.h"

class SwipeDetector : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_maxAngleDiff", &SwipeDetector::m_maxAngleDiff)
            .Field("m_minDist", &SwipeDetector::m_minDist)
            .Field("m_minSpeed", &SwipeDetector::m_minSpeed)
            .Field("m_onSwipeUp", &SwipeDetector::m_onSwipeUp)
            .Field("m_onSwipeDown", &SwipeDetector::m_onSwipeDown)
            .Field("m_onSwipeLeft", &SwipeDetector::m_onSwipeLeft)
            .Field("m_onSwipeRight", &SwipeDetector::m_onSwipeRight);
    }

    void Update() override;

    // Authored.
    float m_maxAngleDiff = 45.0f; // degrees a swipe may deviate from an axis
    float m_minDist = 60.0f;      // pixels, shortest swipe (exclusive)
    float m_minSpeed = 1500.0f;   // pixels per second, slowest swipe (exclusive)
    std::vector<engine::UIBinding> m_onSwipeUp;
    std::vector<engine::UIBinding> m_onSwipeDown;
    std::vector<engine::UIBinding> m_onSwipeLeft;
    std::vector<engine::UIBinding> m_onSwipeRight;

    glm::vec2 m_startPos{0.0f};   // pixels, where the press began
    float m_mouseDownTime = 0.0f; // game time of the press, seconds

private:
    void OnRelease(const glm::vec2& position);
};
