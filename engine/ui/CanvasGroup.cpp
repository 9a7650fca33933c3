/*
 * Works out the combined effect of nested groups by walking from an object up to its root, and
 * registers the group on its layout node.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Combined(GameObject& object) {
    Effect e;
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const auto* g = t->gameObject().GetComponent<CanvasGroup>();
        if (g == nullptr || !g->enabled()) {
            continue;
        }
        e.alpha *= g->m_alpha;
        e.interactable = e.interactable && g->m_interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->m_blocksRaycasts;
        // Stops only after this group's own values are in; a disabled group never gets here, so
        // its flag has no effect.
        if (g->m_ignoreParentGroups) {
            break;
        }
    }
    return e;
}

void CanvasGroup::Collect(UINode& node) {
    node.group = this;
}

} // namespace engine
