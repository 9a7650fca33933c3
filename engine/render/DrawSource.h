#pragma once
// A component that adds its own entries to the frame's draw list (particle emitters): SceneRenderer::Build
// asks every enabled one on an active object, in scene order, after clearing the list.

namespace engine {

struct DrawList;

class DrawSource {
public:
    // Appends this frame's entries; must not keep pointers into the list.
    virtual void AppendDraws(DrawList& out) const = 0;

protected:
    ~DrawSource() = default;
};

} // namespace engine
