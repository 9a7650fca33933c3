/*
 * Moves a content rect within a viewport and works out how far it lies outside its limits. Measure
 * puts both rects in one space, and OffsetToLimits turns them into a correction per axis that the
 * clamping, dragging and spring-back code share. Scroll applies a step and clamps it unless
 * movement is unrestricted. An elastic drag instead works from the state saved in OnBeginDrag and
 * may overshoot; once OnEndDrag clears m_dragging, LateUpdate pulls the content back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// The content's and the viewport's rects in the viewport's space (the content is the viewport's child).
struct Spans {
    Rect view;
    Rect content;
};

// The content's own rect has its pivot at the origin, so adding the anchor reference and the
// anchored position places it in its parent's space. That matches the viewport's rect only while
// the viewport is that parent.
bool Measure(const RectTransform& content, const RectTransform& viewport, Spans& out) {
    const RectTransform* parent = content.parentRect();
    const Rect parentRect = parent != nullptr ? parent->rect() : Rect{};
    const Rect own = content.rect();
    out.content = {content.AnchorReference(parentRect) + content.m_anchoredPosition + own.min, own.size};
    out.view = viewport.rect();
    return true;
}

} // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

// Returns zero both when the content is within its limits and when the content or viewport cannot
// be resolved. Disabled axes also stay zero.
glm::vec2 ScrollRect::OffsetToLimits(glm::vec2 delta) const {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    Spans s;
    glm::vec2 offset(0.0f);
    if (content == nullptr || view == nullptr || !Measure(*content, *view, s)) {
        return offset;
    }
    s.content.min += delta;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !m_horizontal) || (a == 1 && !m_vertical)) {
            continue;
        }
        // Content that fits is placed by its pivot: in a view from 0 to 100, content 40 long with
        // pivot 1 gets its minimum at 0 + 60 * 1 = 60, flush with the far end.
        if (s.content.size[a] <= s.view.size[a]) {
            const float target = s.view.min[a] + (s.view.size[a] - s.content.size[a]) * content->m_pivot[a];
            offset[a] = target - s.content.min[a];
        } else if (s.content.min[a] > s.view.min[a]) {
            // Larger content can leave a gap at one end only. In a view from 0 to 100, content
            // from 10 to 210 needs -10, and content from -120 to 80 needs +20.
            offset[a] = s.view.min[a] - s.content.min[a];
        } else if (s.content.max()[a] < s.view.max()[a]) {
            offset[a] = s.view.max()[a] - s.content.max()[a];
        }
    }
    return offset;
}

// Changes only the anchored position; Scroll writes the Transform itself afterwards.
void ScrollRect::ClampNow() {
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 offset = OffsetToLimits();
    if (offset != glm::vec2(0.0f)) {
        content->m_anchoredPosition += offset;
    }
}

void ScrollRect::Clamp() {
    if (m_movementType == MovementType::Clamped) {
        ClampNow();
    }
}

void ScrollRect::Scroll(glm::vec2 delta) {
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    glm::vec2 p = content->m_anchoredPosition;
    if (m_horizontal) {
        p.x += delta.x;
    }
    if (m_vertical) {
        p.y += delta.y;
    }
    content->m_anchoredPosition = p;
    if (m_movementType != MovementType::Unrestricted) {
        ClampNow();
    }
    // Passing the value back in looks redundant, but this call also writes the Transform, which
    // the direct assignments above do not.
    content->SetAnchoredPosition(content->m_anchoredPosition);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    Spans s;
    if (content == nullptr || view == nullptr || !Measure(*content, *view, s) || s.content.size.y <= s.view.size.y) {
        return 1.0f;
    }
    // With the view's minimum at -50 and size 100, content 300 long with its minimum at -150 gives
    // 100 / 200 = 0.5. The clamp covers content pulled past a limit.
    return std::clamp((s.view.min.y - s.content.min.y) / (s.content.size.y - s.view.size.y), 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    Spans s;
    if (content == nullptr || view == nullptr || !Measure(*content, *view, s) || s.content.size.y <= s.view.size.y) {
        return;
    }
    // Inverts verticalNormalizedPosition: value 0.5 in its example gives -50 - 0.5 * 200 = -150.
    // The anchored position then shifts by the difference, as it moves the content's minimum one
    // for one.
    const float target = s.view.min.y - std::clamp(value, 0.0f, 1.0f) * (s.content.size.y - s.view.size.y);
    content->SetAnchoredPosition(content->m_anchoredPosition + glm::vec2(0.0f, target - s.content.min.y));
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    m_dragging = true;
    // Drops speed left from an interrupted spring-back, so the next one starts from rest.
    m_springVelocity = glm::vec2(0.0f);
    const float scale = data.canvasScale > 0.0f ? data.canvasScale : 1.0f;
    // From the press, so the drag threshold's first pixels are not lost.
    m_dragStartPointer = data.pressPosition / scale;
    if (RectTransform* content = m_content.Get()) {
        m_dragStartContent = content->m_anchoredPosition;
    }
}

namespace {

// How far content pulled `overStretch` past a limit is drawn past it: it follows less and less, and never
// further than the viewport's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // With a view of 100, a pull of 100 shows as about 35 and a pull of 1000 as about 85. The
    // early return above keeps the division valid.
    const float pulled = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -pulled : pulled;
}

} // namespace

void ScrollRect::OnDrag(const PointerEventData& data) {
    const float scale = data.canvasScale > 0.0f ? data.canvasScale : 1.0f;
    if (m_movementType != MovementType::Elastic) {
        Scroll(data.delta / scale);
        return;
    }
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    if (content == nullptr || view == nullptr) {
        return;
    }
    // The target is rebuilt from the drag's start on each event. Adding steps to the already
    // damped position would apply the resistance again and again.
    glm::vec2 target = m_dragStartContent + (data.position / scale - m_dragStartPointer);
    if (!m_horizontal) {
        target.x = content->m_anchoredPosition.x;
    }
    if (!m_vertical) {
        target.y = content->m_anchoredPosition.y;
    }
    // OffsetToLimits measures from the current position, so it is given the step to the target
    // rather than the target itself.
    const glm::vec2 offset = OffsetToLimits(target - content->m_anchoredPosition);
    const glm::vec2 viewSize = view->rect().size;
    for (int a = 0; a < 2; ++a) {
        if (offset[a] != 0.0f) {
            // The limit is at target + offset; the content hangs past it by the rubber band's share.
            target[a] = target[a] + offset[a] + RubberDelta(-offset[a], viewSize[a]);
        }
    }
    content->SetAnchoredPosition(target);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::LateUpdate() {
    // While a drag is on, OnDrag owns the position and a spring would pull against it.
    if (m_movementType != MovementType::Elastic || m_dragging) {
        return;
    }
    RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 offset = OffsetToLimits();
    if (offset == glm::vec2(0.0f)) {
        m_springVelocity = glm::vec2(0.0f);
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    glm::vec2 position = content->m_anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        if (offset[a] == 0.0f) {
            continue;
        }
        // Zero elasticity snaps at once, which also protects the division below. A remainder under
        // half a unit snaps too, instead of creeping.
        if (m_elasticity <= 0.0f || std::abs(offset[a]) < 0.5f) {
            position[a] += offset[a];
            m_springVelocity[a] = 0.0f;
            continue;
        }
        // A critically damped spring towards the limit (the smooth-damp step), reaching it in about
        // m_elasticity seconds.
        const float omega = 2.0f / m_elasticity;
        // decay approximates exp(-x). From rest, 100 past the limit with elasticity 0.1 and dt
        // 0.05: omega is 20, x is 1, decay is about 0.368, temp is 100, and next is 200 * 0.368,
        // about 74 still to go.
        const float x = omega * dt;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = -offset[a];
        const float temp = (m_springVelocity[a] + omega * change) * dt;
        m_springVelocity[a] = (m_springVelocity[a] - omega * temp) * decay;
        const float next = (change + temp) * decay; // remaining distance past the limit
        const float limit = position[a] + offset[a];
        position[a] = limit + next;
        if (std::abs(next) < 0.5f) {
            position[a] = limit;
            m_springVelocity[a] = 0.0f;
        }
    }
    content->SetAnchoredPosition(position);
}

// The first scroll view collected on a node keeps the place; later ones do not replace it.
void ScrollRect::Collect(UINode& node) {
    if (node.scrollRect == nullptr) {
        node.scrollRect = this;
    }
}

} // namespace engine
