/*
 * Goes once through the object's movements and gives the POSITION ones a two-point line, fixed at
 * the endpoints they have at that moment; later changes to a movement do not reach its line.
 */
#include "framework/gameplay/Pattern/PatternDrawer.h"

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "framework/gameplay/Pattern/PatternMovement.h"

namespace ZBGameplay {

void PatternDrawer::Start() {
    for (PatternMovement* mv : gameObject().GetComponents<PatternMovement>()) {
        if (mv->PatternType() != PatternMovement::TYPE::POSITION) {
            continue;
        }
        if (engine::GameObject* prefab = m_lineRenderPrefab.Get()) {
            engine::GameObject* copy = engine::World::Current()->Instantiate(*prefab, &transform());
            copy->SetActive(true);
            if (auto* line = copy->GetComponent<engine::LineRenderer>()) {
                line->m_points = {mv->GetStart(), mv->GetEnd()};
            }
            // A copy keeps the prefab's own colour and width; m_lineMat and m_lineCurve apply only
            // to the lines created from nothing below.
            continue;
        }
        auto* line = engine::GameObject::Create("LineRender", &transform())->AddComponent<engine::LineRenderer>();
        line->m_points = {mv->GetStart(), mv->GetEnd()};
        if (m_lineMat.a > 0.0f) {
            line->m_color = {m_lineMat.r, m_lineMat.g, m_lineMat.b, m_lineMat.a};
        }
        line->m_width = m_lineCurve.Evaluate(0.5f);
    }
}

} // namespace ZBGameplay
