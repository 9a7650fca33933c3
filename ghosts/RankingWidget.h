#pragma once
// A ranking shown once: when it first becomes active it adds one row per participant, in ranking
// order, under its layout container. It is not refreshed afterwards.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZBGameplay {

class RankingCell;

class RankingWidget : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_cellModel", &RankingWidget::m_cellModel).Field("m_layout", &RankingWidget::m_layout);
    }

    void Start() override;

    engine::Ref<RankingCell> m_cellModel;     // the row template (an inactive row, or any row)
    engine::Ref<engine::GameObject> m_layout; // the vertical layout that holds the rows
};

} // namespace ZBGameplay
