#pragma once
// A clickable control. A click (press and release on it while interactable) calls the authored m_onClick
// bindings in order through the type registry, then the code-side onClick listeners.
// Press feedback: while held the button shrinks to m_pressScale and springs back when let go (real time);
// a tap too quick to show as held still plays one dip. m_pressScale 1 switches it off.

#include <vector>

#include "engine/ui/RuntimeEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBinding.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(auto& t) {
        t.template Base<Selectable>()
            .Field("m_onClick", &Button::m_onClick)
            .Field("m_pressScale", &Button::m_pressScale)
            .Field("m_pressScaleTime", &Button::m_pressScaleTime)
            .Method("Press", &Button::Press);
    }

    std::vector<UIBinding> m_onClick;
    float m_pressScale = 0.95f;     // size while held, about the pivot; 1 switches the feedback off
    float m_pressScaleTime = 0.08f; // seconds to shrink; springing back takes twice as long
    RuntimeEvent<> onClick; // listeners from code; clones start without them

    // What a click does, also callable from code (ignored when not interactable).
    void Press();
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override;

protected:
    void UpdatePressFeedback(State state, float unscaledDeltaTime) override;

private:
    void SnapBack();

    bool m_held = false;      // shrinking (or shrunk) rather than springing back
    float m_from = 1.0f;      // scale when the current ease began
    float m_elapsed = 0.0f;   // seconds into it
    float m_pulseLeft = 0.0f; // seconds a quick tap still holds the button down
};

} // namespace engine
