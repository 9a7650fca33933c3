#pragma once
// The root of a UI tree. Screen-space overlay canvases are drawn over the 3-D scene in sorting order (higher
// on top); the canvas scaler on the same object decides their units. World-space canvases are drawn in the
// 3-D pass through their object's transform (their units are RectTransform units scaled by the transform)
// and take no pointer events. A Canvas below another canvas is an ordinary element of the outer one.

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas : public UIBehaviour {
public:
    // Numbered like the usual UI engine's serialised values (1, screen space with a camera, is not offered).
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, WorldSpace = 2 };

    static void Reflect(auto& t) {
        t.Field("m_renderMode", &Canvas::m_renderMode)
            .Field("m_sortingLayerValue", &Canvas::m_sortingLayerValue)
            .Field("m_sortingOrder", &Canvas::m_sortingOrder);
    }

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    // Screen canvases: drawn and hit in ascending sorting layer, then ascending order within a layer;
    // the highest on top.
    int32_t m_sortingLayerValue = 0;
    int32_t m_sortingOrder = 0;

    bool isScreenSpace() const { return m_renderMode == RenderMode::ScreenSpaceOverlay; }
    // True when no ancestor has a Canvas.
    bool isRootCanvas() const;
    // The root canvas this element draws in (self or the outermost ancestor canvas); null when none.
    static Canvas* RootOf(GameObject& object);

    // Screen canvases only: recomputes the units from the screen size in pixels (the layout pass calls it
    // every frame; Awake uses the input's screen size so that early queries have sane values).
    void Refresh(int screenWidth, int screenHeight);
    // Pixels per canvas unit (1 without a scaler).
    float scaleFactor() const { return m_scaleFactor; }
    // The canvas size in its units (screen canvases; world canvases use their RectTransform).
    glm::vec2 size() const { return m_size; }
    // Where the canvas lies on the screen, in pixels (screen canvases).
    Rect pixelRect() const { return {m_pixelOrigin, m_size * m_scaleFactor}; }

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Collect(UINode& node) override;

private:
    friend class CanvasRegistry;
    // The canvas's slot in the live list; a copy (a clone) starts outside it.
    struct LiveSlot {
        int32_t index = -1;
        LiveSlot() = default;
        LiveSlot(const LiveSlot&) {}
        LiveSlot& operator=(const LiveSlot&) { return *this; }
    };

    float m_scaleFactor = 1.0f;
    glm::vec2 m_size{1080.0f, 1920.0f};
    glm::vec2 m_pixelOrigin{0.0f};
    LiveSlot m_liveSlot;
};

template <> struct EnumNames<Canvas::RenderMode> {
    static std::vector<std::pair<const char*, Canvas::RenderMode>> Get() {
        return {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                {"WorldSpace", Canvas::RenderMode::WorldSpace}};
    }
};

} // namespace engine
