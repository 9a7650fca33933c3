/*
 * Maps a value from 0 to 1 to a handle's anchors, and pointer positions back to a value. Presses
 * and drags go through ValueAt into SetValue, which snaps, stores, redraws and then notifies.
 * m_grabOffset, set on press, carries the grip point through the drag.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// n steps make n - 1 intervals: with 5 steps, 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
float Scrollbar::Snap(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    if (m_numberOfSteps > 1) {
        const float steps = static_cast<float>(m_numberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    return value;
}

// Non-finite input becomes 0, as clamping would let NaN through. The value is stored before the
// event, so listeners read the new one.
void Scrollbar::SetValue(float value, bool notify) {
    const float snapped = Snap(std::isfinite(value) ? value : 0.0f);
    const bool changed = snapped != m_value;
    m_value = snapped;
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Raise(m_value);
    }
}

void Scrollbar::SetSize(float size) {
    m_size = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 0.0f;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_handleRect.Get();
    if (handle == nullptr) {
        return;
    }
    const int axis = vertical() ? 1 : 0;
    const float position = reversed() ? 1.0f - m_value : m_value;
    // Value 0.5 with size 0.2 starts at 0.5 * 0.8 = 0.4 and ends at 0.6. The other axis keeps
    // anchors 0 to 1.
    const float start = position * (1.0f - m_size);
    glm::vec2 anchorMin(0.0f);
    glm::vec2 anchorMax(1.0f);
    anchorMin[axis] = start;
    anchorMax[axis] = start + m_size;
    handle->m_anchorMin = anchorMin;
    handle->m_anchorMax = anchorMax;
}

// Loaded fields have not passed through the setters, so they are brought into range here, without
// an event.
void Scrollbar::Awake() {
    m_value = Snap(m_value);
    m_size = std::clamp(m_size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    UpdateVisuals();
}

float Scrollbar::ValueAt(glm::vec2 screenPoint) const {
    RectTransform* handle = m_handleRect.Get();
    RectTransform* area = handle != nullptr ? handle->parentRect() : nullptr;
    if (area == nullptr) {
        return m_value;
    }
    const int axis = vertical() ? 1 : 0;
    const Rect areaRect = area->WorldRect();
    const float handleLength = handle->WorldRect().size[axis];
    // For an area starting at pixel 100, 200 long, and a handle of 40, travel is 160; a centre at
    // 200 gives (200 - 100 - 20) / 160 = 0.5. The result may leave 0..1, and SetValue clamps it.
    const float travel = areaRect.size[axis] - handleLength;
    if (travel <= 0.0f) {
        return m_value;
    }
    const float centre = screenPoint[axis] - m_grabOffset;
    const float t = (centre - areaRect.min[axis] - handleLength * 0.5f) / travel;
    return reversed() ? 1.0f - t : t;
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) {
        return;
    }
    RectTransform* handle = m_handleRect.Get();
    const int axis = vertical() ? 1 : 0;
    if (handle != nullptr && handle->WorldRect().Contains(data.position)) {
        // Grabbing the handle keeps it where the finger holds it.
        m_grabOffset = data.position[axis] - handle->WorldRect().center()[axis];
        return;
    }
    // A press beside the handle brings the handle's centre under the finger.
    m_grabOffset = 0.0f;
    SetValue(ValueAt(data.position));
}

void Scrollbar::OnBeginDrag(const PointerEventData&) {}

void Scrollbar::OnDrag(const PointerEventData& data) {
    // Checked on each move, so a bar disabled in mid-drag stops following.
    if (IsInteractable()) {
        SetValue(ValueAt(data.position));
    }
}

void Scrollbar::OnEndDrag(const PointerEventData&) {}

} // namespace engine
