#pragma once
// A scroll view: dragging moves its content (vertically and/or horizontally) inside the viewport, which
// clips what it draws and what the pointer can hit. Movement is clamped (no elastic overshoot, no inertia):
// content larger than the viewport keeps covering it; smaller content rests at its pivot side. The content
// must be a direct child of the viewport.

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Reflect(auto& t) {
        t.Field("m_content", &ScrollRect::m_content)
            .Field("m_viewport", &ScrollRect::m_viewport)
            .Field("m_horizontal", &ScrollRect::m_horizontal)
            .Field("m_vertical", &ScrollRect::m_vertical);
    }

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport; // null: this object's rect
    bool m_horizontal = false;
    bool m_vertical = true;

    RectTransform* viewport() const;
    bool isDragging() const { return m_dragging; }
    // 0 at the bottom (left) end of the content, 1 at the top (right); 1 when nothing scrolls.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Moves the content by `delta` canvas units (only along the enabled axes), then clamps it.
    void Scroll(glm::vec2 delta);
    // Brings the content back inside its limits (the layout pass calls it after every layout).
    void Clamp();

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Collect(UINode& node) override;

private:
    bool m_dragging = false;
};

} // namespace engine
