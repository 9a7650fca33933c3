/*
 * Runs one pointer through a fixed sequence: hit test, hover changes, press, then either release
 * or drag. Process fills m_data first and the same record goes to every handler, carrying state
 * from one step to the next. A press stores its targets in m_pointerPress and m_pointerDrag, and
 * later frames use those rather than whatever lies under the pointer, until release clears them. A
 * drag owned by a different object gives up the press early.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// Objects from `object` up to, not including, `stop` (null: to the root).
template <class F> void ForChain(GameObject* object, GameObject* stop, F&& f) {
    // The parent is looked up after f returns, so f must leave the object alive, and a reparenting
    // inside f changes the rest of the walk.
    for (GameObject* o = object; o != nullptr && o != stop;) {
        f(o);
        Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
}

// Climbs from a until it meets an object that b lies under. If either is null or they share no
// ancestor the result is null, which makes ForChain run to the root.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x != nullptr;) {
        if (b != nullptr && b->transform().IsChildOf(x->transform())) {
            return x;
        }
        Transform* parent = x->transform().parent();
        x = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::current() {
    World* world = World::Current();
    return world != nullptr ? Get(*world, false) : nullptr;
}

// An existing event system wins over creation, so repeated calls with create set do not add a
// second one.
EventSystem* EventSystem::Get(World& world, bool create) {
    if (auto* found = world.FindObjectOfType<EventSystem>()) {
        return found;
    }
    if (!create) {
        return nullptr;
    }
    GameObject* object = GameObject::Create(OBJECT_NAME);
    world.DontDestroyOnLoad(object);
    return object->AddComponent<EventSystem>();
}

void EventSystem::Process(const UILayout& layout) {
    const glm::vec2 position = Input::mousePosition();
    const int hitIndex = layout.Raycast(position);
    GameObject* hit = hitIndex >= 0 ? layout.nodes()[static_cast<size_t>(hitIndex)].object : nullptr;
    // Movement counts only while a press is held, so hover events and the frame of the press
    // itself carry a zero delta.
    m_data.delta = m_pressed ? position - m_lastPosition : glm::vec2(0.0f);
    m_data.position = position;
    m_data.pointerCurrentRaycast = hit;

    // Hover goes first, so an object that is reached and pressed in the same frame gets its enter
    // before its down.
    ProcessHover(hit);
    if (Input::GetMouseButtonDown(0)) {
        ProcessPress(layout, hit, hitIndex);
    }
    // A press and release within one frame run both steps here. A release without a recorded press
    // is ignored.
    if (Input::GetMouseButtonUp(0) && m_pressed) {
        ProcessRelease(hit);
    } else if (m_pressed) {
        ProcessDrag();
    }
    m_lastPosition = position;

    // Tints after the events, so a press shows in the frame it happens.
    const float dt = Time::unscaledDeltaTime();
    for (const UINode& n : layout.nodes()) {
        if (n.selectable != nullptr) {
            n.selectable->UpdateTransition(n.interactable, dt);
        }
    }
}

// Only the parts of the two chains below the common ancestor are notified. Moving between two
// sibling buttons exits one and enters the other, while their panel hears nothing.
void EventSystem::ProcessHover(GameObject* hit) {
    GameObject* old = m_hovered.Get();
    if (old == hit) {
        return;
    }
    GameObject* common = CommonAncestor(old, hit);
    ForChain(old, common, [this](GameObject* o) {
        Execute<IPointerExitHandler>(o, [this](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
    });
    m_hovered = hit;
    ForChain(hit, common, [this](GameObject* o) {
        Execute<IPointerEnterHandler>(o, [this](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
    });
}

void EventSystem::ProcessPress(const UILayout& layout, GameObject* hit, int hitIndex) {
    m_pressed = true;
    m_eligibleForClick = true;
    m_data.pressPosition = m_data.position;
    m_data.delta = glm::vec2(0.0f);
    m_data.dragging = false;
    const UICanvasFrame* frame = hitIndex >= 0 ? layout.FrameOf(hitIndex) : nullptr;
    // With no element hit there is no canvas to ask, so one pixel counts as one unit.
    m_data.canvasScale = frame != nullptr ? frame->canvas->scaleFactor() : 1.0f;

    // Pressing anything else drops the selection; an interactable selectable takes it.
    GameObject* selectableObject = GetEventHandler<Selectable>(hit);
    auto* selectable = selectableObject != nullptr ? selectableObject->GetComponent<Selectable>() : nullptr;
    // Selection is settled before OnPointerDown is sent, so a down handler can read the new
    // selection or replace it.
    m_selected = selectable != nullptr && selectable->IsInteractable() ? selectableObject : nullptr;

    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [this](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    // An object that handles clicks but not downs still has to own the press, or ProcessRelease
    // would have nothing to click.
    if (press == nullptr) {
        press = GetEventHandler<IPointerClickHandler>(hit);
    }
    m_pointerPress = press;
    m_pointerDrag = GetEventHandler<IDragHandler>(hit);
    m_data.pointerPress = m_pointerPress;
    m_data.pointerDrag = m_pointerDrag;
}

void EventSystem::ProcessRelease(GameObject* hit) {
    GameObject* press = m_pointerPress.Get();
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    // The click needs the nearest click handler under the release point to be the press owner
    // itself. If a child took the down and only its parent handles clicks, no click is sent.
    if (press != nullptr && m_eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    }
    if (m_data.dragging) {
        Execute<IEndDragHandler>(m_pointerDrag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    }
    // The state is cleared after the last event, so OnEndDrag still sees dragging as true and the
    // drag target in m_data.
    m_pressed = false;
    m_data.dragging = false;
    m_pointerPress = nullptr;
    m_pointerDrag = nullptr;
    m_data.pointerPress = nullptr;
    m_data.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag() {
    GameObject* drag = m_pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    const bool moving = m_data.delta != glm::vec2(0.0f);
    if (!m_data.dragging && moving) {
        const glm::vec2 d = m_data.position - m_data.pressPosition;
        // The distance is measured from the press point, so slow movement adds up over frames.
        // Squares are compared to avoid a root: with a threshold of 10, an offset of (6, 8) gives
        // 100 >= 100 and starts the drag.
        if (d.x * d.x + d.y * d.y >= m_dragThreshold * m_dragThreshold) {
            m_data.dragging = true;
            Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
        }
    }
    if (!m_data.dragging) {
        return;
    }
    // A drag taken by another object (a scroll view under a button) ends the press without a click.
    GameObject* press = m_pointerPress.Get();
    if (press != nullptr && press != drag) {
        // Clearing the press owner afterwards keeps the release from sending a second up. When one
        // object owns both press and drag, this is skipped and a click stays possible.
        Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
        m_eligibleForClick = false;
        m_pointerPress = nullptr;
        m_data.pointerPress = nullptr;
    }
    // The frame that begins the drag also reaches this point, so OnBeginDrag is followed at once
    // by the first OnDrag.
    if (moving) {
        Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(m_data); });
    }
}

} // namespace engine
