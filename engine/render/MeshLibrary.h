#pragma once
// The built-in low-poly meshes, flat-shaded (each face has its own vertices and normal), built once on
// first use and shared read-only. All are centred on the origin and fit a 1×1×1 cube:
//   Box: the unit cube. Cylinder: radius 0.5 around +y, height 1 (16 sides). Plane: 1×1 in XZ at y = 0,
//   facing +y (one-sided). Sphere: radius 0.5, an icosahedron subdivided once (80 faces).
// Triangles wind clockwise when seen from outside (left-handed world), so cross(b - a, c - a) points out.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshId.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length, the face normal
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangle list
};

class MeshLibrary {
public:
    // Valid for the life of the program. An id out of range logs an error and returns the box.
    static const MeshData& Get(MeshId id);
};

}  // namespace engine
