/*
 * Links game objects into a tree and reports what becomes live to the World. Parents own their
 * children and a scene owns its roots through unique_ptr, so the raw pointers returned here are
 * borrowed. A child's m_scene is null; scene() and activeInHierarchy() climb the parent links and
 * read it from the root. The mutating methods therefore change the links or flags first and call
 * the World last, when the climb gives the new answer.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Check.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first so that their destructors still see their object.
    m_components.clear();
    // Clearing here destroys the children while this object's name and transform still exist.
    m_transform.m_children.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* world = World::Current();
    ENGINE_FAIL_COND_V(world == nullptr, nullptr);
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        // A new object has no components, so linking it under a parent needs no activation call.
        raw->m_transform.m_parent = &parent->gameObject();
        parent->m_children.push_back(std::move(object));
    } else {
        world->PlaceRoot(std::move(object), world->activeScene());
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    ENGINE_FAIL_COND_V(!child, nullptr);
    GameObject* raw = child.get();
    // The parent link must be set before activeInHierarchy() below, which climbs through it.
    raw->m_transform.m_parent = this;
    raw->m_scene = nullptr;
    m_transform.m_children.push_back(std::move(child));
    World* world = World::Current();
    if (world != nullptr && raw->activeInHierarchy()) {
        world->OnObjectActivated(*raw);
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    World* world = World::Current();
    return world != nullptr ? world->FindByName(name) : nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->m_transform.m_parent != nullptr) {
        o = o->m_transform.m_parent;
    }
    return o->m_scene;
}

bool GameObject::activeInHierarchy() const {
    const GameObject* o = this;
    for (; o != nullptr; o = o->m_transform.m_parent) {
        if (!o->m_activeSelf) {
            return false;
        }
        // Stopping on the root keeps `o` non-null so that its scene can be read below.
        if (o->m_transform.m_parent == nullptr) {
            break;
        }
    }
    // A tree that is still being built (no scene yet) is not live.
    return o != nullptr && o->m_scene != nullptr;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    // Under an inactive parent both readings are false, so only the flag changes and no callback
    // runs.
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    const bool now = activeInHierarchy();
    World* world = World::Current();
    if (world == nullptr) {
        return;
    }
    if (now && !was) {
        world->OnObjectActivated(*this);
    } else if (!now && was) {
        world->OnObjectDeactivated(*this);
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    ENGINE_FAIL_COND_V(!component, nullptr);
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    World* world = World::Current();
    if (world != nullptr && activeInHierarchy()) {
        world->WakeComponent(*raw);
        // Awake may disable or destroy the component or deactivate this object, so all three are
        // checked after it.
        if (raw->m_enabled && !raw->m_destroyed && activeInHierarchy()) {
            world->EnableComponent(*raw);
        }
    }
    return raw;
}

std::string GameObject::Path() const {
    std::string path = m_name;
    for (const GameObject* o = m_transform.m_parent; o != nullptr; o = o->m_transform.m_parent) {
        path = o->m_name + "/" + path;
    }
    return path;
}

}  // namespace engine
