#pragma once
// The staged scene's level-complete overlay: its continue button plays the staged scene again.

#include "engine/core/Component.h"

class CPILevelCompleteScreen : public engine::Component {
public:
    static void Reflect(auto& t) { t.Method("PressedContinue", &CPILevelCompleteScreen::PressedContinue); }

    // Reloads the scene this overlay belongs to: by a single load when it is the active scene, otherwise
    // by unloading it and loading it again beside the others (so a staged scene opened over another one
    // restarts itself, not the scene under it).
    void PressedContinue();
};
