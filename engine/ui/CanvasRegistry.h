#pragma once
// The live canvases (enabled, on active objects) and, from them, the root canvases of a world in the
// order a depth-first walk of its scenes would meet them (loaded scenes in load order, then the objects
// kept across loads). Canvases enter and leave the list as they are enabled and disabled; the order is
// worked out again only when that list, the set of scenes or the place of a canvas in the tree changed,
// so a frame costs one check per canvas ancestor instead of a walk over every object.

#include <cstdint>
#include <vector>

#include "engine/core/Fwd.h"

namespace engine {

class Canvas;

class CanvasRegistry {
public:
    // Called by Canvas when it is enabled on an active object, and when it is disabled or destroyed.
    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);

    // The enabled root canvases of `world` (no ancestor carries a Canvas), in walk order.
    const std::vector<Canvas*>& Roots(World& world);

private:
    struct Link {
        GameObject* object; // an ancestor (or the canvas's own object), root first
        int index;          // its index among its siblings (or the scene's roots)
    };
    struct Entry {
        Canvas* canvas;
        Scene* scene;  // of its root object when worked out
        int firstLink; // into m_links
        int linkCount;
    };

    bool StillValid(World& world);
    void Rebuild(World& world);

    std::vector<Canvas*> m_roots;
    std::vector<Entry> m_entries;
    std::vector<Link> m_links;
    std::vector<Scene*> m_scenes;
    std::vector<Scene*> m_sceneScratch;
    const World* m_world = nullptr;
    uint64_t m_version = 0; // of the live list when the roots were worked out
};

} // namespace engine
