/*
 * Registers the five layout components, each under its namespace-qualified name. That name is a
 * separate string, so renaming a class does not change it, and a new layout component needs its
 * own line here.
 */
#include "engine/ui/UI.h"

#include "engine/content/Reflect.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void UI::RegisterLayoutTypes() {
    RegisterComponent<HorizontalLayoutGroup>("engine::HorizontalLayoutGroup");
    RegisterComponent<VerticalLayoutGroup>("engine::VerticalLayoutGroup");
    RegisterComponent<GridLayoutGroup>("engine::GridLayoutGroup");
    RegisterComponent<LayoutElement>("engine::LayoutElement");
    RegisterComponent<ContentSizeFitter>("engine::ContentSizeFitter");
}

} // namespace engine
