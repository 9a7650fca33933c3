#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/MeshLibrary.h"

namespace {

struct MeshCase {
    engine::MeshId id;
    size_t triangles;
    bool closed;  // every face has an opposite partner: the mesh encloses its centre
};

}  // namespace

TEST(EngineRenderMeshLibrary, MeshesAreFlatWoundOutwardAndFitTheUnitCube) {
    const MeshCase cases[] = {
        {engine::MeshId::Box, 12, true},
        {engine::MeshId::Cylinder, 16 * 4, true},
        {engine::MeshId::Plane, 2, false},
        {engine::MeshId::Sphere, 80, true},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        const engine::MeshData& mesh = engine::MeshLibrary::Get(c.id);
        ASSERT_EQ(mesh.indices.size(), c.triangles * 3);
        glm::vec3 lo(1e9f);
        glm::vec3 hi(-1e9f);
        for (const auto& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f);
        EXPECT_NEAR(hi.z - lo.z, 1.0f, 0.05f);  // the sphere's icosahedron does not touch the cube at ±z
        EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-4f);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto& a = mesh.vertices[mesh.indices[t]];
            const auto& b = mesh.vertices[mesh.indices[t + 1]];
            const auto& d = mesh.vertices[mesh.indices[t + 2]];
            // Flat: the three corners share the face normal.
            EXPECT_EQ(a.normal, b.normal);
            EXPECT_EQ(a.normal, d.normal);
            // Wound so that cross(b - a, c - a) points along the normal, which points away from the centre.
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            EXPECT_GT(glm::dot(n, a.normal), 0.0f);
            const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            if (c.closed) {
                EXPECT_GT(glm::dot(centroid, a.normal), 0.0f);
            } else {
                EXPECT_EQ(a.normal, glm::vec3(0.0f, 1.0f, 0.0f));
            }
        }
    }
}

TEST(EngineRenderMeshLibrary, SphereVerticesLieOnRadiusHalf) {
    for (const auto& v : engine::MeshLibrary::Get(engine::MeshId::Sphere).vertices) {
        EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
    }
}
