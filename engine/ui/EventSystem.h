#pragma once
// Turns the pointer into UI events, once per frame before every Update (so the selected object and the
// buttons' handlers are settled before game code reads them). It hit-tests the screen canvases (topmost
// canvas by sorting order, then the last drawn element), honours canvas groups (blocksRaycasts = false
// lets the pointer through; interactable = false disables the selectables below), and delivers down, up,
// click, enter/exit and begin-drag / drag / end-drag to the handler interfaces of EventHandlers.h.
//
// One per world: an authored EventSystem object is used when the scene has one, otherwise the UI system
// creates "EventSystem" (kept across scene loads) the first time a canvas exists.

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class UILayout;

class EventSystem : public Component {
public:
    static constexpr const char* OBJECT_NAME = "EventSystem";

    static void Reflect(auto& t) { t.Field("m_dragThreshold", &EventSystem::m_dragThreshold); }

    float m_dragThreshold = 10.0f; // pixels the held pointer must move before a drag begins

    // The event system of the current world; null when there is none yet.
    static EventSystem* current();
    // The world's event system; with `create`, a new one when the world has none.
    static EventSystem* Get(World& world, bool create);

    // The selectable the pointer last went down on (null after a press on anything else).
    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { m_selected = object; }
    // True while the pointer is over a raycast target (as of this frame's processing).
    bool IsPointerOverGameObject() const { return static_cast<bool>(m_hovered); }

    // One frame of event processing against a layout made this frame.
    void Process(const UILayout& layout);

    // Calls `call(handler)` on every enabled handler of type H on `object`; false when there is none.
    template <class H, class F> static bool Execute(GameObject* object, F&& call);
    // The first object from `start` up the parent chain with an enabled handler of type H.
    template <class H> static GameObject* GetEventHandler(GameObject* start);
    // Execute on that first object; returns it (null when no object up the chain handles H).
    template <class H, class F> static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* target = GetEventHandler<H>(start);
        if (target != nullptr) {
            Execute<H>(target, call);
        }
        return target;
    }

private:
    void ProcessPress(const UILayout& layout, GameObject* hit, int hitIndex);
    void ProcessRelease(GameObject* hit);
    void ProcessDrag();
    void ProcessHover(GameObject* hit);

    Ref<GameObject> m_selected;
    Ref<GameObject> m_hovered;
    Ref<GameObject> m_pointerPress;
    Ref<GameObject> m_pointerDrag;
    PointerEventData m_data;
    bool m_pressed = false;
    bool m_eligibleForClick = false;
    glm::vec2 m_lastPosition{0.0f};
};

template <class H, class F> bool EventSystem::Execute(GameObject* object, F&& call) {
    if (object == nullptr) {
        return false;
    }
    // Handlers may add components or deactivate objects; call a snapshot of the ones present now.
    H* handlers[16];
    int count = 0;
    for (const auto& c : object->components()) {
        if (auto* h = ComponentCast<H>(c.get()); h != nullptr && c->isActiveAndEnabled() && count < 16) {
            handlers[count++] = h;
        }
    }
    for (int i = 0; i < count; ++i) {
        call(*handlers[i]);
    }
    return count > 0;
}

template <class H> GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr;) {
        for (const auto& c : o->components()) {
            if (ComponentCast<H>(c.get()) != nullptr && c->isActiveAndEnabled()) {
                return o;
            }
        }
        Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

} // namespace engine
