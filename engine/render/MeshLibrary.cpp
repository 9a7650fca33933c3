/*
 * Generates the four built-in meshes from corner positions and outward directions. The builders
 * feed AddQuad or AddTriangle, which settle the winding, compute the face normal and append three
 * fresh vertices per triangle, so faces share no vertices and shade flat. Get builds all four
 * meshes together on its first call and afterwards hands out references into the same static
 * array.
 */
#include "engine/render/MeshLibrary.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/log/Check.h"

namespace engine {
namespace {

// Adds one flat triangle, reordering it when needed so that its winding agrees with the outward
// normal: builders then only have to get the normal right.
void AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    // Swapping b and c reverses the cross product, so n is negated to match instead of being
    // computed again. The outward vector needs only to lie on the right side, not to have unit
    // length. The triangle must have some area, since a zero cross product cannot be normalized.
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    // Indices are 16-bit, which limits a mesh to 65536 vertices; the largest one here, the sphere,
    // has 80 × 3 = 240.
    const auto base = static_cast<uint16_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, n});
    mesh.vertices.push_back({b, n});
    mesh.vertices.push_back({c, n});
    mesh.indices.push_back(base);
    mesh.indices.push_back(static_cast<uint16_t>(base + 1));
    mesh.indices.push_back(static_cast<uint16_t>(base + 2));
}

// Splits the quad along its a-c diagonal, so the corners must be given in order around the edge.
// Either direction works, because AddTriangle corrects the winding.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    AddTriangle(mesh, a, b, c, outward);
    AddTriangle(mesh, a, c, d, outward);
}

MeshData BuildBox() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            // The modulo picks the two axes other than the normal's: for axis 1 (y), u runs along
            // z and v along x. Each is half an edge long, so c ± u ± v are the corners of the
            // face.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            AddQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return mesh;
}

MeshData BuildCylinder() {
    constexpr int SIDES = 16;
    MeshData mesh;
    const glm::vec3 top(0.0f, 0.5f, 0.0f);
    const glm::vec3 bottom(0.0f, -0.5f, 0.0f);
    for (int i = 0; i < SIDES; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / SIDES;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / SIDES;
        const glm::vec3 p0(0.5f * std::cos(a0), 0.0f, 0.5f * std::sin(a0));
        const glm::vec3 p1(0.5f * std::cos(a1), 0.0f, 0.5f * std::sin(a1));
        // The sum of two neighbouring rim points bisects the angle between them, which is the way
        // this flat side faces.
        const glm::vec3 side = glm::normalize(p0 + p1);
        AddQuad(mesh, p0 + bottom, p1 + bottom, p1 + top, p0 + top, side);
        AddTriangle(mesh, top, p0 + top, p1 + top, glm::vec3(0.0f, 1.0f, 0.0f));
        AddTriangle(mesh, bottom, p1 + bottom, p0 + bottom, glm::vec3(0.0f, -1.0f, 0.0f));
    }
    return mesh;
}

MeshData BuildPlane() {
    MeshData mesh;
    AddQuad(mesh, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
            {0.0f, 1.0f, 0.0f});
    return mesh;
}

MeshData BuildSphere() {
    // The golden ratio: with it, the twelve points (±1, ±t, 0) and their cyclic permutations are
    // the corners of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::array<glm::vec3, 12> v = {{{-1, t, 0},
                                    {1, t, 0},
                                    {-1, -t, 0},
                                    {1, -t, 0},
                                    {0, -1, t},
                                    {0, 1, t},
                                    {0, -1, -t},
                                    {0, 1, -t},
                                    {t, 0, -1},
                                    {t, 0, 1},
                                    {-t, 0, -1},
                                    {-t, 0, 1}}};
    constexpr std::array<std::array<int, 3>, 20> FACES = {{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                           {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                           {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                           {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}}};
    for (auto& p : v) {
        p = glm::normalize(p) * 0.5f;
    }
    MeshData mesh;
    auto onSphere = [](glm::vec3 p) { return glm::normalize(p) * 0.5f; };
    for (const auto& f : FACES) {
        const glm::vec3 a = v[f[0]];
        const glm::vec3 b = v[f[1]];
        const glm::vec3 c = v[f[2]];
        // Edge midpoints are pushed out to radius 0.5; left where they are, the four smaller
        // triangles would lie flat in the old face and add no roundness.
        const glm::vec3 ab = onSphere(a + b);
        const glm::vec3 bc = onSphere(b + c);
        const glm::vec3 ca = onSphere(c + a);
        for (const auto& tri :
             {std::array{a, ab, ca}, std::array{ab, b, bc}, std::array{ca, bc, c}, std::array{ab, bc, ca}}) {
            // The corner sum points from the origin through the triangle's centre, which is
            // outward for a solid around the origin.
            AddTriangle(mesh, tri[0], tri[1], tri[2], tri[0] + tri[1] + tri[2]);
        }
    }
    return mesh;
}

}  // namespace

const MeshData& MeshLibrary::Get(MeshId id) {
    static const std::array<MeshData, MESH_ID_COUNT> s_meshes = {BuildBox(), BuildCylinder(), BuildPlane(),
                                                                 BuildSphere()};
    const auto index = static_cast<int32_t>(id);
    ENGINE_FAIL_COND_V(index < 0 || index >= MESH_ID_COUNT, s_meshes[0]);
    return s_meshes[static_cast<size_t>(index)];
}

}  // namespace engine
