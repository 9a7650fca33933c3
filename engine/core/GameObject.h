#pragma once
// A named node of the scene graph: tag, layer, active flag, a Transform and the components it owns.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    static constexpr const char* UNTAGGED = "Untagged";

    ~GameObject() override;

    // Creates a root object in the world's active scene (or under `parent`). Active, no components.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // An object that belongs to no scene (content loading builds trees this way before placing them).
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Appends a detached tree as this object's last child; its active objects wake when this one is live.
    GameObject* AdoptChild(std::unique_ptr<GameObject> child);
    // First active object with this name in any loaded scene; null when none.
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int32_t layer() const { return m_layer; }
    void SetLayer(int32_t layer) { m_layer = layer; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const;

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    // Activation runs Awake (first time) and OnEnable of the subtree's components before it returns;
    // deactivation runs OnDisable and stops their routines.
    void SetActive(bool active);

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (!c->m_destroyed) {
                if (auto* typed = ComponentCast<T>(c.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : m_components) {
            if (auto* typed = ComponentCast<T>(c.get()); typed != nullptr && !c->m_destroyed) {
                result.push_back(typed);
            }
        }
        return result;
    }
    // Self first, then descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        VisitTree(includeInactive, [&found](GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> result;
        VisitTree(includeInactive, [&result](GameObject& o) {
            for (T* c : o.GetComponents<T>()) {
                result.push_back(c);
            }
            return true;
        });
        return result;
    }
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() {
        for (GameObject* o = this; o != nullptr; o = o->m_transform.m_parent) {
            if (T* c = o->GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Depth-first walk; `visit` returns false to stop. Inactive subtrees are skipped unless asked.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) {
        if (!includeInactive && !m_activeSelf) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (auto& child : m_transform.m_children) {
            if (!child->VisitTree(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    bool isDestroyed() const { return m_destroyPending; }
    // Path of names from the scene root, "Root/Child/Leaf".
    std::string Path() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);

    std::string m_name;
    std::string m_tag = UNTAGGED;
    int32_t m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
    Scene* m_scene = nullptr;  // the scene whose root list holds this object's root
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine
