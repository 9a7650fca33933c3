#pragma once
// The core information pop-up ("no connection", notices): a body text that a caller may replace.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/PopUpBase.h"

namespace ZBCore::UI {

class PopUpInfo : public PopUpBase {
public:
    static void Reflect(auto& t) { t.template Base<PopUpBase>().Field("m_bodyText", &PopUpInfo::m_bodyText); }

    // A non-empty text replaces the authored body text.
    void Init(const std::string& bodyTextOverride);

    engine::Ref<engine::Text> m_bodyText;
};

} // namespace ZBCore::UI
