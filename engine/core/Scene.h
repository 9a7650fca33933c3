#pragma once
// A loaded scene: a name and the root objects it owns. Two instances with one name may coexist while
// the old one unloads (a level reloads its road scene every round).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    const std::string& name() const { return m_name; }
    int32_t handle() const { return m_handle; }
    // True from the load until an unload is requested.
    bool isLoaded() const { return m_loaded; }
    bool isValid() const { return m_handle != 0; }
    std::vector<GameObject*> GetRootGameObjects() const {
        std::vector<GameObject*> roots;
        roots.reserve(m_roots.size());
        for (const auto& r : m_roots) {
            roots.push_back(r.get());
        }
        return roots;
    }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    // True when `object` is the root at `index` (a cheap check that a remembered place still holds).
    bool IsRootAt(int index, const GameObject& object) const {
        return index >= 0 && index < rootCount() && m_roots[static_cast<size_t>(index)].get() == &object;
    }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;

    std::string m_name;
    int32_t m_handle = 0;
    bool m_loaded = false;
    bool m_persistent = false;  // the objects kept across scene loads
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine
