#pragma once
// The shapes of the built-in mesh library (see MeshLibrary.h for their sizes).

#include <cstdint>

namespace engine {

enum class MeshId : int32_t { Box = 0, Cylinder = 1, Plane = 2, Sphere = 3 };
inline constexpr int MESH_ID_COUNT = 4;

}  // namespace engine
