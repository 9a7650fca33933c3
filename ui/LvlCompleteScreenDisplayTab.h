#pragma once
// One line of the level summary: what happened to a driver and the money it made ("$15").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LvlCompleteScreenDisplayTab : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_detailsText", &LvlCompleteScreenDisplayTab::m_detailsText)
            .Field("m_moneyText", &LvlCompleteScreenDisplayTab::m_moneyText);
    }

    engine::Text* DetailsText() const { return m_detailsText.Get(); }
    engine::Text* MoneyText() const { return m_moneyText.Get(); }

    engine::Ref<engine::Text> m_detailsText;
    engine::Ref<engine::Text> m_moneyText;
};
