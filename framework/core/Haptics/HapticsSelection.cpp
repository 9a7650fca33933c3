#include "framework/core/Haptics/HapticsSelection.h"

namespace ZBHaptics::Haptics {
namespace {

HapticsSelection::Source& Override() {
    static HapticsSelection::Source s_source;
    return s_source;
}

// The event system's read; the one place that knows the UI module.
engine::GameObject* EventSystemSelection() {
    // No event system in this build yet: nothing is ever selected.
    return nullptr;
}

} // namespace

engine::GameObject* HapticsSelection::SelectedInteractiveControl() {
    return Override() ? Override()() : EventSystemSelection();
}

void HapticsSelection::SetSource(Source source) {
    Override() = std::move(source);
}

} // namespace ZBHaptics::Haptics
