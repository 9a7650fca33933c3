/*
 * Claims the node's graphic and image slots, unless another graphic came first.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UILayout.h"

namespace engine {

void Image::Collect(UINode& node) {
    if (node.graphic == nullptr) {
        node.graphic = this;
        node.image = this;
    }
}

} // namespace engine
