#pragma once
// Base of what a UI element draws (Image, Text): a colour and whether the pointer can hit it. A graphic
// with raycastTarget receives pointer events even when fully transparent (invisible touch areas rely on it).
// Selectables tint their target graphic through stateColor without touching the authored colour.

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic : public UIBehaviour {
public:
    static void Reflect(auto& t) {
        t.Field("m_color", &Graphic::m_color).Field("m_raycastTarget", &Graphic::m_raycastTarget);
    }

    Color m_color = Color::White();
    bool m_raycastTarget = true;

    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool raycastTarget() const { return m_raycastTarget; }

    // Multiplied into the colour when drawing; set by a Selectable's colour transition (runtime only).
    glm::vec4 stateColor() const { return m_stateColor; }
    void SetStateColor(glm::vec4 color) { m_stateColor = color; }

    void Collect(UINode& node) override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    glm::vec4 m_stateColor{1.0f};
};

} // namespace engine
