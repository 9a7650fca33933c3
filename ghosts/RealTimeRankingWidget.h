#pragma once
// A live ranking: a fixed set of rows for the top positions, refreshed on every RankingChanged, and an
// optional extra row that shows the local player when they are below the top rows.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZBGameplay {

class RankingCell;

class RealTimeRankingWidget : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_elements", &RealTimeRankingWidget::m_elements)
            .Field("m_extraElement", &RealTimeRankingWidget::m_extraElement);
    }

    void Refresh();

    void Awake() override;
    void OnDestroy() override;

    std::vector<engine::Ref<RankingCell>> m_elements;
    engine::Ref<RankingCell> m_extraElement; // optional

private:
    bool m_subscribed = false;
};

} // namespace ZBGameplay
