// The pages at work in the booted game: the menu's own page (button switch, hiding the interface, the
// camera background presets and the HTML colour field), the debugger settings (switching, saving once,
// the saved list at the next start, names this build does not know), the graphics page (cycling,
// captions, range checks, the clip planes) and the device page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debugmenu/elements/ZorbelDebugButton.h"
#include "debugmenu/elements/ZorbelDebugInputField.h"
#include "debugmenu/elements/ZorbelDebugText.h"
#include "debugmenu/elements/ZorbelDebugToggle.h"
#include "debugmenu/pages/DebugMenuDebugPage.h"
#include "debugmenu/pages/DebuggerSettingsDebugPage.h"
#include "debugmenu/pages/DeviceInfoDebugPage.h"
#include "debugmenu/pages/GraphicsDebugPage.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/CoreAccess.h"
#include "framework/core/Log/Debugger.h"
#include "framework/core/Log/DebuggerSettings.h"
#include "framework/core/Umbrella.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "tests/common/LogCapture.h"
#include "tests/debugmenu/DebugMenuBoot.h"

using namespace ZBDebug::DebugMenu;

namespace debugmenu_test {
namespace {

// Positions in the menu's pages(). They must follow the order in which the menu holds its pages,
// because Page gives null when the type at an index is not the one asked for.
constexpr int DEBUG_MENU = 2;
constexpr int DEBUGGER_SETTINGS = 3;
constexpr int GRAPHICS = 5;
constexpr int DEVICE_INFO = 6;

// Finds elements through the page objects as well as through paths, so captions can be read
// without scrolling to them. Page results are used unchecked in these helpers, so the menu must be
// booted and the index valid.
class DebugMenuPages : public DebugMenuBoot {
protected:
    glm::vec4 Background() const { return engine::Camera::main()->m_clearColor; }
    // The button of `page` whose description is `label` (its first caption).
    ZorbelDebugButton* Button(int page, const std::string& label) {
        for (auto* b : Page<ZorbelDebugPage>(page)->gameObject().GetComponentsInChildren<ZorbelDebugButton>(true)) {
            // Compares the description, not the caption now shown, so a button is still found
            // after it has relabelled itself: the one described as "Shadow Quality" may read
            // "Shadow: Disable".
            if (b->description().m_buttonDesc == label && b->gameObject().activeSelf()) {
                return b;
            }
        }
        // Marks the test as failed but lets it run on, so a caller that uses the result directly
        // must ask for a label that exists.
        ADD_FAILURE() << "no button " << label;
        return nullptr;
    }
    std::vector<std::string> Texts(int page) {
        std::vector<std::string> texts;
        for (auto* t : Page<ZorbelDebugPage>(page)->gameObject().GetComponentsInChildren<ZorbelDebugText>(true)) {
            // Asks about the text's own switch and not that of its page, so a page's lines can be
            // read without opening it.
            if (t->gameObject().activeSelf()) {
                texts.push_back(t->text());
            }
        }
        return texts;
    }
    std::vector<ZBCore::DebuggerSetting> SavedSettings() {
        // Asks the core for the stored list instead of the page's own copy, so a test sees what
        // was really handed over for saving.
        return ZBCore::Umbrella::Instance().Core()->GetList<ZBCore::DebuggerSetting>("debugger_settings");
    }
};

} // namespace

TEST_F(DebugMenuPages, TheColourFieldTakesHtmlColoursAndIgnoresTheRest) {
    OpenAt(DEBUG_MENU);
    const std::string field = ElementPath("Debug Menu", "InputField Camera Custom Colour");
    const glm::vec4 before = Background();
    // TypeInto reports only that the field could be tapped. It is true for refused text as well,
    // so the background has to be compared separately.
    ASSERT_TRUE(TypeInto(field, "no colour at all"));
    EXPECT_EQ(Background(), before);
    ASSERT_TRUE(TypeInto(field, "#00FF00"));
    EXPECT_EQ(Background(), glm::vec4(0, 1, 0, 1));
    // Five digits make no HTML colour. Coming after an accepted green, this also shows that a
    // refused text keeps the last colour and does not go back to the one from the start.
    ASSERT_TRUE(TypeInto(field, "#12345"));
    EXPECT_EQ(Background(), glm::vec4(0, 1, 0, 1));
    ASSERT_TRUE(TypeInto(field, "red"));
    EXPECT_EQ(Background(), glm::vec4(1, 0, 0, 1));
    // The presets.
    ASSERT_TRUE(Tap(ElementPath("Debug Menu", "Button Camera Back Blue")));
    EXPECT_EQ(Background(), glm::vec4(0, 0, 1, 1));
    ASSERT_TRUE(Tap(ElementPath("Debug Menu", "Button Camera Back Green")));
    EXPECT_EQ(Background(), glm::vec4(0, 1, 0, 1));
}

TEST_F(DebugMenuPages, ToggleAllUIHidesTheInterfaceAndItsTouchesAndBringsThemBack) {
    OpenAt(DEBUG_MENU);
    // The core's canvas and the screens' canvas are both expected to be switched. The menu itself
    // has to stay usable meanwhile, since the second tap below goes through it.
    engine::Canvas* core = ZBCore::Umbrella::Instance().Core()->GetCanvas();
    engine::Canvas* screens = world().FindObjectOfType<ZBUserInterface::ScreenManager>()->GetCanvas();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(Tap(ElementPath("Debug Menu", "Button Toggle All UI")));
    for (engine::Canvas* c : {core, screens}) {
        const auto* group = c->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        // Being invisible is not enough: a group with alpha 0 could still catch touches, so
        // interaction and raycasts are checked as well.
        EXPECT_EQ(group->alpha(), 0.0f);
        EXPECT_FALSE(group->interactable());
        EXPECT_FALSE(group->blocksRaycasts());
    }
    // The start screen's button cannot be pressed while hidden.
    testing_common::LogCapture log;
    EXPECT_FALSE(Click("Canvas/StartScreen/StartButton"));
    // The second tap must restore all three values on both canvases, not only the alpha.
    ASSERT_TRUE(Tap(ElementPath("Debug Menu", "Button Toggle All UI")));
    for (engine::Canvas* c : {core, screens}) {
        const auto* group = c->GetComponent<engine::CanvasGroup>();
        EXPECT_EQ(group->alpha(), 1.0f);
        EXPECT_TRUE(group->interactable());
        EXPECT_TRUE(group->blocksRaycasts());
    }
}

TEST_F(DebugMenuPages, TheButtonSwitchRelabelsAndHidesTheButtonAtTheNextToggle) {
    OpenAt(DEBUG_MENU);
    // The pointer is taken once and used after the menu has closed and opened again, so the test
    // relies on the page keeping its buttons.
    ZorbelDebugButton* visible = Button(DEBUG_MENU, "Button is visible");
    ASSERT_TRUE(Tap(ElementPath("Debug Menu", "Button Button is visible")));
    EXPECT_EQ(visible->text(), "Button invisible");
    // The tap changes only the flag and the caption. The menu button follows when the menu is next
    // toggled, so F1 comes before each look at it: the first press closes the menu and hides the
    // button, the second opens it for the next tap.
    EXPECT_FALSE(DebugMenuDebugPage::s_buttonVisible);
    PressF1();
    EXPECT_FALSE(Find("ZorbelDebugMenu/MenuButton")->activeSelf());
    PressF1();
    // The element's name comes from the description, so the path still says "Button is visible"
    // while the caption reads "Button invisible".
    ASSERT_TRUE(Tap(ElementPath("Debug Menu", "Button Button is visible")));
    EXPECT_EQ(visible->text(), "Button visible");
    PressF1();
    EXPECT_TRUE(Find("ZorbelDebugMenu/MenuButton")->activeSelf());
}

TEST_F(DebugMenuPages, SettingsSwitchTheirSystemAndEveryActionSavesOnce) {
    OpenAt(DEBUGGER_SETTINGS);
    auto* page = Page<DebuggerSettingsDebugPage>(DEBUGGER_SETTINGS);
    ASSERT_NE(page, nullptr);
    // One toggle for each log system. Tests here address them by position, 8 for AUDIO and 39 for
    // HAPTICS, so adding or moving a system means changing these numbers along with each 46.
    ASSERT_EQ(page->toggleInstances().size(), 46u);
    EXPECT_EQ(page->toggleInstances()[8]->text(), "AUDIO");
    EXPECT_TRUE(page->toggleInstances()[8]->isOn());

    // Counted from here and not from zero, so saves made before this point do not matter.
    int saves = page->savesWritten();
    ASSERT_TRUE(Tap(ElementPath("Debugger Settings", "Toggle AUDIO")));
    EXPECT_FALSE(ZBCore::Debugger::IsLoggingEnabled(ZBCore::LogSystem::AUDIO));
    EXPECT_EQ(page->savesWritten(), saves + 1);
    auto saved = SavedSettings();
    ASSERT_EQ(saved.size(), 46u);
    // The saved list keeps the order of the toggles and holds the systems that are on as well, so
    // AUDIO is at 8 here too and the size is 46.
    EXPECT_EQ(saved[8], (ZBCore::DebuggerSetting{"AUDIO", false}));

    saves = page->savesWritten();
    ASSERT_TRUE(Tap(ElementPath("Debugger Settings", "Button Disable All")));
    // Disable All switches dozens of toggles but may write only once; a save from each toggle it
    // changes would raise the count far more.
    EXPECT_EQ(page->savesWritten(), saves + 1);
    for (int s = 0; s < 46; ++s) {
        EXPECT_FALSE(ZBCore::Debugger::IsLoggingEnabled(static_cast<ZBCore::LogSystem>(s))) << s;
    }
    ASSERT_TRUE(Tap(ElementPath("Debugger Settings", "Button Enable All")));
    EXPECT_EQ(page->savesWritten(), saves + 2);
    saved = SavedSettings();
    EXPECT_TRUE(std::all_of(saved.begin(), saved.end(), [](const auto& s) { return s.enabled; }));
    // The bucket on disk holds the list written by that one save.
    const auto bucket = StoredBucket("BUCKET_DEBUG");
    ASSERT_TRUE(bucket.has_value());
    // The list sits in the bucket as a string of JSON text, so the search depends on its exact
    // spelling: no blanks, and "enabled" before "system".
    EXPECT_NE(bucket->value("debugger_settings", std::string()).find("{\"enabled\":true,\"system\":\"AUDIO\"}"),
              std::string::npos);

    ASSERT_TRUE(Tap(ElementPath("Debugger Settings", "Toggle HAPTICS")));
    ASSERT_TRUE(Tap(ElementPath("Debugger Settings", "Button Reset Settings")));
    // Counted from the baseline taken before Disable All: that button, Enable All, the HAPTICS
    // toggle and the reset make four.
    EXPECT_EQ(page->savesWritten(), saves + 4);
    EXPECT_TRUE(ZBCore::Debugger::IsLoggingEnabled(ZBCore::LogSystem::HAPTICS));
    // The reset has to reach both the logger's switch and the toggle on the page, or the two would
    // disagree.
    EXPECT_TRUE(page->toggleInstances()[39]->isOn());
}

TEST_F(DebugMenuPages, TheSavedSwitchesHoldAtTheNextStartBeforeAnythingLogs) {
    OpenAt(DEBUGGER_SETTINGS);
    ASSERT_TRUE(Tap(ElementPath("Debugger Settings", "Toggle AUDIO")));
    // The switches live outside the world and would survive Restart. Without this line AUDIO would
    // still be off from the tap, and the test would pass even if the saved list were never read.
    ZBCore::Debugger::EnableAllLogging(); // as a fresh process would start
    Restart();
    // Asked before a single frame is stepped, so the saved list must have been applied during
    // Restart itself.
    EXPECT_FALSE(ZBCore::Debugger::IsLoggingEnabled(ZBCore::LogSystem::AUDIO));
    Frames(2);
    auto* page = Page<DebuggerSettingsDebugPage>(DEBUGGER_SETTINGS);
    EXPECT_FALSE(page->toggleInstances()[8]->isOn());
    // The neighbour of AUDIO is still on, which shows that the saved list switched one system and
    // not all of them.
    EXPECT_TRUE(page->toggleInstances()[9]->isOn());
}

TEST_F(DebugMenuPages, SavedNamesThisBuildDoesNotKnowAreIgnoredWithAWarning) {
    // One known name, one unknown, and one that differs from a known name only in case. Names are
    // compared exactly, so "audio" is refused like "TELEPORTER".
    ZBCore::Umbrella::Instance().Core()->SetList<ZBCore::DebuggerSetting>(
        "debugger_settings", {{"AUDIO", false}, {"TELEPORTER", false}, {"audio", false}});
    // Writes the bucket so that the list is there for the restarted game to read.
    ZBCore::Umbrella::Instance().Core()->SaveBucketData();
    testing_common::LogCapture log;
    Restart();
    Frames(2);
    EXPECT_TRUE(log.HasContaining("'TELEPORTER' in the saved \"debugger_settings\" is no system of this build",
                                  engine::LogLevel::Warning));
    EXPECT_TRUE(log.HasContaining("'audio'", engine::LogLevel::Warning));
    auto* page = Page<DebuggerSettingsDebugPage>(DEBUGGER_SETTINGS);
    // The refused entries are left out of the page's settings, while the good one among them still
    // takes effect.
    ASSERT_EQ(page->settings().size(), 1u);
    EXPECT_EQ(page->settings()[0].system, "AUDIO");
    EXPECT_FALSE(ZBCore::Debugger::IsLoggingEnabled(ZBCore::LogSystem::AUDIO));
}

TEST_F(DebugMenuPages, GraphicsCyclesLevelsAndNamesAndShowsThemInTheCaptions) {
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    quality.SetAntiAliasing(1); // a level the page's list does not have
    quality.SetAnisotropicFiltering(engine::AnisotropicFiltering::Enable);
    OpenAt(GRAPHICS);
    // Looked up once; the pointer stays good while the caption changes with each tap.
    ZorbelDebugButton* aa = Button(GRAPHICS, "AntiAliasing");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button AntiAliasing")));
    // From a level that is not in the list the first tap goes to the list's first entry. The order
    // is then 2, 4, 8 and back to 0, so the three taps of the loop end at 0 again.
    EXPECT_EQ(quality.values().antiAliasing, 0);
    EXPECT_EQ(aa->text(), "AntiAliasing: 0");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button AntiAliasing")));
    EXPECT_EQ(aa->text(), "AntiAliasing: 2");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Tap(ElementPath("Graphics", "Button AntiAliasing")));
    }
    EXPECT_EQ(aa->text(), "AntiAliasing: 0"); // 4, 8, and round to the first
    ZorbelDebugButton* aniso = Button(GRAPHICS, "Anisotropic Filtering:");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button Anisotropic Filtering:")));
    // Set to Enable above, so one tap gives ForceEnable and the next wraps round to Disable.
    EXPECT_EQ(aniso->text(), "Anisotropic Filtering: ForceEnable");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button Anisotropic Filtering:")));
    EXPECT_EQ(aniso->text(), "Anisotropic Filtering: Disable");
    // From here each setting is tapped once, and the expected caption is one step on from the
    // value that the reset in SetUp leaves. A changed default would change these captions too.
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button Texture Quality")));
    EXPECT_EQ(Button(GRAPHICS, "Texture Quality")->text(), "Texture Quailty: 1");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button Shadow Resolution")));
    EXPECT_EQ(Button(GRAPHICS, "Shadow Resolution")->text(), "Shadow Resolution High");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button Shadow Quality")));
    EXPECT_EQ(Button(GRAPHICS, "Shadow Quality")->text(), "Shadow: Disable");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button Shadow Cascade")));
    EXPECT_EQ(Button(GRAPHICS, "Shadow Cascade")->text(), "Shadow Cascade: 4");
    ASSERT_TRUE(Tap(ElementPath("Graphics", "Button vSync")));
    EXPECT_EQ(Button(GRAPHICS, "vSync")->text(), "vSync: 2");
    // Neither of these two was tapped, so their captions show the values they had when the menu
    // opened.
    EXPECT_EQ(Button(GRAPHICS, "Shadow Mask Mode")->text(), "Shadow Mask Mode: DistanceShadowmask");
    EXPECT_EQ(Button(GRAPHICS, "Shadow Projection")->text(), "Shadow Projection: StableFit");
    // A change made elsewhere shows too.
    quality.SetShadowDistance(55.5f);
    // No frame is stepped and no refresh is called after the change, so the caption has to follow
    // the setting at once.
    const auto texts = Texts(GRAPHICS);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Shadow Distance: 55.5"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Rendering"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Pixel Light Count: 4"), texts.end());
}

TEST_F(DebugMenuPages, NumericFieldsTakeOnlyNumbersInTheirRange) {
    // The setters are called on the page directly, without opening the menu; the same checks are
    // then repeated through the field.
    auto* page = Page<GraphicsDebugPage>(GRAPHICS);
    engine::QualitySettings& q = engine::QualitySettings::Current();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    testing_common::LogCapture log;
    // The order of the rows matters, because each accepted value stays in force for the rows after
    // it. A far plane of 0.25 is refused since the near plane has just become 0.5, and a near
    // plane of 5000 since it would lie beyond the far one. Zero is fine for a light count but not
    // for a frame rate or a near plane, "1e999" does not fit the number type, and "60 fps" fails
    // for the text after its number.
    const struct {
        bool (GraphicsDebugPage::*set)(const std::string&);
        const char* text;
        bool accepted;
    } cases[] = {
        {&GraphicsDebugPage::SetTargetFrameRate, "0", false},
        {&GraphicsDebugPage::SetTargetFrameRate, "-3", false},
        {&GraphicsDebugPage::SetTargetFrameRate, "abc", false},
        {&GraphicsDebugPage::SetTargetFrameRate, "75", true},
        {&GraphicsDebugPage::SetPixelLightCount, "-1", false},
        {&GraphicsDebugPage::SetPixelLightCount, "0", true},
        {&GraphicsDebugPage::SetShadowDistance, "-0.5", false},
        {&GraphicsDebugPage::SetShadowDistance, "1e999", false},
        {&GraphicsDebugPage::SetShadowDistance, "12.5", true},
        {&GraphicsDebugPage::SetShadowNearPlaneOffset, "x", false},
        {&GraphicsDebugPage::SetCameraNearClip, "0", false},
        {&GraphicsDebugPage::SetCameraNearClip, "-1", false},
        {&GraphicsDebugPage::SetCameraNearClip, "5000", false},
        {&GraphicsDebugPage::SetCameraNearClip, "0.5", true},
        {&GraphicsDebugPage::SetCameraFarClip, "0.25", false},
        {&GraphicsDebugPage::SetCameraFarClip, "800", true},
        {&GraphicsDebugPage::SetTargetFrameRate, "60 fps", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((page->*c.set)(c.text), c.accepted) << c.text;
    }
    // The last row tried "60 fps" after 75 had been accepted, so 75 here also shows that a refused
    // text leaves the old value alone.
    EXPECT_EQ(q.targetFrameRate(), 75);
    EXPECT_EQ(q.pixelLightCount(), 0);
    EXPECT_FLOAT_EQ(q.shadowDistance(), 12.5f);
    EXPECT_FLOAT_EQ(camera->m_nearClip, 0.5f);
    EXPECT_FLOAT_EQ(camera->m_farClip, 800.0f);
    EXPECT_TRUE(log.HasContaining("'0' is no valid target frame rate", engine::LogLevel::Warning));
    // Typed into the page's field, the same checks hold and the caption follows.
    OpenAt(GRAPHICS);
    const std::string fps = ElementPath("Graphics", "InputField Target FPS");
    // True although the value is refused, because the field itself was reached; the unchanged 75
    // is the real check.
    ASSERT_TRUE(TypeInto(fps, "0"));
    EXPECT_EQ(q.targetFrameRate(), 75);
    ASSERT_TRUE(TypeInto(fps, "30"));
    EXPECT_EQ(q.targetFrameRate(), 30);
    const auto texts = Texts(GRAPHICS);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Target FPS: 30"), texts.end());
}

TEST_F(DebugMenuPages, WithoutAMainCameraTheClipPlanesSayNoneAndIgnoreEdits) {
    // The pointer is kept because the camera is no longer the main one once it is switched off,
    // and it is needed again at the end.
    engine::Camera* camera = engine::Camera::main();
    camera->SetEnabled(false);
    auto* page = Page<GraphicsDebugPage>(GRAPHICS);
    // The captions are refreshed by hand, since the camera was switched off from outside the page.
    page->RefreshCaptions();
    const auto texts = Texts(GRAPHICS);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Camera Far Clip: No Main Camera"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Camera Near Clip: No Main Camera"), texts.end());
    EXPECT_FALSE(page->SetCameraFarClip("500"));
    camera->SetEnabled(true);
    // Read only after the camera is back on, to show that the refused edit was not kept and
    // applied later. It needs a far plane that is not 500 to begin with.
    EXPECT_NE(camera->m_farClip, 500.0f);
}

TEST_F(DebugMenuPages, DeviceInfoShowsTheMachinesValues) {
    // Read without opening the page, so its lines must be filled in when the menu is built. The
    // count at the end works out as 8 for the blank lines and titles plus 14 values, 22 in all;
    // each blank line is a text element too.
    const auto texts = Texts(DEVICE_INFO);
    const auto has = [&](const std::string& line) {
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    };
    for (const char* title : {"Device", "Processor", "Graphics", "Screen"}) {
        EXPECT_TRUE(has(title)) << title;
    }
    // Expected values are read from the same source as the page's, so the test holds on whatever
    // machine runs it.
    EXPECT_TRUE(has("Device Name: " + engine::DeviceInfo::deviceName()));
    EXPECT_TRUE(has("Processor Count: " + std::to_string(engine::DeviceInfo::processorCount())));
    EXPECT_TRUE(has("System Mem: " + std::to_string(engine::DeviceInfo::systemMemorySize())));
    EXPECT_TRUE(has("Supports Haptics: False"));
    const engine::ScreenInfo screen = engine::DeviceInfo::screen();
    EXPECT_TRUE(has("Screen Width: " + std::to_string(screen.width)));
    // 4 sections of a blank line, a title and their lines.
    EXPECT_EQ(texts.size(), 4u * 2u + 4u + 3u + 3u + 4u);
}

} // namespace debugmenu_test
