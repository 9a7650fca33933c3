/*
 * Registers the UI component types under fixed names, leaving the layout and entry components to
 * functions of their own. The strings are spelled out by hand, so renaming a C++ class leaves its
 * registered name unchanged.
 */
#include "engine/ui/UI.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EntryRegistration.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// A component added to the module needs its line here or in one of the two functions called below.
void UI::RegisterTypes() {
    RegisterComponent<RectTransform>("engine::RectTransform");
    RegisterComponent<Canvas>("engine::Canvas");
    RegisterComponent<CanvasScaler>("engine::CanvasScaler");
    RegisterComponent<CanvasGroup>("engine::CanvasGroup");
    RegisterComponent<Image>("engine::Image");
    RegisterComponent<Text>("engine::Text");
    RegisterComponent<Button>("engine::Button");
    RegisterComponent<Toggle>("engine::Toggle");
    RegisterComponent<ScrollRect>("engine::ScrollRect");
    RegisterLayoutTypes();
    RegisterComponent<EventSystem>("engine::EventSystem");
    RegisterEntryTypes();
}

} // namespace engine
