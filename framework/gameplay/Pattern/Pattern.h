#pragma once
// Chains every PatternMovement of its object into an endless sequence played one after another (or
// forwards then backwards with m_pingpong), carrying each movement's overshoot into the next so the
// chain keeps exact time however long it runs. A time offset that covers whole movements skips them.
// Movements without any duration cannot consume an offset: the chain then plays them frame by frame.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZBGameplay {

class PatternMovement;

class Pattern : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_timeOffset", &Pattern::m_timeOffset)
            .Field("m_pingpong", &Pattern::m_pingpong)
            .Field("m_playOnStart", &Pattern::m_playOnStart)
            .Field("m_speedMultiplier", &Pattern::m_speedMultiplier);
    }

    void PlayPattern() { PlayNext(); }
    void PlayNext();
    void Play();
    void StopPattern();

    int32_t current() const { return m_current; }
    bool backwards() const { return m_backWards; }
    const std::vector<engine::Ref<PatternMovement>>& movements() const { return m_movements; }

    void Awake() override;
    void Start() override;

    std::vector<engine::Ref<PatternMovement>> m_movements;
    int32_t m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.0f;
    float m_timeOffset = 0.0f;
    bool m_pingpong = false;
    bool m_playOnStart = true;

private:
    void Step(); // index move of PlayNext without playing
    void OnMovementEnd(float overshoot);
    bool m_chaining = false; // inside a movement's end callback
};

} // namespace ZBGameplay
