/*
 * Flattens a world's root canvases into a list of nodes with final rects, then answers hit tests
 * from that list. Refresh calls Update unless the last pass still holds; Update runs Gather, which
 * adds parents before their children, and then LayoutCanvas for sizes, rects, positions and clips.
 * The sweeps lean on that order: forward indices meet parents first, backward ones meet children
 * first. Indices from Raycast and Find go stale at the next Update.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Disjoint boxes give an inverted one: x 0..10 against 50..60 yields x0 = 50 and x1 = 10. No point
// is both >= 50 and < 10, so Raycast rejects everything under it.
glm::vec4 Intersect(glm::vec4 a, const Rect& r) {
    return {std::max(a.x, r.min.x), std::max(a.y, r.min.y), std::min(a.z, r.max().x), std::min(a.w, r.max().y)};
}

} // namespace

bool UILayout::Refresh(World& world, int screenWidth, int screenHeight) {
    // The id is compared as well as the address, since a new world may be allocated where a
    // destroyed one was.
    if (m_settled && m_world == &world && m_worldId == world.id() && m_structure == world.structureVersion() &&
        m_width == screenWidth && m_height == screenHeight) {
        return false;
    }
    Update(world, screenWidth, screenHeight);
    return true;
}

void UILayout::Update(World& world, int screenWidth, int screenHeight) {
    ++m_passes;
    m_nodes.clear();
    m_canvases.clear();
    for (Canvas* canvas : m_registry.Roots(world)) {
        UICanvasFrame frame;
        frame.canvas = canvas;
        frame.screen = canvas->isScreenSpace();
        frame.first = static_cast<int>(m_nodes.size());
        m_viewports.clear();
        Gather(canvas->gameObject(), -1);
        frame.end = static_cast<int>(m_nodes.size());
        if (frame.end > frame.first) {
            LayoutCanvas(frame, screenWidth, screenHeight);
            m_canvases.push_back(frame);
        }
    }
    // Screen canvases by sorting layer, then order (ties keep scene order), world canvases after them.
    std::stable_sort(m_canvases.begin(), m_canvases.end(), [](const UICanvasFrame& a, const UICanvasFrame& b) {
        if (a.screen != b.screen) {
            return a.screen;
        }
        if (!a.screen) {
            return false;
        }
        if (a.canvas->m_sortingLayerValue != b.canvas->m_sortingLayerValue) {
            return a.canvas->m_sortingLayerValue < b.canvas->m_sortingLayerValue;
        }
        return a.canvas->m_sortingOrder < b.canvas->m_sortingOrder;
    });
    // Read after the pass: what its own writes (fitters, groups, transforms) did to the structure counts.
    m_world = &world;
    m_worldId = world.id();
    m_structure = world.structureVersion();
    m_width = screenWidth;
    m_height = screenHeight;
    m_settled = true;
}

void UILayout::Gather(GameObject& object, int parent) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return; // not a UI element: nothing below it is laid out or drawn
    }
    // Kept as an index because the recursion below grows m_nodes and may move its storage; the
    // node reference stays in the inner block for the same reason.
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    {
        UINode& node = m_nodes.back();
        node.object = &object;
        node.parent = parent;
        for (const auto& component : object.components()) {
            if (auto* ui = ComponentCast<UIBehaviour>(component.get()); ui != nullptr && component->enabled()) {
                ui->Collect(node);
            }
        }
        node.rect = rect;
        if (parent >= 0) {
            const UINode& p = m_nodes[static_cast<size_t>(parent)];
            node.alpha = p.alpha;
            node.interactable = p.interactable;
            node.blocksRaycasts = p.blocksRaycasts;
        }
        // With an inherited alpha of 0.5, a group alpha of 0.5 gives 0.25, or 0.5 when it ignores
        // its parents. Ignoring them can also turn interaction back on beneath a disabled group.
        if (const CanvasGroup* g = node.group) {
            if (g->m_ignoreParentGroups) {
                node.alpha = g->m_alpha;
                node.interactable = g->m_interactable;
                node.blocksRaycasts = g->m_blocksRaycasts;
            } else {
                node.alpha *= g->m_alpha;
                node.interactable = node.interactable && g->m_interactable;
                node.blocksRaycasts = node.blocksRaycasts && g->m_blocksRaycasts;
            }
        }
        if (node.scrollRect != nullptr) {
            RectTransform* viewport = node.scrollRect->viewport();
            // Pushed before the children are walked, so a viewport below this object is recognised
            // when Gather reaches it. Without one the scroll object itself clips, hence the search
            // after the push.
            m_viewports.push_back(viewport != nullptr ? &viewport->gameObject() : &object);
        }
        node.clipsChildren = std::find(m_viewports.begin(), m_viewports.end(), &object) != m_viewports.end();
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.activeSelf()) {
            Gather(child, index);
        }
    }
    // The subtree is the contiguous range [index, end). If root 0 has children 1 and 3, and 1 has
    // child 2, node 1 gets end 3 and the root gets 4, so jumping to end lands on the next sibling.
    m_nodes[static_cast<size_t>(index)].end = static_cast<int>(m_nodes.size());
}

// A layout group's totals win over the text's measure, and a LayoutElement then overrides the
// values it sets to zero or more; negative means unset. Height needs the width sweep finished,
// because text measures against localRect.size.x.
LayoutSizes UILayout::ElementSizes(int index, int axis) {
    const UINode& n = m_nodes[static_cast<size_t>(index)];
    LayoutSizes s;
    if (n.layoutGroup != nullptr) {
        s = n.sizes[axis];
    } else if (n.text != nullptr) {
        s.preferred = axis == 0 ? n.text->preferredWidth() : n.text->PreferredHeightForWidth(n.localRect.size.x);
    }
    if (const LayoutElement* e = n.layoutElement) {
        const float min = axis == 0 ? e->m_minWidth : e->m_minHeight;
        const float preferred = axis == 0 ? e->m_preferredWidth : e->m_preferredHeight;
        const float flexible = axis == 0 ? e->m_flexibleWidth : e->m_flexibleHeight;
        if (min >= 0.0f) {
            s.min = min;
        }
        if (preferred >= 0.0f) {
            s.preferred = preferred;
        }
        if (flexible >= 0.0f) {
            s.flexible = flexible;
        }
    }
    // A minimum of 100 over a preferred 40 yields preferred 100.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

// Fills two parallel lists with the direct children that take part in layout. LayoutCanvas reuses
// the same scratch vectors, so the contents last until the next call.
void UILayout::Children(int index, std::vector<LayoutSizes>& sizes, std::vector<RectTransform*>& rects, int axis) {
    sizes.clear();
    rects.clear();
    const UINode& n = m_nodes[static_cast<size_t>(index)];
    for (int j = index + 1; j < n.end; j = m_nodes[static_cast<size_t>(j)].end) {
        const UINode& child = m_nodes[static_cast<size_t>(j)];
        if (child.layoutElement != nullptr && child.layoutElement->m_ignoreLayout) {
            continue;
        }
        sizes.push_back(ElementSizes(j, axis));
        rects.push_back(child.rect);
    }
}

void UILayout::LayoutCanvas(UICanvasFrame& frame, int screenWidth, int screenHeight) {
    Canvas* canvas = frame.canvas;
    const size_t first = static_cast<size_t>(frame.first);
    const size_t end = static_cast<size_t>(frame.end);
    {
        UINode& root = m_nodes[first];
        if (frame.screen) {
            // Brings the canvas up to date with this screen before its size is read. The pivot
            // sits at the origin: 800 x 600 with pivot 0.5 gives a min of (-400, -300).
            canvas->Refresh(screenWidth, screenHeight);
            root.localRect = {-root.rect->m_pivot * canvas->size(), canvas->size()};
        } else {
            root.localRect = root.rect->ComputeRect(Rect{});
        }
    }
    // Axis 0 (width) completes both sweeps before axis 1 (height) starts, since a text's height
    // depends on its width. Rects computed during the width sweep have provisional heights, which
    // the second round replaces.
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes flow up: each group totals its children, deepest first.
        for (size_t i = end; i-- > first;) {
            UINode& n = m_nodes[i];
            if (n.layoutGroup != nullptr) {
                Children(static_cast<int>(i), m_childSizes, m_childRects, axis);
                n.sizes[axis] = n.layoutGroup->CalculateLayout(axis, m_childSizes, m_childRects, n.localRect.size);
            }
        }
        // Rects flow down: fitters size their element, then groups place their children.
        for (size_t i = first; i < end; ++i) {
            UINode& n = m_nodes[i];
            if (i != first) {
                const Rect parentRect = m_nodes[static_cast<size_t>(n.parent)].localRect;
                if (n.fitter != nullptr && n.fitter->fitFor(axis) != ContentSizeFitter::FitMode::Unconstrained) {
                    const LayoutSizes s = ElementSizes(static_cast<int>(i), axis);
                    const float size =
                        n.fitter->fitFor(axis) == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
                    n.rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size, parentRect.size);
                }
                n.localRect = n.rect->ComputeRect(parentRect);
            }
            if (n.layoutGroup != nullptr) {
                Children(static_cast<int>(i), m_childSizes, m_childRects, axis);
                n.layoutGroup->SetLayout(axis, m_childSizes, m_childRects, n.localRect.size);
            }
        }
    }
    for (size_t i = first; i < end; ++i) {
        // Runs after both axes, when the rect sizes are settled, and before positions are taken,
        // so an offset it corrects shows in this pass.
        if (m_nodes[i].scrollRect != nullptr) {
            m_nodes[i].scrollRect->Clamp();
        }
    }
    // Positions: the Transform follows the anchored position; canvas space accumulates down the tree.
    for (size_t i = first; i < end; ++i) {
        UINode& n = m_nodes[i];
        Transform& t = n.object->transform();
        if (i == first) {
            if (frame.screen) {
                const float s = canvas->scaleFactor();
                // Puts the rect's corner on the pixel rect's corner: with scale 2, min -400 and a
                // pixel min of 0, position is 800, and SpaceRect gives 800 + 2 * -400 = 0.
                n.position = canvas->pixelRect().min - n.localRect.min * s;
                n.scale = glm::vec2(s);
                // Like the usual UI engine, an overlay canvas's transform maps its units onto pixels.
                if (t.parent() == nullptr) {
                    t.SetLocalPosition(glm::vec3(n.position, 0.0f));
                    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                    t.SetLocalScale(glm::vec3(s, s, 1.0f));
                }
            } else {
                n.position = glm::vec2(0.0f);
                n.scale = glm::vec2(1.0f);
                frame.model = t.localToWorldMatrix();
            }
            continue;
        }
        const UINode& p = m_nodes[static_cast<size_t>(n.parent)];
        // Must run before localPosition is read, because it brings the Transform in line with the
        // anchored position. A parent at 100 with scale 2 and a local position of 30 then gives
        // 160.
        n.rect->SyncTransform(p.localRect);
        n.position = p.position + p.scale * glm::vec2(t.localPosition());
        n.scale = p.scale * glm::vec2(t.localScale());
        // Scale is inherited, so the feedback also resizes the children and, through SpaceRect,
        // the area that takes hits.
        if (n.selectable != nullptr) {
            n.scale *= n.selectable->visualScale(); // press feedback, never written into the Transform
        }
        n.clip = p.clipsChildren ? Intersect(p.clip, p.SpaceRect()) : p.clip;
    }
}

// Walks canvases and nodes backward, the reverse of drawing, so the first match is the topmost.
// Alpha and interactable play no part: a disabled control still takes the hit and shields what
// lies behind it.
int UILayout::Raycast(glm::vec2 point) const {
    for (size_t c = m_canvases.size(); c-- > 0;) {
        const UICanvasFrame& frame = m_canvases[c];
        if (!frame.screen) {
            continue;
        }
        for (int i = frame.end; i-- > frame.first;) {
            const UINode& n = m_nodes[static_cast<size_t>(i)];
            if (n.graphic == nullptr || !n.graphic->raycastTarget() || !n.blocksRaycasts) {
                continue;
            }
            if (point.x < n.clip.x || point.y < n.clip.y || point.x >= n.clip.z || point.y >= n.clip.w) {
                continue;
            }
            if (n.SpaceRect().Contains(point)) {
                return i;
            }
        }
    }
    return -1;
}

int UILayout::Find(const GameObject& object) const {
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].object == &object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const UICanvasFrame* UILayout::FrameOf(int index) const {
    for (const UICanvasFrame& f : m_canvases) {
        if (index >= f.first && index < f.end) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace engine
