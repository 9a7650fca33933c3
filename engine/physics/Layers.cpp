/*
 * Keeps one process-wide table of layer names and collision rows, which all the static Layers
 * methods share. Row i of the matrix is a bit mask of the layers that layer i collides with, and
 * changes are written to both rows of a pair so that it stays symmetric. Renaming a layer affects
 * later name lookups but not its index or its collisions.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/log/Check.h"

namespace engine {

namespace {

struct LayerTable {
    std::array<std::string, Layers::COUNT> names;
    std::array<uint32_t, Layers::COUNT> collides;

    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        names[Layers::CARS] = "Cars";
        names[Layers::PLAYER] = "Player";
        names[Layers::PROPS] = "Props";
        collides.fill(0xFFFFFFFFu);
    }
};

LayerTable& Table() {
    // Built on first use, so it is ready even when called during another file's static
    // initialization.
    static LayerTable s_table;
    return s_table;
}

bool InRange(int32_t layer) { return layer >= 0 && layer < Layers::COUNT; }

}  // namespace

int32_t Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them, layer 3 by default.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Table().names;
    for (int32_t i = 0; i < COUNT; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    // The cars' tag doubles as a layer name in older content.
    if (name == "AICar") {
        // Looks up whatever layer 8 is called now, so the alias survives a rename. The recursion
        // ends after one step: were that name itself "AICar", the loop above would have found it.
        return NameToLayer(Table().names[CARS]);
    }
    return -1;
}

const std::string& Layers::LayerToName(int32_t layer) {
    // Static because the method returns a reference, which has to outlive the call.
    static const std::string s_empty;
    return InRange(layer) ? Table().names[static_cast<size_t>(layer)] : s_empty;
}

void Layers::SetLayerName(int32_t layer, std::string name) {
    ENGINE_FAIL_COND(!InRange(layer));
    Table().names[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) {
    ENGINE_FAIL_COND(!InRange(a) || !InRange(b));
    auto& collides = Table().collides;
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    if (ignore) {
        // Each row loses the other layer's bit: for layers 8 and 9, row 8 drops 512 and row 9
        // drops 256. With a equal to b, both lines clear the same bit.
        collides[static_cast<size_t>(a)] &= ~bitB;
        collides[static_cast<size_t>(b)] &= ~bitA;
    } else {
        collides[static_cast<size_t>(a)] |= bitB;
        collides[static_cast<size_t>(b)] |= bitA;
    }
}

bool Layers::GetIgnoreLayerCollision(int32_t a, int32_t b) {
    if (!InRange(a) || !InRange(b)) {
        return false;
    }
    // One row is enough to answer for the pair, since IgnoreLayerCollision updates both.
    return (Table().collides[static_cast<size_t>(a)] & (1u << b)) == 0;
}

uint32_t Layers::CollisionMask(int32_t layer) {
    return InRange(layer) ? Table().collides[static_cast<size_t>(layer)] : 0u;
}

void Layers::Reset() { Table().Reset(); }

}  // namespace engine
