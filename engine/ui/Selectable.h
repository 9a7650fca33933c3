#pragma once
// Base of the interactive controls (Button, Toggle): the interactable switch and the colour transition of a
// target graphic between normal, highlighted (pointer over), pressed and disabled. The event system makes a
// selectable the current selected object when the pointer goes down on it. Tints fade over fadeDuration
// seconds of unscaled time.

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition : int32_t { None = 0, ColorTint = 1 };
    enum class State : int32_t { Normal = 0, Highlighted, Pressed, Disabled };

    static void Reflect(auto& t) {
        t.Field("m_interactable", &Selectable::m_interactable)
            .Field("m_transition", &Selectable::m_transition)
            .Field("m_targetGraphic", &Selectable::m_targetGraphic)
            .Field("m_normalColor", &Selectable::m_normalColor)
            .Field("m_highlightedColor", &Selectable::m_highlightedColor)
            .Field("m_pressedColor", &Selectable::m_pressedColor)
            .Field("m_disabledColor", &Selectable::m_disabledColor)
            .Field("m_fadeDuration", &Selectable::m_fadeDuration);
    }

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    Ref<Graphic> m_targetGraphic; // null: the graphic on this object
    Color m_normalColor = Color::White();
    Color m_highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float m_fadeDuration = 0.1f; // seconds, unscaled

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Own flag, enabled, active, and every canvas group above allows interaction.
    bool IsInteractable() const;
    State currentState() const;
    Graphic* targetGraphic() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnDisable() override;

    // Moves the target graphic's tint towards the state colour (and the press feedback of controls that
    // have one); `groupsAllow` is the canvas groups' verdict.
    void UpdateTransition(bool groupsAllow, float unscaledDeltaTime);
    // Extra scale of the control and everything under it, about its pivot, drawn and hit-tested but never
    // written into the Transform (so it composes with animated scale). 1 unless a press shows.
    float visualScale() const { return m_visualScale; }

    void Collect(UINode& node) override;

protected:
    // Called every UI pass with the state shown; a control with press feedback sets m_visualScale here.
    virtual void UpdatePressFeedback(State /*state*/, float /*unscaledDeltaTime*/) {}

    float m_visualScale = 1.0f;

    Selectable() = default;
    Selectable(const Selectable& other)
        : UIBehaviour(other), m_interactable(other.m_interactable), m_transition(other.m_transition),
          m_targetGraphic(other.m_targetGraphic), m_normalColor(other.m_normalColor),
          m_highlightedColor(other.m_highlightedColor), m_pressedColor(other.m_pressedColor),
          m_disabledColor(other.m_disabledColor), m_fadeDuration(other.m_fadeDuration) {}

private:
    State StateFor(bool interactable) const;

    bool m_pointerDown = false;
    bool m_pointerInside = false;
    glm::vec4 m_tint{1.0f};
    bool m_tintStarted = false;
};

template <> struct EnumNames<Selectable::Transition> {
    static std::vector<std::pair<const char*, Selectable::Transition>> Get() {
        return {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}};
    }
};

} // namespace engine
