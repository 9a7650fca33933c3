/*
 * Puts this component in the layout node's fitter slot, replacing any earlier entry.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/UILayout.h"

namespace engine {

void ContentSizeFitter::Collect(UINode& node) {
    node.fitter = this;
}

} // namespace engine
