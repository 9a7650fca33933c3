#include "framework/core/Haptics/HapticsSelection.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace ZBHaptics::Haptics {
namespace {

HapticsSelection::Source& Override() {
    static HapticsSelection::Source s_source;
    return s_source;
}

// The event system's read; the one place that knows the UI module. Only an interactive control counts:
// the event system may also report an object that merely took the press.
engine::GameObject* EventSystemSelection() {
    const engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    return selected != nullptr && selected->GetComponent<engine::Selectable>() != nullptr ? selected : nullptr;
}

} // namespace

engine::GameObject* HapticsSelection::SelectedInteractiveControl() {
    return Override() ? Override()() : EventSystemSelection();
}

void HapticsSelection::SetSource(Source source) {
    Override() = std::move(source);
}

} // namespace ZBHaptics::Haptics
