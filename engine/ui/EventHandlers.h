#pragma once
// Pointer event handlers. A component that derives from one of these receives that event when the pointer
// acts on its object or a descendant without a handler of its own: the event system delivers each event to
// the first object up the parent chain that has an enabled handler (to every handler on that object).

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};              // pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};         // where the press began
    glm::vec2 delta{0.0f};                 // pixels moved since the last event of this press
    float canvasScale = 1.0f;              // pixels per canvas unit of the pressed element's canvas
    Ref<GameObject> pointerCurrentRaycast; // topmost raycast target under the pointer (may be null)
    Ref<GameObject> pointerPress;          // object that took the press (may be null)
    Ref<GameObject> pointerDrag;           // object that takes the drag (may be null)
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// Press and release on the same handler, without a drag taken by another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
// Once the held pointer has moved past the event system's drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace engine
