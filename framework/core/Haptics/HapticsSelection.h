#pragma once
// Where the haptics manager learns which interactive control the player is touching: the UI event
// system's currently selected object, when it carries an interactive-control (selectable) component.
// Tests and other input layers can install their own source.

#include <functional>

#include "engine/core/GameObject.h"

namespace ZBHaptics::Haptics {

class HapticsSelection {
public:
    using Source = std::function<engine::GameObject*()>;

    // The selected interactive control of this frame, or null.
    static engine::GameObject* SelectedInteractiveControl();
    // Replaces the event-system read; an empty function restores it.
    static void SetSource(Source source);
};

} // namespace ZBHaptics::Haptics
