#pragma once
// Where a UI element sits inside its parent's rect: anchors (fractions of the parent rect, 0..1), a pivot
// (fraction of the element's own rect), the pivot's offset from the anchors and the size beyond the
// anchors' span, all in canvas units (screen canvases: reference-resolution units; world canvases: the
// canvas's own units, turned into metres by its transform).
//
// The anchored position is the truth: the UI layout pass writes the object's Transform local x/y from it
// every frame, so the element follows its parent when the screen changes size. Code (or an animation) that
// writes Transform::localPosition directly is adopted by the next pass, as if it had set the anchored
// position. Rotation and scale live in the Transform as usual; screen canvases draw scale but not rotation.

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class RectTransform : public UIBehaviour {
public:
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static void Reflect(auto& t) {
        t.Field("m_anchorMin", &RectTransform::m_anchorMin)
            .Field("m_anchorMax", &RectTransform::m_anchorMax)
            .Field("m_pivot", &RectTransform::m_pivot)
            .Field("m_anchoredPosition", &RectTransform::m_anchoredPosition)
            .Field("m_sizeDelta", &RectTransform::m_sizeDelta);
    }

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};

    // The element's rect in its own units with the pivot at the origin, from the parent's current size.
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    // The parent element, null for a canvas root or an element whose parent has no RectTransform.
    RectTransform* parentRect() const;

    // Moves the pivot now (also writes the Transform, so world queries see it before the next pass).
    void SetAnchoredPosition(glm::vec2 position);
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the parent's span).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size, glm::vec2 parentSize);
    // Anchors to one parent edge, `inset` units from it, with the given size along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space through the Transform: bottom-left, top-left, top-right, bottom-right. For
    // elements of a screen canvas "world" is screen pixels (origin bottom-left), as the canvas root's
    // transform maps canvas units to pixels.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // The same corners' axis-aligned bounds, x/y only.
    Rect WorldRect() const;

    // The anchors' reference point for the pivot in the parent's space (parent pivot at the origin).
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    Rect ComputeRect(const Rect& parentRect) const;
    // Writes the Transform's local x/y from the anchored position, adopting a direct Transform write first.
    void SyncTransform(const Rect& parentRect);

    void Collect(UINode& node) override;

private:
    Rect ParentRectOrEmpty() const;

    // Bookkeeping for adopting direct writes to Transform::localPosition.
    glm::vec2 m_lastWrittenLocal{0.0f};
    glm::vec2 m_lastAnchorReference{0.0f};
    bool m_synced = false;
};

template <> struct EnumNames<RectTransform::Axis> {
    static std::vector<std::pair<const char*, RectTransform::Axis>> Get() {
        return {{"Horizontal", RectTransform::Axis::Horizontal}, {"Vertical", RectTransform::Axis::Vertical}};
    }
};

} // namespace engine
