/*
 * Keeps one process-wide list of live canvases and derives from it the ordered root canvases of a
 * world. Add and Remove bump the list's version. Roots returns its cached order while StillValid
 * finds the version, the scenes and each canvas's path to its root unchanged; otherwise Rebuild
 * records the paths again and sorts the roots by them.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The version starts at 1 while a new registry holds 0, so the first check never matches.
struct LiveList {
    std::vector<Canvas*> canvases;
    uint64_t version = 1;
};

// Never destroyed: canvases of a world that outlives static destruction still leave the list.
LiveList& Live() {
    static auto* s_live = new LiveList();
    return *s_live;
}

// The object's place among its siblings, or among its scene's roots.
int SiblingIndex(const GameObject& object) {
    return object.transform().GetSiblingIndex();
}

// The bounds test comes first because the parent may have lost children since the index was
// recorded.
bool IsChildAt(const GameObject& parent, int index, const GameObject& child) {
    const Transform& t = parent.transform();
    return index < t.childCount() && t.GetChild(index) == &child.transform();
}

} // namespace

void CanvasRegistry::Add(Canvas& canvas) {
    LiveList& live = Live();
    // The slot index doubles as a membership flag, so adding twice has no effect.
    if (canvas.m_liveSlot.index >= 0) {
        return;
    }
    canvas.m_liveSlot.index = static_cast<int32_t>(live.canvases.size());
    live.canvases.push_back(&canvas);
    ++live.version;
}

void CanvasRegistry::Remove(Canvas& canvas) {
    LiveList& live = Live();
    const int32_t slot = canvas.m_liveSlot.index;
    if (slot < 0) {
        return;
    }
    // The last canvas fills the gap: removing A from [A, B, C] leaves [C, B]. List order is free
    // to change because Rebuild sorts. If the canvas is itself the last, its slot is rewritten
    // here, so the reset to -1 has to come afterwards.
    Canvas* last = live.canvases.back();
    live.canvases[static_cast<size_t>(slot)] = last;
    last->m_liveSlot.index = slot;
    live.canvases.pop_back();
    canvas.m_liveSlot.index = -1;
    ++live.version;
}

// The returned reference is to the cache itself, so its contents change with the next rebuild.
const std::vector<Canvas*>& CanvasRegistry::Roots(World& world) {
    m_sceneScratch = world.loadedScenes();
    // Goes last so that objects kept across loads sort after the loaded scenes.
    m_sceneScratch.push_back(&world.persistentScene());
    if (!StillValid(world)) {
        Rebuild(world);
    }
    return m_roots;
}

bool CanvasRegistry::StillValid(World& world) {
    // The version has to be compared before any entry is used: a destroyed canvas leaves the list
    // and bumps it, so matching versions mean the remembered canvas pointers are still alive.
    if (m_world != &world || m_version != Live().version || m_sceneScratch != m_scenes) {
        return false;
    }
    for (const Entry& e : m_entries) {
        // Walked up from the canvas, which is alive while it is in the list: a remembered ancestor is only
        // compared, never followed, since one that moved away may have been destroyed since.
        const Link* links = &m_links[static_cast<size_t>(e.firstLink)];
        const GameObject* o = &e.canvas->gameObject();
        for (int k = e.linkCount - 1; k >= 0; --k) {
            if (o != links[k].object || !o->activeSelf()) {
                return false;
            }
            const Transform* parent = o->transform().parent();
            // The topmost link has no parent to check against, so it must still be a root of the
            // same scene at the same index.
            if (k == 0) {
                if (parent != nullptr || o->scene() != e.scene ||
                    (e.scene != nullptr && !e.scene->IsRootAt(links[0].index, *o))) {
                    return false;
                }
                break;
            }
            if (parent == nullptr || !IsChildAt(parent->gameObject(), links[k].index, *o)) {
                return false;
            }
            o = &parent->gameObject();
        }
    }
    return true;
}

void CanvasRegistry::Rebuild(World& world) {
    m_world = &world;
    m_version = Live().version;
    m_scenes = m_sceneScratch;
    m_entries.clear();
    m_links.clear();
    struct Candidate {
        Canvas* canvas;
        int scene;
        int firstLink;
        int linkCount;
    };
    std::vector<Candidate> roots;
    // Nested canvases get an entry too, so moving one out from under its outer canvas is noticed
    // and can make it a root.
    for (Canvas* canvas : Live().canvases) {
        const int first = static_cast<int>(m_links.size());
        bool active = true;
        // With several Canvas components on one object, only the one GetComponent returns can be a
        // root.
        bool nested = canvas->gameObject().GetComponent<Canvas>() != canvas;
        for (GameObject* o = &canvas->gameObject(); o != nullptr;) {
            m_links.push_back({o, SiblingIndex(*o)});
            active = active && o->activeSelf();
            Transform* parent = o->transform().parent();
            o = parent != nullptr ? &parent->gameObject() : nullptr;
            nested = nested || (o != nullptr && o->GetComponent<Canvas>() != nullptr);
        }
        // The links were gathered from the canvas upwards; the sort and StillValid need them root
        // first.
        std::reverse(m_links.begin() + first, m_links.end());
        const int count = static_cast<int>(m_links.size()) - first;
        Scene* scene = m_links[static_cast<size_t>(first)].object->scene();
        m_entries.push_back({canvas, scene, first, count});
        const auto at = std::find(m_scenes.begin(), m_scenes.end(), scene);
        if (active && !nested && scene != nullptr && at != m_scenes.end()) {
            roots.push_back({canvas, static_cast<int>(at - m_scenes.begin()), first, count});
        }
    }
    // Walk order: scene, then the sibling indices from the root down (an ancestor comes before its subtree,
    // but two root canvases are never each other's ancestors).
    std::sort(roots.begin(), roots.end(), [this](const Candidate& a, const Candidate& b) {
        if (a.scene != b.scene) {
            return a.scene < b.scene;
        }
        const int n = std::min(a.linkCount, b.linkCount);
        for (int k = 0; k < n; ++k) {
            const int ia = m_links[static_cast<size_t>(a.firstLink + k)].index;
            const int ib = m_links[static_cast<size_t>(b.firstLink + k)].index;
            if (ia != ib) {
                return ia < ib;
            }
        }
        return a.linkCount < b.linkCount;
    });
    m_roots.clear();
    for (const Candidate& c : roots) {
        m_roots.push_back(c.canvas);
    }
}

} // namespace engine
