#pragma once
// A scroll bar: a handle inside a sliding area (the handle's parent rect) whose place shows a value
// 0..1 and whose length shows the visible share of what scrolls (size 0..1). Code sets both; when it
// is interactable, dragging the handle or pressing the area moves the value and tells onValueChanged.
// Direction names where value 0 is: LeftToRight and BottomToTop start at the left / bottom end,
// RightToLeft and TopToBottom at the right / top end. The handle's anchors are written at once and
// again whenever it is enabled, so a bar set before its first layout still shows right.

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RuntimeEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static void Reflect(auto& t) {
        t.template Base<Selectable>()
            .Field("m_handleRect", &Scrollbar::m_handleRect)
            .Field("m_direction", &Scrollbar::m_direction)
            .Field("m_value", &Scrollbar::m_value)
            .Field("m_size", &Scrollbar::m_size)
            .Field("m_numberOfSteps", &Scrollbar::m_numberOfSteps);
    }

    Ref<RectTransform> m_handleRect;
    Direction m_direction = Direction::LeftToRight;
    float m_value = 0.0f;        // 0..1
    float m_size = 0.2f;         // 0..1: the handle's share of the sliding area
    int32_t m_numberOfSteps = 0; // 0 or 1: continuous; n: the value snaps to n evenly spaced steps
    RuntimeEvent<float> onValueChanged;

    float value() const { return m_value; }
    float size() const { return m_size; }
    // Clamped to 0..1 (and snapped to the steps); tells onValueChanged when it changes and `notify` is set.
    void SetValue(float value, bool notify = true);
    void SetSize(float size);
    void SetDirection(Direction direction);
    bool vertical() const { return m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom; }
    // Writes the handle's anchors from the value and size.
    void UpdateVisuals();

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    // The value that puts the handle's centre (less the grab offset) under a screen point.
    float ValueAt(glm::vec2 screenPoint) const;
    float Snap(float value) const;

    float m_grabOffset = 0.0f; // pixels from the handle's centre to where it was grabbed
};

} // namespace engine
