#pragma once
// A scroll view: dragging moves its content (vertically and/or horizontally) inside the viewport, which
// clips what it draws and what the pointer can hit. Content larger than the viewport keeps covering it;
// smaller content rests at its pivot side. How the limits hold (m_movementType): Clamped stops the content
// at them; Elastic lets a drag pull it past them with growing resistance, and when released it springs
// back within about m_elasticity seconds of unscaled time; Unrestricted has no limits. No inertia. The
// content must be a direct child of the viewport.

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    static void Reflect(auto& t) {
        t.Field("m_content", &ScrollRect::m_content)
            .Field("m_viewport", &ScrollRect::m_viewport)
            .Field("m_horizontal", &ScrollRect::m_horizontal)
            .Field("m_vertical", &ScrollRect::m_vertical)
            .Field("m_movementType", &ScrollRect::m_movementType)
            .Field("m_elasticity", &ScrollRect::m_elasticity);
    }

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport; // null: this object's rect
    bool m_horizontal = false;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Clamped;
    float m_elasticity = 0.1f; // seconds the spring-back takes, roughly (Elastic)

    void SetMovementType(MovementType type) { m_movementType = type; }
    void SetElasticity(float seconds) { m_elasticity = seconds > 0.0f ? seconds : 0.0f; }

    RectTransform* viewport() const;
    bool isDragging() const { return m_dragging; }
    // 0 at the bottom (left) end of the content, 1 at the top (right); 1 when nothing scrolls.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Moves the content by `delta` canvas units (only along the enabled axes), then holds it to the limits
    // as the movement type says (an Elastic view takes code's scrolling as clamped).
    void Scroll(glm::vec2 delta);
    // Brings a Clamped view's content back inside its limits (the layout pass calls it after every layout;
    // Elastic views spring back in LateUpdate instead, Unrestricted ones stay where they are).
    void Clamp();
    // How far the content must move (canvas units, per enabled axis) to lie within its limits if it were
    // moved by `delta` first.
    glm::vec2 OffsetToLimits(glm::vec2 delta = glm::vec2(0.0f)) const;

    // The elastic spring-back.
    void LateUpdate() override;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Collect(UINode& node) override;

private:
    void ClampNow();

    bool m_dragging = false;
    glm::vec2 m_dragStartContent{0.0f}; // content's anchored position when the drag began
    glm::vec2 m_dragStartPointer{0.0f}; // canvas units
    glm::vec2 m_springVelocity{0.0f};
};

template <> struct EnumNames<ScrollRect::MovementType> {
    static std::vector<std::pair<const char*, ScrollRect::MovementType>> Get() {
        return {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                {"Elastic", ScrollRect::MovementType::Elastic},
                {"Clamped", ScrollRect::MovementType::Clamped}};
    }
};

} // namespace engine
