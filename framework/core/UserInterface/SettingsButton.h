#pragma once
// The gear button of the screens: opens the settings pop-up.

#include "engine/core/Component.h"

namespace ZBUserInterface {

class SettingsButton : public engine::Component {
public:
    static void Reflect(auto& t) { t.Method("OnPress", &SettingsButton::OnPress); }

    void OnPress();
};

} // namespace ZBUserInterface
