#pragma once
// Base of every UI component. The layout pass walks a canvas's objects once per frame and asks each UI
// component to put itself into that object's node, so the pass does one cast per component instead of
// one lookup per UI type.

#include "engine/core/Component.h"

namespace engine {

struct UINode;

class UIBehaviour : public Component {
public:
    // Records this component in `node` (the layout pass calls it only for enabled components).
    virtual void Collect(UINode& node) = 0;

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour&) = default;
};

} // namespace engine
