#pragma once
// Fades and gates a whole subtree: alpha multiplies into every graphic below, interactable = false makes
// every selectable below non-interactable, blocksRaycasts = false lets the pointer pass through the subtree
// (to what lies behind). Nested groups multiply (alpha) and combine with "and" (the flags), unless a group
// ignores its parents.

#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    static void Reflect(auto& t) {
        t.Field("m_alpha", &CanvasGroup::m_alpha)
            .Field("m_interactable", &CanvasGroup::m_interactable)
            .Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
            .Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
    }

    float m_alpha = 1.0f; // 0..1
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on `object` and its ancestors add up to.
    static Effect Combined(GameObject& object);

    void Collect(UINode& node) override;
};

} // namespace engine
