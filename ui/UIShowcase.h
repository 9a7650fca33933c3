#pragma once
// Starts the UI showcase scene: hands the root canvas to the screen manager and pushes the showcase
// page. Listed in the bootstrap's execution order, so the services exist when it wakes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class UIShowcase : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_rootCanvas", &UIShowcase::m_rootCanvas).Field("m_firstScreen", &UIShowcase::m_firstScreen);
    }

    void Awake() override;

    engine::Ref<engine::Canvas> m_rootCanvas;
    std::string m_firstScreen = "Prefabs/Screens/ShowcaseScreen";
};
