/*
 * Ties a canvas to the live list and works out its units. Enabling adds it to CanvasRegistry,
 * disabling or destroying removes it, and Refresh turns the screen size into the scale, size and
 * origin that the getters return.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UILayout.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

// Keeps overwriting the result on the way up, so the outermost canvas wins. Disabled canvases
// count as well.
Canvas* Canvas::RootOf(GameObject& object) {
    Canvas* found = nullptr;
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            found = c;
        }
    }
    return found;
}

void Canvas::Refresh(int screenWidth, int screenHeight) {
    const auto* scaler = GetComponent<CanvasScaler>();
    // A missing or disabled scaler falls back to one unit per pixel.
    const CanvasScaler::Fit fit = scaler != nullptr && scaler->enabled()
                                      ? scaler->Compute(screenWidth, screenHeight)
                                      : CanvasScaler::Identity(screenWidth, screenHeight);
    m_scaleFactor = fit.scale;
    m_size = fit.size;
    m_pixelOrigin = fit.pixelOrigin;
}

Canvas::~Canvas() {
    // Does nothing if OnDisable has already taken the canvas out.
    CanvasRegistry::Remove(*this);
}

void Canvas::OnEnable() {
    CanvasRegistry::Add(*this);
}

void Canvas::OnDisable() {
    CanvasRegistry::Remove(*this);
}

void Canvas::Awake() {
    if (isScreenSpace()) {
        Refresh(Input::screenWidth(), Input::screenHeight());
    }
}

void Canvas::Collect(UINode& node) {
    node.canvas = this;
}

} // namespace engine
