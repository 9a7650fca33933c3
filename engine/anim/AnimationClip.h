#pragma once
// A key-framed animation: tracks that drive properties of an object and its children, and events
// that call methods by name when playback passes their time. Loaded from content (AnimationAssets)
// or built in code; immutable once shared with animators.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatedProperty.h"

namespace engine {

class LoadContext;

enum class AnimationInterpolation : int32_t {
    Linear = 0, // straight between keys
    Step,       // holds each key's value until the next key
    EaseInOut,  // cubic ease-in-out (smoothstep) between keys
};

struct AnimationTrack {
    std::string path; // child path from the animated object ("Panel/Title"); "" = the object itself
    AnimatedProperty property;
    AnimationInterpolation interpolation = AnimationInterpolation::Linear;
    std::vector<float> times;  // seconds, strictly increasing
    std::vector<float> values; // times.size() × property.floatCount, key after key

    void AddKey(float time, std::initializer_list<float> value);
    // Value at `time` seconds into `out` (property.floatCount floats); clamps to the first and last keys.
    void Sample(float time, float* out) const;
};

struct AnimationEvent {
    float time = 0.0f; // seconds, 0..length
    std::string function;
    std::string argument; // empty for methods without an argument
};

struct AnimationClip {
    std::string name;    // the resource path it was loaded from ("Animations/Popup/Intro"), or a code label
    float length = 0.0f; // seconds; 0 is a pose clip
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // kept sorted by time

    // Where `stateTime` seconds of playback land in the clip: wrapped when looping, clamped otherwise.
    float ClipTime(double stateTime, bool looping) const;

    // Reads the body of an {"animationClip": {...}} file strictly; false with `error` naming the file
    // and the JSON path.
    static bool FromJson(const nlohmann::json& body, LoadContext& ctx, AnimationClip& out, std::string& error);
};

} // namespace engine
