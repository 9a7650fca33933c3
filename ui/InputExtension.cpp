#include "ui/InputExtension.h"

#include <algorithm>

#include "engine/input/Input.h"

glm::vec2 InputExtension::unescaledMousePosition() {
    // A window minimised to nothing reports no width; one pixel keeps the answer finite.
    const float width = static_cast<float>(std::max(1, engine::Input::screenWidth()));
    return engine::Input::mousePosition() / width;
}
