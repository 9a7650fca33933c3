#pragma once
// Small builders for the log viewer's interface, made at run time: rect objects, plain images, texts and
// buttons in the viewer's dark look.

#include <string>

#include <glm/glm.hpp>

#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace ZBDebug::DebugMenu::LoggerWidgets {

// The viewer's dark grey and light grey.
constexpr engine::Color DARK_GREY{0.15f, 0.15f, 0.15f, 1.0f};
constexpr engine::Color LIGHT_GREY{0.92f, 0.92f, 0.92f, 1.0f};

// A child of `parent` with a rect transform.
engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, glm::vec2 anchorMin,
                             glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta);
// Stretched over its parent, `left`, `right`, `top` and `bottom` units in from its edges.
engine::GameObject* MakeInset(const std::string& name, engine::GameObject* parent, float left, float right, float top,
                              float bottom);
engine::Image* AddImage(engine::GameObject* object, const engine::Color& color, bool raycastTarget,
                        float cornerRadius = 0.0f);
engine::Text* AddText(engine::GameObject* object, const std::string& text, float size, const engine::Color& color,
                      engine::TextAnchor alignment);
// A dark button whose label fits itself (best fit up to `maxTextSize`).
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& label,
                           float maxTextSize);

} // namespace ZBDebug::DebugMenu::LoggerWidgets
