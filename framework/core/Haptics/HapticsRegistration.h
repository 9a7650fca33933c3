#pragma once
// Registers the haptics manager with the content registry.

namespace ZBHaptics::Haptics {

void RegisterHapticsTypes();

} // namespace ZBHaptics::Haptics
