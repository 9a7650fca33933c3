#pragma once
// Registers the audio components and records (and the routine host the audio fades run on) with the
// content registries.

namespace ZBAudio {

void RegisterAudioTypes();

} // namespace ZBAudio
