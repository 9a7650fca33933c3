#pragma once
// Forward declarations of the object model, for headers that only name these types.

#include <cstdint>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
class Scene;
class World;
class Collider;
class Collision;
template <class T>
class Ref;

}  // namespace engine
