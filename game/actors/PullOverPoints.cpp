/*
 * Keeps the list of bay markers and answers position lookups by character type and lane.
 */
#include "game/actors/PullOverPoints.h"

#include <algorithm>

#include "game/actors/PullOverPoint.h"

void PullOverPoints::Register(PullOverPoint* point) {
    m_pullOverPoints.emplace_back(point);
}

void PullOverPoints::UnRegister(PullOverPoint* point) {
    auto it = std::find_if(m_pullOverPoints.begin(), m_pullOverPoints.end(),
                           [point](const engine::Ref<PullOverPoint>& p) { return p.Get() == point; });
    // A point that was never registered is ignored; one registered twice loses only its earlier
    // entry.
    if (it != m_pullOverPoints.end()) {
        m_pullOverPoints.erase(it);
    }
}

glm::vec3 PullOverPoints::GetPullOverPointForLane(CharacterType charType, int32_t lane) const {
    // Walking from the back lets a later bay override an earlier one, which applies again once the
    // later bay unregisters.
    for (auto it = m_pullOverPoints.rbegin(); it != m_pullOverPoints.rend(); ++it) {
        const PullOverPoint* p = it->Get();
        if (p != nullptr && p->CharType() == charType && p->GetLane() == lane) {
            return p->GetPos();
        }
    }
    return glm::vec3(0.0f);
}
