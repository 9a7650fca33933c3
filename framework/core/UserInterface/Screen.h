#pragma once
// Base of every full-screen page (start, game, level complete, ...). The screen manager creates screens
// from templates carrying this component and owns them until they are destroyed.

#include "engine/core/Component.h"

namespace ZBUserInterface {

class Screen : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Method("OnBackPressed", &Screen::OnBackPressed).Method("OnBlackClicked", &Screen::OnBlackClicked);
    }

    // For a back button: pops the top screen.
    virtual void OnBackPressed();
    // For a click on the screen's dark backdrop: pops the top screen.
    virtual void OnBlackClicked();
};

} // namespace ZBUserInterface
