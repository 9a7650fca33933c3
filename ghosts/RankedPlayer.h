#pragma once
// One participant of a ranking (the local player or an AI rival): name, points and the local flag.
// Registers with Ranking when created and leaves it when destroyed.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace ZBGameplay {

class RankedPlayer : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_points", &RankedPlayer::m_points)
            .Field("m_name", &RankedPlayer::m_name)
            .Field("m_isLocalPlayer", &RankedPlayer::m_isLocalPlayer);
    }

    const std::string& Name() const { return m_name; }
    int32_t Points() const { return m_points; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }

    // Name and flag, points back to 0; no re-sort.
    void Init(std::string name, bool isLocalPlayer);
    void ChangeName(std::string name) { m_name = std::move(name); }
    const std::string& GetName() const { return m_name; }
    // Both ask for a re-sort at the end of the frame.
    void AddPoints(int32_t points);
    void SetPoints(int32_t points);
    // Points to 0; no re-sort.
    void Reset() { m_points = 0; }

    void Awake() override;
    void OnDestroy() override;

    int32_t m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;
};

} // namespace ZBGameplay
