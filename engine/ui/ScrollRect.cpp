#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// The content's and the viewport's rects in the viewport's space (the content is the viewport's child).
struct Spans {
    Rect view;
    Rect content;
};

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

void ScrollRect::Clamp() {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    Spans s;
    if (content == nullptr || view == nullptr || !Measure(*content, *view, s)) {
        return;
    }
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !m_horizontal) || (a == 1 && !m_vertical)) {
            continue;
        }
        float delta = 0.0f;
        if (s.content.size[a] <= s.view.size[a]) {
            const float target = s.view.min[a] + (s.view.size[a] - s.content.size[a]) * content->m_pivot[a];
            delta = target - s.content.min[a];
        } else if (s.content.min[a] > s.view.min[a]) {
            delta = s.view.min[a] - s.content.min[a];
        } else if (s.content.max()[a] < s.view.max()[a]) {
            delta = s.view.max()[a] - s.content.max()[a];
        }
        if (delta != 0.0f) {
            content->m_anchoredPosition[a] += delta;
        }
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
    Clamp();
    content->SetAnchoredPosition(content->m_anchoredPosition);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    Spans s;
    if (content == nullptr || view == nullptr || !Measure(*content, *view, s) || s.content.size.y <= s.view.size.y) {
        return 1.0f;
    }
    return std::clamp((s.view.min.y - s.content.min.y) / (s.content.size.y - s.view.size.y), 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewport();
    Spans s;
    if (content == nullptr || view == nullptr || !Measure(*content, *view, s) || s.content.size.y <= s.view.size.y) {
        return;
    }
    const float target = s.view.min.y - std::clamp(value, 0.0f, 1.0f) * (s.content.size.y - s.view.size.y);
    content->SetAnchoredPosition(content->m_anchoredPosition + glm::vec2(0.0f, target - s.content.min.y));
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    m_dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    const float scale = data.canvasScale > 0.0f ? data.canvasScale : 1.0f;
    Scroll(data.delta / scale);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::Collect(UINode& node) {
    if (node.scrollRect == nullptr) {
        node.scrollRect = this;
    }
}

} // namespace engine
