/*
 * Takes the layout node's graphic slot only while it is empty, so the first graphic collected
 * stays.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UILayout.h"

namespace engine {

void Graphic::Collect(UINode& node) {
    if (node.graphic == nullptr) {
        node.graphic = this;
    }
}

} // namespace engine
