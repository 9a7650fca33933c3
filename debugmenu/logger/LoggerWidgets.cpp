/*
 * Assembles the viewer's interface parts from engine components. MakeRect creates an object with
 * its rect transform, and MakeInset and MakeButton build on it, while AddImage and AddText put
 * visuals on an object that already exists. The builders keep no state of their own and hand back
 * the raw pointer to what they made.
 */
#include "debugmenu/logger/LoggerWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ZBDebug::DebugMenu::LoggerWidgets {

engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, glm::vec2 anchorMin,
                             glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
    // A null parent is accepted and reaches Create as a null transform.
    engine::GameObject* object = engine::GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
    auto* rt = object->AddComponent<engine::RectTransform>();
    rt->m_anchorMin = anchorMin;
    rt->m_anchorMax = anchorMax;
    rt->m_pivot = pivot;
    rt->m_sizeDelta = sizeDelta;
    rt->SetAnchoredPosition(position);
    return object;
}

// Shrinks a fully stretched rect by the margins and shifts its centre towards the smaller one.
// Margins of 15 left, 15 right, 15 top and 96 bottom give a size delta of (-30, -111) and a
// position of (0, 40.5).
engine::GameObject* MakeInset(const std::string& name, engine::GameObject* parent, float left, float right, float top,
                              float bottom) {
    return MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f},
                    {-(left + right), -(top + bottom)});
}

engine::Image* AddImage(engine::GameObject* object, const engine::Color& color, bool raycastTarget,
                        float cornerRadius) {
    auto* image = object->AddComponent<engine::Image>();
    image->m_color = color;
    image->m_raycastTarget = raycastTarget;
    image->m_cornerRadius = cornerRadius;
    return image;
}

engine::Text* AddText(engine::GameObject* object, const std::string& text, float size, const engine::Color& color,
                      engine::TextAnchor alignment) {
    auto* t = object->AddComponent<engine::Text>();
    t->m_text = text;
    t->m_fontSize = size;
    t->m_color = color;
    t->m_alignment = alignment;
    // Keeps a label from taking the pointer in place of the button image under it.
    t->m_raycastTarget = false;
    return t;
}

engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& label,
                           float maxTextSize) {
    engine::GameObject* object = MakeRect(name, parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 40});
    AddImage(object, DARK_GREY, true, 10.0f);
    auto* button = object->AddComponent<engine::Button>();
    // Inside the 100 by 40 button these margins leave the label 88 by 32 units.
    engine::GameObject* labelObject = MakeInset("Text", object, 6, 6, 4, 4);
    engine::Text* text = AddText(labelObject, label, maxTextSize, LIGHT_GREY, engine::TextAnchor::MiddleCenter);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8.0f);
    text->SetResizeTextMaxSize(maxTextSize);
    return button;
}

} // namespace ZBDebug::DebugMenu::LoggerWidgets
