#pragma once
// Shows the straight paths of its object's POSITION movements as lines from m_initial to m_end, on copies
// of an authored line object or on new children "LineRender"; built once when it starts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/gameplay/EasingCurve.h"

namespace ZBGameplay {

class PatternDrawer : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_lineRenderPrefab", &PatternDrawer::m_lineRenderPrefab)
            .Field("m_lineMat", &PatternDrawer::m_lineMat)
            .Field("m_lineCurve", &PatternDrawer::m_lineCurve);
    }

    void Start() override;

    engine::Ref<engine::GameObject> m_lineRenderPrefab;
    engine::Color m_lineMat = engine::Color::Clear(); // the line's colour; clear keeps the line's own
    EasingCurve m_lineCurve{engine::EaseType::Linear, 0.1f, 0.1f};
};

} // namespace ZBGameplay
