// The registry's root canvases must be exactly what a walk over every object finds (active objects,
// the first canvas on a path, enabled), in the walk's order, through every kind of change to the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using engine::Canvas;
using engine::GameObject;

// Goes depth first in sibling order and appends what it finds to out. An inactive object ends its
// whole branch, so canvases below it are not looked at.
void Walk(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf()) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        if (canvas->enabled()) {
            out.push_back(canvas);
        }
        // Returns even when the canvas is disabled: it still claims its branch, so a canvas nested
        // in it does not become a root.
        return;
    }
    for (int i = 0; i < object.transform().childCount(); ++i) {
        Walk(object.transform().GetChild(i)->gameObject(), out);
    }
}

// Fixes the order the registry has to match: loaded scenes in their listed order, roots in order
// within each, and the persistent scene last.
std::vector<Canvas*> ReferenceRoots(engine::World& world) {
    std::vector<Canvas*> roots;
    for (engine::Scene* scene : world.loadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            Walk(*root, roots);
        }
    }
    for (GameObject* root : world.persistentScene().GetRootGameObjects()) {
        Walk(*root, roots);
    }
    return roots;
}

// Turns pointers into object names so that a failed comparison can be read.
std::vector<std::string> Names(const std::vector<Canvas*>& canvases) {
    std::vector<std::string> names;
    for (const Canvas* c : canvases) {
        names.push_back(c->gameObject().name());
    }
    return names;
}

// Holds the helpers that build small trees, and one registry for the whole of a test. Keeping that
// registry matters: a fresh one for each check could not show stale answers after a change.
class UICanvasRegistry : public ui_test::UITest {
protected:
    GameObject* CanvasObject(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<Canvas>();
        return o;
    }
    GameObject* Plain(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
    }
    // The registry kept across the checks, like the layout keeps it across frames.
    void ExpectLikeTheWalk(const char* step) {
        const std::vector<Canvas*> expected = ReferenceRoots(world());
        // Compared by name first, for a readable message when the order is wrong.
        EXPECT_EQ(Names(m_registry.Roots(world())), Names(expected)) << step;
        // Compares the canvases themselves, as two objects could share a name. It is also a second
        // call with nothing changed in between, which must give the same answer.
        EXPECT_EQ(m_registry.Roots(world()), expected) << step;
    }
    engine::CanvasRegistry m_registry;
};

// Each step changes the tree in one way and compares again, so the registry has to notice the
// change from whatever it kept after the step before. The first check expects Hud, A, B, C, with
// Nested left out because it lies under B.
TEST_F(UICanvasRegistry, RootsFollowEveryChangeOfTheTreeInWalkOrder) {
    GameObject* hud = CanvasObject("Hud");
    GameObject* group = Plain("Group");
    CanvasObject("A", group);
    GameObject* holder = Plain("Holder", group);
    GameObject* b = CanvasObject("B", holder);
    GameObject* nested = CanvasObject("Nested", b);
    GameObject* c = CanvasObject("C");
    ExpectLikeTheWalk("built");

    holder->transform().SetSiblingIndex(0);
    ExpectLikeTheWalk("holder before A");
    c->transform().SetParent(&group->transform());
    ExpectLikeTheWalk("C moved under the group");
    c->transform().SetAsFirstSibling();
    ExpectLikeTheWalk("C first");
    GameObject* early = Plain("Early", group);
    // Early has no canvas, so the list of roots stays the same while the sibling positions of
    // everything after it in the group shift.
    early->transform().SetAsFirstSibling();
    ExpectLikeTheWalk("a sibling inserted before every canvas");

    b->GetComponent<Canvas>()->SetEnabled(false);
    ExpectLikeTheWalk("B disabled hides its nested canvas too");
    b->GetComponent<Canvas>()->SetEnabled(true);
    // B is enabled again and its parent switched off with no check between, so the registry meets
    // both changes at once.
    holder->SetActive(false);
    ExpectLikeTheWalk("holder inactive");
    holder->SetActive(true);
    nested->transform().SetParent(&group->transform());
    ExpectLikeTheWalk("nested canvas moved out becomes a root");
    GameObject* wrapper = CanvasObject("Wrapper");
    // Wrapper is now the first canvas on every path through the group, so of all the canvases only
    // Hud and Wrapper remain roots.
    group->transform().SetParent(&wrapper->transform());
    ExpectLikeTheWalk("the whole group under a new canvas");

    // Only the component goes; the object and the group below it stay, so the canvases inside the
    // group become roots again.
    world().Destroy(wrapper->GetComponent<Canvas>());
    Frames(1);
    ExpectLikeTheWalk("the wrapper's canvas destroyed");
    engine::Scene& second = world().CreateScene("Second");
    // Made active so that the object created next lands in the second scene.
    world().SetActiveScene(second);
    CanvasObject("InSecond");
    ExpectLikeTheWalk("a canvas in a second scene");
    // Hud leaves its scene for the persistent one, which the walk visits last, so it moves from
    // the front of the list to the end.
    world().DontDestroyOnLoad(hud);
    ExpectLikeTheWalk("hud kept across loads");
    // Checked once right after the request and again two frames later, so the registry has to
    // agree with the walk both during the unload and after it.
    world().UnloadSceneAsync(second);
    ExpectLikeTheWalk("second scene unloading");
    Frames(2);
    ExpectLikeTheWalk("second scene gone");
    world().Destroy(group);
    Frames(1);
    ExpectLikeTheWalk("group destroyed");
}

// A canvas moved out from under an object that is then destroyed: the registry must not look at the
// destroyed ancestor it remembered (the address sanitiser build catches a read of it).
TEST_F(UICanvasRegistry, ACanvasMovedAwayFromADestroyedAncestorIsFollowedSafely) {
    GameObject* holder = Plain("Holder");
    GameObject* middle = Plain("Middle", holder);
    GameObject* canvas = CanvasObject("Canvas", middle);
    // This check is needed for the case: it makes the registry work out its answer while Middle
    // and Holder are still above the canvas.
    ExpectLikeTheWalk("built");
    canvas->transform().SetParent(nullptr);
    world().Destroy(holder);
    Frames(2); // the holder and its child are gone now
    ExpectLikeTheWalk("moved out, old ancestors destroyed");
    // A literal expectation, since the comparison with the walk would also pass if both lists were
    // empty.
    EXPECT_EQ(Names(m_registry.Roots(world())), std::vector<std::string>{"Canvas"});
}

TEST_F(UICanvasRegistry, ClonesOfACanvasTemplateAreRootsInTheOrderTheyArePlaced) {
    GameObject* parent = Plain("Cars");
    // Detached, so the template is in no scene and must not turn up among the roots; only its
    // clones do.
    auto tmpl = GameObject::CreateDetached("ReadOut");
    tmpl->AddComponent<engine::RectTransform>();
    tmpl->AddComponent<Canvas>()->m_renderMode = Canvas::RenderMode::WorldSpace;
    std::vector<GameObject*> clones;
    for (int i = 0; i < 12; ++i) {
        GameObject* clone = world().Instantiate(*tmpl, &parent->transform());
        // Distinct names make a wrong order show in the name comparison.
        clone->SetName("ReadOut" + std::to_string(i));
        clones.push_back(clone);
    }
    ExpectLikeTheWalk("twelve clones");
    for (int i = 0; i < 12; i += 3) {
        // Removes clones 0, 3, 6 and 9, so that gaps open at the front and in the middle of the
        // list and eight remain.
        world().Destroy(clones[static_cast<size_t>(i)]);
    }
    Frames(1);
    ExpectLikeTheWalk("every third destroyed");
    // Clone 7 is one of the survivors, as 7 is not a multiple of 3. The order becomes 7, 1, 2, 4,
    // 5, 8, 10, 11.
    clones[7]->transform().SetAsFirstSibling();
    ExpectLikeTheWalk("one moved to the front");
}

} // namespace
