#pragma once
// Clips and controllers by resource path under "<content>/resources" (for example
// "Animations/Popup/Intro"), loaded strictly on first use and shared for the whole run.
//
//   clip:       {"animationClip": {"length", "loop", "tracks": [...], "events": [...]}}
//   controller: {"animatorController": {"layers": [{"name", "default", "states": [...]}]}}
//
// engine/anim/README.md documents every key.

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimationAssets {
public:
    // Null with `error` ("<file>: <json path>: <what>") when missing, malformed or of another kind.
    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& path, std::string& error);
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& path, std::string& error);
    // Forgets every cached asset (tests, content reloads). Animators keep what they already hold.
    static void Clear();
    // Loads every clip and controller file under "<content>/resources/Animations"; false with the first error.
    static bool ValidateAll(std::string& error);
};

} // namespace engine
