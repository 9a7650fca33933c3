#pragma once
// The 32 physics layers by name, and which layer pairs collide. A game object's layer (0..31) picks
// its row here; ray and box casts filter by LayerMask instead and ignore this matrix.
//
// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game's
// own: 8 "Cars" (the AI cars; also reachable as "AICar"), 9 "Player", 10 "Props". Unnamed layers
// have an empty name. Every pair collides until told otherwise.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int32_t COUNT = 32;
    static constexpr int32_t DEFAULT = 0;
    static constexpr int32_t IGNORE_RAYCAST = 2;
    static constexpr int32_t CARS = 8;
    static constexpr int32_t PLAYER = 9;
    static constexpr int32_t PROPS = 10;

    // Layer index of a name, or -1 when no layer has it.
    static int32_t NameToLayer(std::string_view name);
    // Name of a layer; empty for unnamed layers and for indices outside 0..31.
    static const std::string& LayerToName(int32_t layer);
    // Names a layer (content may add its own); out-of-range indices are logged and ignored.
    static void SetLayerName(int32_t layer, std::string name);

    // Solid contacts and trigger enters between the two layers are skipped while ignored.
    static void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t a, int32_t b);
    // Bit mask of the layers that `layer` collides with (bit i set: collides with layer i).
    static uint32_t CollisionMask(int32_t layer);
    // Back to the built-in names and an all-colliding matrix (tests).
    static void Reset();
};

}  // namespace engine
