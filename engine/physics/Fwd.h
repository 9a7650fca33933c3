#pragma once
// Forward declarations of the physics module, for headers that only name these types.
// (Collider and Collision are declared in engine/core/Fwd.h for the component hooks.)

#include <cstdint>

namespace engine {

class Collider;
class BoxCollider;
class SphereCollider;
class Rigidbody;
class Collision;
class PhysicsWorld;
class Physics;
class Layers;
struct LayerMask;
struct RaycastHit;
struct ContactPoint;
enum class ForceMode : int32_t;

}  // namespace engine
