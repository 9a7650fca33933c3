#pragma once
// The boot scene's authored core UI set-up: the core canvas (drawn above the game's screens) and the
// templates of the debug menu, the information pop-up and the force-connection pop-up.

#include "engine/content/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/core/UI/CoreUI.h"

namespace ZBCore::Interface {

class CoreUIInterface : public engine::Component, public UI::CoreUI::IDelegate {
public:
    static void Reflect(auto& t) {
        t.Field("m_prefabDebugMenu", &CoreUIInterface::m_prefabDebugMenu)
            .Field("m_prefabInfoPopUp", &CoreUIInterface::m_prefabInfoPopUp)
            .Field("m_prefabForceConnectionPopUp", &CoreUIInterface::m_prefabForceConnectionPopUp)
            .Field("m_canvas", &CoreUIInterface::m_canvas);
    }

    const engine::GameObject* GetInfoPopUp() const override { return m_prefabInfoPopUp.get(); }
    const engine::GameObject* GetForceConnectionPopUp() const override { return m_prefabForceConnectionPopUp.get(); }
    engine::Canvas* GetCanvas() const override { return m_canvas.Get(); }

    engine::TemplateRef m_prefabDebugMenu;
    engine::TemplateRef m_prefabInfoPopUp;            // "Prefabs/Popups/PopUpInfo"
    engine::TemplateRef m_prefabForceConnectionPopUp; // not authored in this game (it plays offline)
    engine::Ref<engine::Canvas> m_canvas;
};

} // namespace ZBCore::Interface
