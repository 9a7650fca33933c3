#pragma once
// A clickable control. A click (press and release on it while interactable) calls the authored m_onClick
// bindings in order through the type registry, then the code-side onClick listeners.

#include <vector>

#include "engine/ui/RuntimeEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBinding.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(auto& t) {
        t.template Base<Selectable>().Field("m_onClick", &Button::m_onClick).Method("Press", &Button::Press);
    }

    std::vector<UIBinding> m_onClick;
    RuntimeEvent<> onClick; // listeners from code; clones start without them

    // What a click does, also callable from code (ignored when not interactable).
    void Press();
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace engine
