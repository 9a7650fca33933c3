#pragma once
// Life on the road behind the start screen: while the game waits there (INTRO), the bodies of the
// level's cars (their models only: no Car, no collider, nothing the rules or the laser see) drive down
// the lanes, a little faster lane by lane, and leave at the road's end. When the day starts they
// shrink away in SHRINK_SECONDS and are gone before the first real car.
//
// Its choices come from its own generator with a fixed seed, never the game's shared one, so the
// game's own sequence (lanes, portraits, feedback lines) is the same with or without it.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

class IdleTraffic : public engine::Component {
public:
    static constexpr float LEAVE_Z = -50.0f; // where a body leaves the road (as the cars do)
    static constexpr float SHRINK_SECONDS = 0.3f;
    static constexpr uint32_t SEED = 0x51DE5;

    static void Reflect(auto& t) {
        t.Field("m_interval", &IdleTraffic::m_interval)
            .Field("m_laneSpeeds", &IdleTraffic::m_laneSpeeds)
            .Field("m_prewarm", &IdleTraffic::m_prewarm);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    size_t bodies() const { return m_bodies.size(); }
    bool running() const { return m_running; }

    float m_interval = 1.4f;                              // seconds between bodies
    std::vector<float> m_laneSpeeds{30.0f, 38.0f, 46.0f}; // display speed units, lane by lane
    int32_t m_prewarm = 3;                                // bodies already on the road when the screen appears

private:
    struct Body {
        engine::Ref<engine::GameObject> object;
        int32_t lane = 0;
    };

    void Gameplay_StateChanged(GameStates state);
    void Begin();
    // A body in a random free lane at `z`; false when no lane is free there.
    bool Spawn(float z);
    float LaneSpeed(int32_t lane) const;

    std::vector<Body> m_bodies;
    std::mt19937 m_random{SEED};
    float m_timer = 0.0f;
    float m_shrink = -1.0f; // seconds into the shrink; negative while not leaving
    bool m_running = false;
};
