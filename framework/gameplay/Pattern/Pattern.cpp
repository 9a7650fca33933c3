#include "framework/gameplay/Pattern/Pattern.h"

#include "engine/core/GameObject.h"
#include "framework/gameplay/Pattern/PatternMovement.h"

namespace ZBGameplay {

void Pattern::Awake() {
    m_movements.clear();
    for (PatternMovement* m : gameObject().GetComponents<PatternMovement>()) {
        m_movements.emplace_back(m);
    }
}

void Pattern::Start() {
    if (m_playOnStart) {
        PlayNext();
    }
}

void Pattern::Step() {
    const auto last = static_cast<int32_t>(m_movements.size()) - 1;
    m_current += m_backWards ? -1 : 1;
    if (m_backWards && m_current < 0) {
        m_current = 0;
        m_backWards = false;
    } else if (!m_backWards && m_current > last) {
        if (m_pingpong) {
            m_backWards = true;
            m_current = last;
        } else {
            m_current = 0;
        }
    }
}

void Pattern::PlayNext() {
    if (m_movements.empty()) {
        return;
    }
    Step();
    Play();
}

void Pattern::Play() {
    if (m_movements.empty()) {
        return;
    }
    // The skips are a loop rather than the recursion they read as: a long offset over short movements
    // would otherwise go as deep as the movements it skips. Two rounds without a movement that takes
    // time means none does: the offset is dropped and the current movement plays. A movement without
    // duration cannot take up an offset, so it is played (for one frame) rather than skipped.
    const size_t limit = 2 * m_movements.size() + 2;
    size_t skipped = 0;
    for (;;) {
        PatternMovement* mv = m_movements[static_cast<size_t>(m_current)].Get();
        if (mv == nullptr) {
            return;
        }
        const float duration = mv->Duration();
        if (skipped > limit) {
            m_timeOffset = 0.0f;
        } else if (m_timeOffset < 0.0f) {
            m_timeOffset += duration;
            m_current -= 1; // going forwards, the step brings it back to the same movement
            Step();
            ++skipped;
            continue;
        } else if (duration > 0.0f && m_timeOffset >= duration) {
            m_timeOffset -= duration;
            Step();
            ++skipped;
            continue;
        }
        const engine::Ref<Pattern> self(this);
        auto callback = [self](float overshoot) {
            if (Pattern* pattern = self.Get()) {
                pattern->OnMovementEnd(overshoot);
            }
        };
        if (m_backWards) {
            mv->PlayBackwards(callback, m_timeOffset, m_speedMultiplier);
        } else {
            mv->Play(callback, m_timeOffset, m_speedMultiplier);
        }
        if (m_chaining) {
            mv->HoldThisFrame();
        }
        return;
    }
}

void Pattern::OnMovementEnd(float overshoot) {
    m_timeOffset = overshoot;
    m_chaining = true;
    PlayNext();
    m_chaining = false;
}

void Pattern::StopPattern() {
    if (m_current >= 0 && static_cast<size_t>(m_current) < m_movements.size()) {
        if (PatternMovement* mv = m_movements[static_cast<size_t>(m_current)].Get()) {
            mv->Stop(false);
        }
    }
}

} // namespace ZBGameplay
