#pragma once
// Destroys its object m_killTime seconds of game time after it wakes (m_onAwake) or starts.

#include "engine/core/Component.h"

namespace ZBGameplay {

class KillMePlease : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_onAwake", &KillMePlease::m_onAwake).Field("m_killTime", &KillMePlease::m_killTime);
    }
    void Awake() override;
    void Start() override;

    bool m_onAwake = true;
    float m_killTime = 1.0f;
};

} // namespace ZBGameplay
