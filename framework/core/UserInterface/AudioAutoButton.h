#pragma once
// Plays the "AutoButton" click whenever the player presses any interactive control, so buttons need no
// sound of their own. A control tagged "DontTriggerAutoButtonSound" stays silent. Runs after every
// Update of the frame, when the UI event system has set this frame's selected object.

#include "engine/core/Component.h"

namespace ZBUserInterface {

class AudioAutoButton : public engine::Component {
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

    static void Reflect(auto&) {}

    void LateUpdate() override;
};

} // namespace ZBUserInterface
