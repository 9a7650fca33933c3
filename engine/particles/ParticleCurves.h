#pragma once
// Values over a particle's life: size multipliers and colour multipliers as keys at normalised ages
// (0 = born, 1 = gone), straight lines between keys, held flat before the first and after the last.
// No keys means 1 (white) all along.

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct SizeKey {
    static void Reflect(auto& t) { t.Field("t", &SizeKey::t).Field("v", &SizeKey::v); }
    float t = 0.0f; // normalised age, keys in increasing order
    float v = 1.0f; // multiplies the start size
};

struct ColorKey {
    static void Reflect(auto& t) { t.Field("t", &ColorKey::t).Field("color", &ColorKey::color); }
    float t = 0.0f;
    Color color = Color::White(); // multiplies the start colour, alpha included
};

struct ParticleCurves {
    static float Evaluate(const std::vector<SizeKey>& keys, float age);
    static Color Evaluate(const std::vector<ColorKey>& keys, float age);
};

} // namespace engine
