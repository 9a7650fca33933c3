#pragma once
// The per-frame UI pass: finds the active root canvases, lays their trees out (canvas scaler, anchors,
// content size fitters, layout groups: widths first, then heights), writes each element's Transform, and
// records one node per element in draw order with what drawing and hit testing need. One per world, shared:
// UIRenderer lays out just before drawing (after the frame's last UI writes), and the next frame's event
// processing hit-tests that same pass (what the player saw), laying out again first only when it is stale.
// Node pointers are valid while the world's structure version stays what it was at the pass.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fwd.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Selectable;
class Text;

struct UINode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr; // the first enabled one (an Image or a Text)
    Image* image = nullptr;
    Text* text = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* layoutElement = nullptr;
    ScrollRect* scrollRect = nullptr;
    Selectable* selectable = nullptr;

    int parent = -1;
    int end = 0;                              // one past the last descendant
    Rect localRect;                           // own units, pivot at the origin
    glm::vec2 position{0.0f};                 // the pivot in canvas space (pixels on screen canvases)
    glm::vec2 scale{1.0f};                    // own units → canvas space
    float alpha = 1.0f;                       // canvas groups, multiplied down the tree
    bool interactable = true;                 // canvas groups
    bool blocksRaycasts = true;               // canvas groups
    bool clipsChildren = false;               // a scroll view's viewport
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f}; // x0, y0, x1, y1 in canvas space, from enclosing viewports
    LayoutSizes sizes[2];                     // a layout group's totals per axis

    // The rect in canvas space (pixels on screen canvases).
    Rect SpaceRect() const { return {position + scale * localRect.min, scale * localRect.size}; }
};

struct UICanvasFrame {
    Canvas* canvas = nullptr;
    int first = 0; // node range [first, end)
    int end = 0;
    bool screen = true;
    glm::mat4 model{1.0f}; // world canvases: canvas units → world
};

class UILayout {
public:
    // Lays out every active root canvas for a screen of this many pixels.
    void Update(World& world, int screenWidth, int screenHeight);
    // Update, unless the last pass still holds: made since the last Unsettle, for this world with the
    // structure it has now and for this screen size. True when it laid out.
    bool Refresh(World& world, int screenWidth, int screenHeight);
    // Game code runs next and may write any UI field: the next Refresh lays out again.
    void Unsettle() { m_settled = false; }
    // Passes made so far (tests and benchmarks count them).
    uint64_t passCount() const { return m_passes; }

    const std::vector<UINode>& nodes() const { return m_nodes; }
    // Screen canvases by sorting order (drawn first = lowest), then world canvases.
    const std::vector<UICanvasFrame>& canvases() const { return m_canvases; }
    // The topmost raycast target at a screen point, as a node index; -1 when nothing is hit.
    int Raycast(glm::vec2 screenPoint) const;
    // The node of `object`; -1 when it is not laid out (inactive, or outside every canvas).
    int Find(const GameObject& object) const;
    // The screen canvas frame holding node `index`; null for world canvases.
    const UICanvasFrame* FrameOf(int index) const;

private:
    void Gather(GameObject& object, int parent);
    void LayoutCanvas(UICanvasFrame& frame, int screenWidth, int screenHeight);
    LayoutSizes ElementSizes(int index, int axis);
    void Children(int index, std::vector<LayoutSizes>& sizes, std::vector<RectTransform*>& rects, int axis);

    std::vector<UINode> m_nodes;
    std::vector<UICanvasFrame> m_canvases;
    std::vector<GameObject*> m_viewports;
    CanvasRegistry m_registry;
    std::vector<LayoutSizes> m_childSizes;
    std::vector<RectTransform*> m_childRects;

    // What the last pass was made for (Refresh).
    const World* m_world = nullptr;
    uint64_t m_worldId = 0;
    uint64_t m_structure = 0;
    int m_width = -1;
    int m_height = -1;
    bool m_settled = false;
    uint64_t m_passes = 0;
};

} // namespace engine
