#include "engine/particles/ParticleCurves.h"

#include <algorithm>

namespace engine {
namespace {

// Index of the key at or after `age` among n keys ordered by t, and the blend towards it from the one before.
template <class Keys> bool Locate(const Keys& keys, float age, size_t& after, float& blend) {
    if (age <= keys.front().t) {
        after = 0;
        blend = 0.0f;
        return false;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (age < keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            after = i;
            blend = span > 0.0f ? (age - keys[i - 1].t) / span : 1.0f;
            return true;
        }
    }
    after = keys.size() - 1;
    blend = 0.0f;
    return false;
}

} // namespace

float ParticleCurves::Evaluate(const std::vector<SizeKey>& keys, float age) {
    if (keys.empty()) {
        return 1.0f;
    }
    size_t after = 0;
    float blend = 0.0f;
    if (!Locate(keys, age, after, blend)) {
        return keys[after].v;
    }
    return keys[after - 1].v + (keys[after].v - keys[after - 1].v) * blend;
}

Color ParticleCurves::Evaluate(const std::vector<ColorKey>& keys, float age) {
    if (keys.empty()) {
        return Color::White();
    }
    size_t after = 0;
    float blend = 0.0f;
    if (!Locate(keys, age, after, blend)) {
        return keys[after].color;
    }
    return Color::LerpUnclamped(keys[after - 1].color, keys[after].color, blend);
}

} // namespace engine
