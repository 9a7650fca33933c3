#pragma once
// The state machine an Animator runs: layers of named states, each playing one clip, with a default
// state per layer and optional self-driven transitions ("Intro" ends → "Idle"). Loaded from content
// (AnimationAssets) or built in code and then Finalize()d; immutable once shared.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

class LoadContext;

struct AnimatorStateDef {
    std::string name;                          // "Intro"
    std::shared_ptr<const AnimationClip> clip; // null: an empty state (length 0, writes nothing)
    float speed = 1.0f;                        // multiplies the animator's speed; >= 0
    std::optional<bool> loop;                  // overrides the clip's loop flag when set
    std::string next;                          // state entered when this one reaches its end; "" = none

    // Filled by Finalize.
    int nextIndex = -1;
    int shortNameHash = 0; // Animator::StringToHash(name)
    int fullPathHash = 0;  // Animator::StringToHash("<layer name>.<name>")

    bool Loops() const { return loop.has_value() ? *loop : (clip != nullptr && clip->loop); }
    float Length() const { return clip != nullptr ? clip->length : 0.0f; }
};

struct AnimatorLayerDef {
    std::string name; // "Base Layer" for the first layer unless authored
    std::vector<AnimatorStateDef> states;
    std::string defaultState; // "" = the first state
    int defaultIndex = -1;    // filled by Finalize; -1 only when the layer has no states

    // Index of the state whose short or full-path hash is `hash`; -1 when none.
    int FindState(int hash) const;
};

struct AnimatorController {
    std::string name; // resource path, or a code label
    std::vector<AnimatorLayerDef> layers;

    // Checks names (unique per layer, default and next states exist), fills indices and hashes.
    bool Finalize(std::string& error);

    // Reads the body of an {"animatorController": {...}} file strictly, loading the clips it names;
    // false with `error` naming the file and the JSON path.
    static bool FromJson(const nlohmann::json& body, LoadContext& ctx, AnimatorController& out, std::string& error);
};

} // namespace engine
