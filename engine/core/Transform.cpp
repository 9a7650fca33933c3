/*
 * Stores only local poses and derives world poses on demand by recursing through the parents, so a
 * change to a parent shows in its descendants at once and each query costs more with depth. World
 * setters go the other way, converting the value into the parent's space before storing it.
 * Sibling order is the order of the owning vector, either the parent's children or the scene's
 * roots. SetParent ties these together: it records the world pose, moves ownership through the
 * World, restores the pose and then reports a change of activity.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Check.h"

namespace engine {

Transform* Transform::parent() const { return m_parent != nullptr ? &m_parent->transform() : nullptr; }

Transform* Transform::GetChild(int index) const {
    ENGINE_FAIL_COND_V(index < 0 || index >= childCount(), nullptr);
    return &m_children[static_cast<size_t>(index)]->transform();
}

// Takes one name per pass: "Panel/Button" looks for "Panel", then for "Button" among its children.
// The first sibling with a matching name is taken without backtracking, so a second "Panel" is not
// searched. An empty path gives null, while a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// Scans the owning list. An object in no list also gives 0, so 0 alone does not prove that it is
// the first sibling.
int Transform::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (m_parent != nullptr) {
        list = &m_parent->transform().m_children;
    } else if (m_owner->m_scene != nullptr) {
        list = &m_owner->m_scene->m_roots;
    }
    if (list == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == m_owner) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (m_parent != nullptr) {
        list = &m_parent->transform().m_children;
    } else if (m_owner->m_scene != nullptr) {
        list = &m_owner->m_scene->m_roots;
    }
    if (list == nullptr || list->empty()) {
        return;
    }
    const int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    // Moving the pointer out first means that erase drops an empty slot, not the object. `index`
    // is the final place: moving A to 2 in [A, B, C] leaves [B, C], then gives [B, C, A].
    auto moved = std::move((*list)[static_cast<size_t>(current)]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + index, std::move(moved));
    if (World* world = World::Current()) {
        world->NoteStructureChange();
    }
}

// The huge index is clamped to the last place, such as 3 among four siblings.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself; SetParent relies on this to refuse the object itself as
// well as its descendants.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return *t;
}

glm::vec3 Transform::position() const {
    return m_parent != nullptr ? m_parent->transform().TransformPoint(m_localPosition) : m_localPosition;
}

glm::quat Transform::rotation() const {
    return m_parent != nullptr ? m_parent->transform().rotation() * m_localRotation : m_localRotation;
}

// Multiplies per axis and ignores rotation: a parent of (2, 1, 1) and a child of (3, 1, 1) give
// (6, 1, 1) however the child is turned.
glm::vec3 Transform::lossyScale() const {
    return m_parent != nullptr ? m_parent->transform().lossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(const glm::vec3& p) {
    m_localPosition = m_parent != nullptr ? m_parent->transform().InverseTransformPoint(p) : p;
}

// Solves parentRotation * local = q, the inverse of what rotation() computes.
void Transform::SetRotation(const glm::quat& q) {
    m_localRotation = m_parent != nullptr ? glm::inverse(m_parent->transform().rotation()) * q : q;
}

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(f, up)) > 0.9999f) {
        // Near vertical, +y is almost parallel to `f` and cannot define a right axis. This
        // substitute keeps right at +x both for straight up and for straight down.
        up = glm::vec3(0, 0, -1) * (f.y > 0 ? 1.0f : -1.0f);
    }
    LookAt(position() + f, up);
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) {
        return;
    }
    // Left-handed: +z forward, +y up, +x right. Build the basis and take its rotation.
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);
    // Reached when worldUp is zero or parallel to the view direction. World +z is tried next; if
    // the direction lies along z too, +x is perpendicular to it.
    if (glm::dot(r, r) < 1e-12f) {
        r = glm::cross(glm::vec3(0, 0, 1), f);
        if (glm::dot(r, r) < 1e-12f) {
            r = glm::vec3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    // `f` and `r` are perpendicular unit vectors, so `u` needs no normalising. The columns are the
    // images of +x, +y and +z.
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    SetRotation(glm::quat_cast(basis));
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    return m_parent != nullptr ? m_parent->transform().localToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Scale, then rotation, then translation, the same order as localToWorldMatrix(), without
    // building matrices.
    const glm::vec3 p = m_localPosition + m_localRotation * (m_localScale * local);
    return m_parent != nullptr ? m_parent->transform().TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // The outermost transform is undone first, then this one in reverse order. With position (1,
    // 0, 0), scale 2 and no rotation, a root maps world (5, 0, 0) to (2, 0, 0). An axis with zero
    // scale yields 0 instead of a division by zero.
    const glm::vec3 inParent = m_parent != nullptr ? m_parent->transform().InverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(m_localRotation) * (inParent - m_localPosition);
    return glm::vec3(m_localScale.x != 0 ? unrotated.x / m_localScale.x : 0.0f,
                     m_localScale.y != 0 ? unrotated.y / m_localScale.y : 0.0f,
                     m_localScale.z != 0 ? unrotated.z / m_localScale.z : 0.0f);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* newParentObject = newParent != nullptr ? &newParent->gameObject() : nullptr;
    if (newParentObject == m_parent) {
        return;
    }
    // Parenting under its own subtree would make a cycle of owners, and the upward walks would not
    // end.
    ENGINE_FAIL_COND(newParent != nullptr && newParent->IsChildOf(*this));
    World* world = World::Current();
    ENGINE_FAIL_COND(world == nullptr);
    // All of this is read before detaching, since each value depends on the old parent chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = m_owner->activeInHierarchy();
    Scene* const ownScene = m_owner->scene();  // detaching forgets it

    std::unique_ptr<GameObject> self = world->DetachObject(*m_owner);
    if (!self) {
        return;
    }
    if (newParentObject != nullptr) {
        m_parent = newParentObject;
        m_owner->m_scene = nullptr;
        newParentObject->transform().m_children.push_back(std::move(self));
    } else {
        // m_parent is not set in this branch: it has to be null after DetachObject for the object
        // to count as a root.
        Scene* scene = ownScene != nullptr ? ownScene : &world->activeScene();
        m_owner->m_scene = scene;
        scene->m_roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        // The setters convert through the new parent: world (12, 0, 0) under an unrotated,
        // unscaled parent at (10, 0, 0) becomes local (2, 0, 0).
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = m_parent != nullptr ? m_parent->transform().lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3. Where the parent's scale is 0,
        // the world scale is stored as it is.
        m_localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                 parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    // Compared last, so callbacks see the final parent and pose. A move between two live parents
    // triggers neither call.
    const bool isActive = m_owner->activeInHierarchy();
    if (isActive && !wasActive) {
        world->OnObjectActivated(*m_owner);
    } else if (!isActive && wasActive) {
        world->OnObjectDeactivated(*m_owner);
    }
}

}  // namespace engine
