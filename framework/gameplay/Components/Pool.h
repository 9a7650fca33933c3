#pragma once
// A pool of copies of one component's object: idle copies wait deactivated under m_defaultParent and are
// handed out activated; returned ones go back to the queue. With m_dynamicSize an empty pool makes a new
// copy; without it an empty pool hands out none. A pool of size 0 is simply empty from the start.
// Elements are held by weak reference: one destroyed while idle is skipped.

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ZBGameplay {

class Pool {
public:
    Pool(bool dynamicSize, engine::Component* source, int32_t initialSize, engine::Transform* defaultParent);

    template <class T> T* GetElement(engine::Transform* newParent, bool worldPositionStays) {
        engine::Component* element = Take();
        T* typed = dynamic_cast<T*>(element);
        if (typed == nullptr) {
            return nullptr; // none, or not a T (which is not queued again)
        }
        Hand(*element, newParent, worldPositionStays);
        return typed;
    }
    template <class T> T* GetElement() {
        return GetElement<T>(m_defaultParent.Get() != nullptr ? &m_defaultParent->transform() : nullptr, true);
    }
    void ReturnElement(engine::Component* component);
    // Destroys the idle elements; those handed out stay.
    void Clear();
    size_t idleCount() const { return m_elements.size(); }

private:
    engine::Component* Take();
    engine::Component* MakeCopy();
    void Hand(engine::Component& element, engine::Transform* newParent, bool worldPositionStays);

    std::deque<engine::Ref<engine::Component>> m_elements;
    engine::Ref<engine::Component> m_prefab;
    bool m_dynamicSize = false;
    engine::Ref<engine::GameObject> m_defaultParent;
};

} // namespace ZBGameplay
