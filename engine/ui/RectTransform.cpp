/*
 * Computes an element's rect from its parent's rect, its anchors and its size delta, and keeps the
 * Transform's local position in step with the anchored position. Rects are worked out anew on each
 * call, up through the parents to a root screen-space canvas or an element without a parent rect.
 * The setters for size and inset change only the fields; SyncTransform carries them to the
 * Transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = gameObject().transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrEmpty() const {
    const RectTransform* parent = parentRect();
    return parent != nullptr ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (const auto* canvas = gameObject().GetComponent<Canvas>();
        canvas != nullptr && canvas->isScreenSpace() && canvas->isRootCanvas()) {
        // Such a canvas takes its size from the screen side, so its own anchors and size delta
        // play no part.
        return {-m_pivot * canvas->size(), canvas->size()};
    }
    return ComputeRect(ParentRectOrEmpty());
}

// The pivot picks a point between the two anchors: in a parent from -100 to 100, anchors 0 and 1
// with a pivot of 0.5 give 0.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min + parent.size * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
    // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180; with equal anchors the
    // delta is the size.
    const glm::vec2 size = (m_anchorMax - m_anchorMin) * parent.size + m_sizeDelta;
    return {-m_pivot * size, size};
}

void RectTransform::SyncTransform(const Rect& parent) {
    Transform& t = gameObject().transform();
    const glm::vec2 local(t.localPosition());
    // A position other than the last one written here was set directly on the Transform. It is
    // read back against the old reference, before that is replaced.
    if (m_synced && local != m_lastWrittenLocal) {
        m_anchoredPosition = local - m_lastAnchorReference;
    }
    m_lastAnchorReference = AnchorReference(parent);
    m_lastWrittenLocal = m_lastAnchorReference + m_anchoredPosition;
    m_synced = true;
    t.SetLocalPosition(glm::vec3(m_lastWrittenLocal, t.localPosition().z));
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    m_anchoredPosition = position;
    if (gameObject().GetComponent<Canvas>() != nullptr && parentRect() == nullptr) {
        return; // a canvas root is placed by its canvas
    }
    // Forget any direct Transform write first: the new anchored position wins.
    const Rect parent = ParentRectOrEmpty();
    m_synced = false;
    SyncTransform(parent);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SetSizeWithCurrentAnchors(axis, size, ParentRectOrEmpty().size);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size, glm::vec2 parentSize) {
    const int a = static_cast<int>(axis);
    // The inverse of ComputeRect: 150 long between anchors 0 and 1 of a 200 parent needs a delta
    // of -50.
    m_sizeDelta[a] = size - parentSize[a] * (m_anchorMax[a] - m_anchorMin[a]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    m_anchorMin[a] = far ? 1.0f : 0.0f;
    m_anchorMax[a] = m_anchorMin[a];
    m_sizeDelta[a] = size;
    // Runs from the edge to the pivot: an inset of 10, size 40 and pivot 0.5 give 30 from a near
    // edge and -30 from a far one.
    m_anchoredPosition[a] = far ? -inset - size * (1.0f - m_pivot[a]) : inset + size * m_pivot[a];
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const Rect r = rect();
    const glm::mat4 m = gameObject().transform().localToWorldMatrix();
    // Bottom left, top left, top right, bottom right.
    const glm::vec2 local[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    }
}

// Takes the bounds of all four corners, so a rotated element gets a box that encloses it.
Rect RectTransform::WorldRect() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    glm::vec2 lo(c[0]);
    glm::vec2 hi(c[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, glm::vec2(c[i]));
        hi = glm::max(hi, glm::vec2(c[i]));
    }
    return {lo, hi - lo};
}

void RectTransform::Collect(UINode& node) {
    node.rect = this;
}

} // namespace engine
