/*
 * Hands this element to its node, replacing any set earlier.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/UILayout.h"

namespace engine {

void LayoutElement::Collect(UINode& node) {
    node.layoutElement = this;
}

} // namespace engine
