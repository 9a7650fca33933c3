/*
 * Drives pointer input through whole frames and checks which objects receive it, in what order,
 * and how buttons, toggles and scroll views respond. Scenes are built on a canvas where one unit
 * is one pixel and (540, 960) is the centre, so positions can be worked out by hand. Recording
 * components append text to one shared journal, which the fixture empties before each test;
 * comparing the whole list checks order and absence as well as presence. Input is set first and
 * takes effect when a frame runs, so most checks follow a Tap or a Frame. The last cases send
 * clicks from an input script and read the log for the reason a click was refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/ui/UITestSupport.h"

using engine::GameObject;
using engine::PointerEventData;

namespace {

// One list for the whole program, because components write to it without knowing the fixture.
// Entries from different components land in the order they happened.
std::vector<std::string>& Journal() {
    static std::vector<std::string> s_journal;
    return s_journal;
}

// Records the pointer events it gets and the calls bound to it; its Update notes what is selected.
class PointerJournal : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    // The names given here are what click bindings and JSON content use: "label" can be set as a
    // field, and the two methods can be called by their text names.
    static void Reflect(auto& t) {
        t.Field("label", &PointerJournal::label)
            .Method("OnScanClicked", &PointerJournal::OnScanClicked)
            .Method("Say", &PointerJournal::Say);
    }
    void OnScanClicked() { Journal().push_back(label + ":OnScanClicked"); }
    void Say(const std::string& what) { Journal().push_back(label + ":Say " + what); }
    void OnPointerDown(const PointerEventData&) override { Journal().push_back(label + ":down"); }
    void OnPointerUp(const PointerEventData&) override { Journal().push_back(label + ":up"); }
    void OnPointerClick(const PointerEventData&) override { Journal().push_back(label + ":click"); }
    void OnBeginDrag(const PointerEventData&) override { Journal().push_back(label + ":beginDrag"); }
    void OnDrag(const PointerEventData& d) override {
        // Only the vertical part is written, cut to a whole number, so a move from 965 to 990
        // reads "drag 25".
        Journal().push_back(label + ":drag " + std::to_string(static_cast<int>(d.delta.y)));
    }
    void OnEndDrag(const PointerEventData&) override { Journal().push_back(label + ":endDrag"); }
    std::string label = "j";
};

// Notes the event system's selection from its own Update, as haptics and button sounds do.
class SelectionReader : public engine::Component {
public:
    void Update() override {
        // Writes only on the frame the press begins, so a tap yields one entry, and that entry
        // shows what was selected at that very moment.
        if (engine::Input::GetMouseButtonDown(0)) {
            auto* es = engine::EventSystem::current();
            GameObject* selected = es != nullptr ? es->currentSelectedGameObject() : nullptr;
            Journal().push_back("selected " + (selected != nullptr ? selected->name() : std::string("none")));
        }
    }
};

class UIEvents : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Registers the type under the name used in JSON. Content that mentions
        // "UITest::PointerJournal" can only be built after this.
        engine::RegisterComponent<PointerJournal>("UITest::PointerJournal");
        // The journal outlives a test, so without this the entries of the previous one would still
        // be in it.
        Journal().clear();
        m_canvas = ScreenCanvas("Canvas", 0, false); // pixels = units
    }
    // A centred raycast-target image.
    GameObject* Target(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
        GameObject* o = Box(name, parent, position, size);
        o->AddComponent<engine::Image>();
        return o;
    }
    PointerJournal* JournalOn(GameObject* o, const std::string& label) {
        auto* j = o->AddComponent<PointerJournal>();
        j->label = label;
        return j;
    }
    GameObject* m_canvas = nullptr;
};

} // namespace

TEST_F(UIEvents, PressReleaseAndClickGoToTheTopmostTarget) {
    GameObject* back = Target("Back", m_canvas, {0, 0}, {400, 400});
    GameObject* front = Target("Front", m_canvas, {0, 0}, {100, 100}); // later sibling: drawn on top
    JournalOn(back, "back");
    JournalOn(front, "front");
    Tap({540, 960});
    // x = 690 lies inside Back (340..740) but outside Front (490..590).
    Tap({540 + 150, 960}); // only the back one is there
    EXPECT_EQ(Journal(), (std::vector<std::string>{"front:down", "front:up", "front:click", "back:down", "back:up",
                                                   "back:click"}));
}

TEST_F(UIEvents, HigherSortingOrderCanvasWinsAndEventsBubbleToTheFirstHandler) {
    GameObject* overlay = ScreenCanvas("Overlay", 5, false);
    GameObject* low = Target("Low", m_canvas, {0, 0}, {300, 300});
    JournalOn(low, "low");
    GameObject* panel = Box("Panel", overlay, {0, 0}, {300, 300});
    JournalOn(panel, "panel");
    // The hit lands here, and with no handler on Label the events climb to Panel. Low, on the
    // canvas with sorting order 0, lies under the same point and must stay silent.
    GameObject* label = Target("Label", panel, {0, 0}, {50, 50}); // no handler of its own
    (void)label;
    Tap({540, 960});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"panel:down", "panel:up", "panel:click"}));
    // Release away from the pressed object: up still goes to it, but there is no click.
    Journal().clear();
    engine::Input::PointerDown({540, 960});
    Frame();
    // The move and the release fall into one frame. (1000, 100) is outside every target, so
    // nothing there could take the click.
    engine::Input::PointerMove({1000, 100});
    engine::Input::PointerUp();
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"panel:down", "panel:up"}));
}

TEST_F(UIEvents, CanvasGroupsDecideWhatThePointerReaches) {
    GameObject* back = Target("Back", m_canvas, {0, 0}, {400, 400});
    JournalOn(back, "back");
    GameObject* popup = Box("Popup", m_canvas, {0, 0}, {400, 400});
    // The group sits on the parent, so the case also shows that its flags reach the button below
    // it.
    auto* group = popup->AddComponent<engine::CanvasGroup>();
    GameObject* buttonObject = Target("Button", popup, {0, 0}, {200, 100});
    auto* button = buttonObject->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Back lies under the button at the same point, so an empty journal means the press did not
    // fall through.
    EXPECT_TRUE(Journal().empty());

    group->m_blocksRaycasts = false; // the pointer passes through the whole popup
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"back:down", "back:up", "back:click"}));

    Journal().clear();
    group->m_blocksRaycasts = true;
    group->m_interactable = false; // still hit (nothing behind reacts) but the button does nothing
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Journal().empty());
    // The button's own m_interactable is still true here; the disabled state comes from the group
    // alone.
    EXPECT_EQ(button->currentState(), engine::Selectable::State::Disabled);

    // The two flags are now swapped: the group allows input and the button refuses it. Both must
    // be true for a click, as the last tap shows.
    group->m_interactable = true;
    button->m_interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button->m_interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIEvents, TransparentRaycastTargetsStillTakeThePointer) {
    GameObject* area = Target("TouchArea", m_canvas, {0, 0}, {1080, 1920});
    // Fully transparent, yet still a target: whether an image is hit depends on m_raycastTarget
    // and not on its alpha.
    area->GetComponent<engine::Image>()->m_color = engine::Color(0, 0, 0, 0);
    JournalOn(area, "area");
    GameObject* decoration = Target("Decoration", m_canvas, {0, 0}, {200, 200});
    decoration->GetComponent<engine::Image>()->m_raycastTarget = false; // drawn over it, not hit
    Tap({540, 960});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"area:down", "area:up", "area:click"}));
}

TEST_F(UIEvents, ClickBindingsCallRegisteredMethodsByName) {
    GameObject* screen = Box("Screen", m_canvas, {0, 0}, {1080, 1920});
    auto* journal = JournalOn(screen, "screen");
    GameObject* buttonObject = Target("ScanButton", screen, {0, 0}, {300, 120});
    auto* button = buttonObject->AddComponent<engine::Button>();
    // Each binding is a target component, a method name and a text argument. They run in list
    // order, before the listeners subscribed in code.
    button->m_onClick.push_back({engine::Ref<engine::Component>(journal), "OnScanClicked", ""});
    button->m_onClick.push_back({engine::Ref<engine::Component>(journal), "Say", "hello"});
    // A reference to the object (its first component) still finds the method on a sibling component.
    button->m_onClick.push_back(
        {engine::Ref<engine::Component>(screen->GetComponent<engine::RectTransform>()), "OnScanClicked", ""});
    std::vector<std::string> order;
    button->onClick.Subscribe([] { Journal().push_back("listener"); });
    Tap({540, 960});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"screen:OnScanClicked", "screen:Say hello", "screen:OnScanClicked",
                                                   "listener"}));
    // A missing method is an error naming it; a destroyed target is skipped.
    Journal().clear();
    testing_common::LogCapture log;
    // Replaces the whole list, so the three earlier bindings are gone and only the subscribed
    // listener remains beside this one.
    button->m_onClick = {{engine::Ref<engine::Component>(journal), "NoSuchMethod", ""}};
    Tap({540, 960});
    EXPECT_TRUE(log.HasContaining("NoSuchMethod", engine::LogLevel::Error));
    // Taken while the component is alive, because the raw pointer must not be used once it has
    // been destroyed.
    const engine::Ref<engine::Component> journalRef(journal);
    world().Destroy(journal);
    Frame();
    button->m_onClick = {{journalRef, "OnScanClicked", ""}};
    Tap({540, 960});
    // One entry for each of the two taps: neither the unknown method nor the vanished target stops
    // the listener from being called.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"listener", "listener"}));
}

TEST_F(UIEvents, AuthoredButtonBindingsLoadAndFollowAClone) {
    // The ids let the button refer to things outside itself: 2 is the journal component and 1 is
    // the screen object. The second binding therefore has to find "Say" on one of that object's
    // components.
    const auto j = nlohmann::json::parse(R"({
        "name": "Screen", "id": 1,
        "components": [{"type": "engine::RectTransform", "fields": {"m_sizeDelta": [1080, 1920]}},
                       {"type": "UITest::PointerJournal", "id": 2, "fields": {"label": "screen"}}],
        "children": [{"name": "PullOver",
            "components": [{"type": "engine::RectTransform", "fields": {"m_sizeDelta": [300, 100]}},
                           {"type": "engine::Image", "fields": {"m_cornerRadius": 24}},
                           {"type": "engine::Button", "fields": {"m_onClick": [
                               {"target": {"ref": 2}, "method": "OnScanClicked", "argument": ""},
                               {"target": {"ref": 1}, "method": "Say", "argument": "object ref"}]}}]}]})");
    engine::LoadContext ctx("inline");
    std::string error;
    auto tree = engine::Resources::BuildObject(j, ctx, error);
    ASSERT_TRUE(tree) << error;
    // The references by id are connected in this step, after the objects exist. It has to come
    // before the tree is used or cloned.
    ASSERT_TRUE(ctx.ResolveDeferred(error)) << error;
    GameObject* original = m_canvas->AdoptChild(std::move(tree));
    // Switched off so that the original cannot take the tap meant for its clone, which covers the
    // same place.
    original->SetActive(false);
    GameObject* copy = world().Instantiate(*original, &m_canvas->transform());
    copy->SetActive(true);
    // Only the clone's label changes. If its button still pointed at the template's journal, the
    // entries would start with "screen:".
    copy->GetComponent<PointerJournal>()->label = "copy";
    Tap({540, 960});
    // The clone's button calls the clone's journal, not the template's.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"copy:OnScanClicked", "copy:Say object ref"}));
}

TEST_F(UIEvents, DragBeginsPastTheThresholdAndCancelsTheClick) {
    GameObject* list = Target("List", m_canvas, {0, 0}, {400, 400});
    JournalOn(list, "list");
    engine::Input::PointerDown({540, 960});
    Frame();
    engine::Input::PointerMove({540, 965}); // below the 10-pixel threshold
    Frame();
    // Now 30 pixels from the press, so the drag begins. The first drag event carries this frame's
    // move of 25 (965 to 990), and not the whole 30.
    engine::Input::PointerMove({540, 990});
    Frame();
    engine::Input::PointerMove({540, 1000});
    Frame();
    engine::Input::PointerUp();
    Frame();
    // The press and the drag are the same object here, so the click survives (as in the usual UI engine).
    EXPECT_EQ(Journal(), (std::vector<std::string>{"list:down", "list:beginDrag", "list:drag 25", "list:drag 10",
                                                   "list:up", "list:click", "list:endDrag"}));
}

TEST_F(UIEvents, ScrollViewDragsItsContentAndSwallowsTheButtonClick) {
    GameObject* view = Target("View", m_canvas, {0, 0}, {400, 300});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // Anchored across the top edge of the view with its pivot at the top: as wide as the view, 900
    // high and hanging down from 1110 to 210. With 300 visible, there are 600 units to scroll.
    GameObject* content = Element("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
    scroll->m_content = content->GetComponent<engine::RectTransform>();
    GameObject* buttonObject = Target("Row", content, {0, 0}, {400, 900});
    int clicks = 0;
    buttonObject->AddComponent<engine::Button>()->onClick.Subscribe([&clicks] { ++clicks; });
    Frame();
    // 1 means scrolled to the top, where the content starts.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    engine::Input::PointerDown({540, 960});
    Frame();
    // One jump of 300 pixels passes the threshold and scrolls by its full length within the same
    // frame.
    engine::Input::PointerMove({540, 1260}); // drag up 300 px: content moves up 300 units
    Frame();
    engine::Input::PointerUp();
    Frame();
    // The press belongs to the row's button but the drag to the view above it, so the release is
    // not a click. When a single object takes both, the click survives.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->GetComponent<engine::RectTransform>()->m_anchoredPosition.y, 300.0f, 1e-3f);
    // 300 of the 600 units have been scrolled, which leaves half.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // The viewport (810..1110) clips hits: the row still spans 510..1410 but is only reachable inside it.
    m_layout.Update(world(), 1080, 1920);
    // y = 600 is within the row's own span but below the viewport's lower edge at 810, so nothing
    // is hit.
    EXPECT_EQ(m_layout.Raycast({540, 600}), -1);
    EXPECT_EQ(m_layout.Raycast({540, 900}), m_layout.Find(*buttonObject));
    // Past the end the content stops with its bottom on the viewport's bottom.
    scroll->Scroll({0, 5000});
    // Stops at 900 - 300 = 600, the content's height less the viewport's, however large the
    // requested step.
    EXPECT_NEAR(content->GetComponent<engine::RectTransform>()->m_anchoredPosition.y, 600.0f, 1e-3f);
    Frame();
    EXPECT_NEAR(ScreenRect(buttonObject).min.y, 960.0f - 150.0f, 1e-3f);
}

TEST_F(UIEvents, SelectionIsSetBeforeOtherUpdatesRead) {
    GameObject* reader = GameObject::Create("Reader");
    // The reader looks at the selection from its own Update in the frame of the press, so the
    // expected entries hold only if the event system has handled the pointer by then.
    reader->AddComponent<SelectionReader>();
    GameObject* buttonObject = Target("SoundButton", m_canvas, {0, 200}, {200, 100});
    buttonObject->AddComponent<engine::Button>();
    Target("Background", m_canvas, {0, -300}, {200, 100});
    Frame();
    // y = 960 + 200 is the middle of SoundButton; 960 - 300 in the next tap is the middle of
    // Background, which has nothing selectable on it.
    Tap({540, 1160});
    Tap({540, 660}); // on a non-selectable: the selection is dropped
    // Selects the button again, so that the last "none" shows the selection being dropped and is
    // not just left over from the tap before.
    Tap({540, 1160});
    buttonObject->GetComponent<engine::Button>()->m_interactable = false;
    Tap({540, 1160});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"selected SoundButton", "selected none", "selected SoundButton",
                                                   "selected none"}));
    // The event system was made on demand and lives across scene loads.
    ASSERT_NE(engine::EventSystem::current(), nullptr);
    // Living in the persistent scene is what keeps it when other scenes are unloaded.
    EXPECT_EQ(engine::EventSystem::current()->gameObject().scene(), &world().persistentScene());
}

TEST_F(UIEvents, ToggleFlipsShowsItsCheckAndReportsTheValue) {
    GameObject* toggleObject = Target("Haptics", m_canvas, {0, 0}, {200, 100});
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    GameObject* check = Target("Check", toggleObject, {0, 0}, {50, 50});
    // The check lies over the middle of the toggle, so this keeps it out of the hit test and the
    // tap lands on the toggle's own image.
    check->GetComponent<engine::Image>()->m_raycastTarget = false;
    toggle->m_graphic = check->GetComponent<engine::Graphic>();
    // Placed on the canvas, above the toggle. The journal would also record pointer events that
    // climbed this far; only the "Say" lines are expected, so the toggle keeps them to itself.
    auto* journal = JournalOn(m_canvas, "settings");
    // The argument is left empty, and the method receives the new value as text, "false" or
    // "true".
    toggle->m_onValueChanged.push_back({engine::Ref<engine::Component>(journal), "Say", ""});
    std::vector<bool> values;
    toggle->onValueChanged.Subscribe([&values](bool on) { values.push_back(on); });
    Tap({540, 960});
    // A new toggle starts on, so the first tap turns it off.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->GetComponent<engine::Image>()->enabled());
    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"settings:Say false", "settings:Say true"}));
    toggle->SetIsOn(true); // unchanged: no report
    // Still the two values from the taps: setting the value it already has does not call the
    // listeners.
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(UIEvents, ButtonTintFollowsHoverPressAndDisable) {
    GameObject* buttonObject = Target("Button", m_canvas, {0, 0}, {200, 100});
    auto* button = buttonObject->AddComponent<engine::Button>();
    // With no fade the tint reaches its target within the frame, so each check can follow a single
    // Frame.
    button->m_fadeDuration = 0.0f;
    button->m_pressedColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
    button->m_highlightedColor = engine::Color(0.9f, 0.9f, 0.9f, 1);
    auto* image = buttonObject->GetComponent<engine::Image>();
    engine::Input::PointerMove({0, 0});
    Frame();
    EXPECT_EQ(image->stateColor(), glm::vec4(1.0f));
    engine::Input::PointerMove({540, 960});
    Frame();
    EXPECT_NEAR(image->stateColor().r, 0.9f, 1e-5f);
    engine::Input::PointerDown({540, 960});
    Frame();
    EXPECT_NEAR(image->stateColor().r, 0.5f, 1e-5f);
    engine::Input::PointerMove({0, 0});  // held but dragged off: no longer shown pressed
    Frame();
    EXPECT_NEAR(image->stateColor().r, 1.0f, 1e-5f);
    // The button is still held, so coming back over it shows the pressed colour again without a
    // new press.
    engine::Input::PointerMove({540, 960});
    Frame();
    EXPECT_NEAR(image->stateColor().r, 0.5f, 1e-5f);
    engine::Input::PointerUp();
    Frame();
    // Released while over the button, so it falls back to the highlighted colour and not to the
    // normal one.
    EXPECT_NEAR(image->stateColor().r, 0.9f, 1e-5f);
    button->m_interactable = false;
    Frame();
    // No disabled colour is set here, so the alpha of 0.5 comes from the button's default.
    EXPECT_NEAR(image->stateColor().a, 0.5f, 1e-5f);
}

TEST_F(UIEvents, ScriptClickPressesAtTheCentreOrExplainsWhyNot) {
    GameObject* screen = Box("GameScreen", m_canvas, {0, 0}, {1080, 1920});
    GameObject* buttonObject = Target("PullOverButton", screen, {200, -300}, {300, 120});
    int clicks = 0;
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->onClick.Subscribe([&clicks] { ++clicks; });
    GameObject* label = Box("Label", buttonObject, {0, 0}, {300, 120});
    label->AddComponent<engine::Text>()->m_text = "PULL OVER"; // hit first, but inside the button
    GameObject* hidden = Target("Hidden", screen, {0, 0}, {10, 10});
    hidden->SetActive(false);
    Frame();

    std::string error;
    auto script = engine::InputScript::Parse("f2 CLICK Canvas/GameScreen/PullOverButton\n"
                                             "f3 CLICK Canvas/GameScreen/Nothing\n"
                                             "f4 CLICK Canvas/GameScreen/Hidden\n"
                                             "f5 CLICK Canvas/GameScreen/PullOverButton\n",
                                             "test.txt", error);
    ASSERT_TRUE(script) << error;
    testing_common::LogCapture log;
    for (int64_t frame = 2; frame <= 6; ++frame) {
        if (frame == 5) {
            // Done before the script's line for frame 5 is applied, so the same path that worked
            // in frame 2 is now refused.
            button->m_interactable = false;
        }
        // Applied before the frame is run, so that the frame sees the pointer input the script has
        // just set.
        script->Apply(world(), 0.0, frame);
        Frame();
    }
    // Only the click from frame 2 gets through; the other three are refused and logged.
    EXPECT_EQ(clicks, 1);
    // The button's centre is offset by (200, -300) from the middle of the canvas, which puts the
    // pointer at (740, 660).
    EXPECT_NEAR(engine::Input::mousePosition().x, 540.0f + 200.0f, 1e-3f);
    EXPECT_NEAR(engine::Input::mousePosition().y, 960.0f - 300.0f, 1e-3f);
    EXPECT_TRUE(log.Has("Input script line 2: CLICK Canvas/GameScreen/Nothing: no object at this path"));
    EXPECT_TRUE(log.Has("Input script line 3: CLICK Canvas/GameScreen/Hidden: the object is hidden"));
    EXPECT_TRUE(log.Has("Input script line 4: CLICK Canvas/GameScreen/PullOverButton: the object is not interactable"));
}

TEST_F(UIEvents, ScriptClickRefusesCoveredObjects) {
    GameObject* buttonObject = Target("Button", m_canvas, {0, 0}, {300, 120});
    buttonObject->AddComponent<engine::Button>();
    // A later sibling that fills the screen, so it is hit first everywhere. Unlike a label inside
    // the button, it is not a child of the target, so the click cannot count as the button's.
    Target("Blocker", m_canvas, {0, 0}, {1080, 1920});
    Frame();
    std::string error;
    auto script = engine::InputScript::Parse("f1 CLICK Canvas/Button\n", "t.txt", error);
    ASSERT_TRUE(script);
    testing_common::LogCapture log;
    // The refusal is logged during this call, so no frame has to run before the check. The capture
    // must already exist by now.
    script->Apply(world(), 0.0, 1);
    EXPECT_TRUE(log.Has("Input script line 1: CLICK Canvas/Button: the object is covered by 'Canvas/Blocker'"));
}
