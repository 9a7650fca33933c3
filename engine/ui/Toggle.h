#pragma once
// An on/off control: a click flips isOn, shows its graphic (the check mark) only while on, and reports the
// new value to the authored m_onValueChanged bindings (their argument, or "true"/"false" when they have
// none) and to the onValueChanged listeners.

#include <vector>

#include "engine/ui/RuntimeEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBinding.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(auto& t) {
        t.template Base<Selectable>()
            .Field("m_isOn", &Toggle::m_isOn)
            .Field("m_graphic", &Toggle::m_graphic)
            .Field("m_onValueChanged", &Toggle::m_onValueChanged);
    }

    bool m_isOn = true;
    Ref<Graphic> m_graphic; // shown while on (its component is enabled then)
    std::vector<UIBinding> m_onValueChanged;
    RuntimeEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Sets the value; notifies only when it changes and `notify` is set.
    void SetIsOn(bool value, bool notify = true);

    void Awake() override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void ShowGraphic();
};

} // namespace engine
