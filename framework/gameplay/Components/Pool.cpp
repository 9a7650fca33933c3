/*
 * Copies the prefab's whole object and queues a reference to the matching component, first in,
 * first out. The constructor fills the queue through MakeCopy; GetElement pulls one with Take and
 * passes it to Hand for parenting and activation, and ReturnElement puts it at the back. A
 * handed-out element is no longer referenced here, so Clear cannot reach it.
 */
#include "framework/gameplay/Components/Pool.h"

#include "engine/core/World.h"

namespace ZBGameplay {
namespace {

// The component of the copy that matches the source's place on its object.
engine::Component* Counterpart(const engine::Component& source, engine::GameObject& copy) {
    const auto& sourceComponents = source.gameObject().components();
    const auto& copyComponents = copy.components();
    // Matching by index relies on the copy keeping the component order, and it tells two
    // components of the same type apart.
    for (size_t i = 0; i < sourceComponents.size() && i < copyComponents.size(); ++i) {
        if (sourceComponents[i].get() == &source) {
            return copyComponents[i].get();
        }
    }
    return nullptr;
}

} // namespace

Pool::Pool(bool dynamicSize, engine::Component* source, int32_t initialSize, engine::Transform* defaultParent)
    : m_prefab(source), m_dynamicSize(dynamicSize),
      m_defaultParent(defaultParent != nullptr ? &defaultParent->gameObject() : nullptr) {
    for (int32_t i = 0; i < initialSize; ++i) {
        // MakeCopy reads m_prefab and m_defaultParent, which the initialiser list has already set.
        // A failed copy is skipped, so the queue can start shorter than initialSize.
        if (engine::Component* copy = MakeCopy()) {
            copy->gameObject().SetActive(false);
            m_elements.emplace_back(copy);
        }
    }
}

engine::Component* Pool::MakeCopy() {
    engine::Component* prefab = m_prefab.Get();
    engine::World* world = engine::World::Current();
    if (prefab == nullptr || world == nullptr) {
        return nullptr;
    }
    engine::GameObject* parent = m_defaultParent.Get();
    engine::GameObject* copy =
        world->Instantiate(prefab->gameObject(), parent != nullptr ? &parent->transform() : nullptr);
    copy->SetName(prefab->gameObject().name());
    return Counterpart(*prefab, *copy);
}

engine::Component* Pool::Take() {
    while (!m_elements.empty()) {
        engine::Component* element = m_elements.front().Get();
        m_elements.pop_front();
        if (element != nullptr) {
            return element;
        }
    }
    // A new copy goes straight to the caller and first enters the queue when it is returned.
    return m_dynamicSize ? MakeCopy() : nullptr;
}

void Pool::Hand(engine::Component& element, engine::Transform* newParent, bool worldPositionStays) {
    engine::GameObject* parent = m_defaultParent.Get();
    engine::Transform* to = newParent != nullptr ? newParent : (parent != nullptr ? &parent->transform() : nullptr);
    // The parent is set before activation, so code that reacts to activation finds the element in
    // its final place.
    element.transform().SetParent(to, worldPositionStays);
    element.gameObject().SetActive(true);
}

void Pool::ReturnElement(engine::Component* component) {
    if (component == nullptr) {
        return;
    }
    engine::GameObject* parent = m_defaultParent.Get();
    component->transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, true);
    m_elements.emplace_back(component);
    component->gameObject().SetActive(false);
}

void Pool::Clear() {
    engine::World* world = engine::World::Current();
    for (const auto& ref : m_elements) {
        if (engine::Component* element = ref.Get(); element != nullptr && world != nullptr) {
            world->Destroy(&element->gameObject());
        }
    }
    m_elements.clear();
}

} // namespace ZBGameplay
