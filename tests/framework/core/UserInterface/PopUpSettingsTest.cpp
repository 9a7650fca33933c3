// The settings pop-up from its real template on the real boot scene: what its switches show, what
// pressing them stores, plays and switches, and that the choice survives a restart.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "framework/core/Audio/AudioOutput.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Haptics/HapticsDesktop.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/SaveData/BucketAudio.h"
#include "framework/core/Umbrella.h"
#include "framework/core/UserInterface/AudioAutoButton.h"
#include "framework/core/UserInterface/PopUpSettings.h"
#include "tests/framework/core/UI/CoreUIBoot.h"

using ZBCore::UI::PopUpBase;
using ZBUserInterface::PopUpSettings;

namespace {

// Scene paths as the hierarchy spells them. A lookup of this one that gives nullptr is how a test
// sees that the closed pop-up has left the scene.
constexpr const char* POPUP = "Bootstrap/CoreCanvas/PopUpSettings";
constexpr const char* SOUND_SWITCH = "Bootstrap/CoreCanvas/PopUpSettings/Panel/SoundRow/SoundSwitch";
constexpr const char* HAPTIC_SWITCH = "Bootstrap/CoreCanvas/PopUpSettings/Panel/HapticRow/HapticSwitch";

class NoVibration : public ZBHaptics::Haptics::HapticsBase {
public:
    bool IsSupported() override { return false; }
    void Trigger(ZBHaptics::Haptics::HapticType) override {}
};

class UserInterfaceSettings : public coreui_test::CoreUIBoot {
protected:
    // Both accessors dereference what the hub returns without a check, so they can be used only
    // after the boot has filled the hub.
    ZBCore::AudioAccess& Audio() { return *ZBCore::Umbrella::Instance().Audio(); }
    ZBCore::HapticsAccess& Haptics() { return *ZBCore::Umbrella::Instance().Haptics(); }
    std::string Snapshot() const { return ZBAudio::AudioOutput::System()->Mixer().CurrentSnapshot(); }
    // Shows the pop-up by its prefab name and runs 30 frames, so presses in the tests land on a
    // pop-up that has started and finished its intro. A failed show is passed on as nullptr, which
    // is why the tests assert on the result first.
    PopUpSettings* Open() {
        PopUpSettings* popUp = PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME);
        Frames(30); // start, then the intro
        return popUp;
    }
    // Reads the name of the animation the switch is on, which is how the tests tell its position.
    // A missing object gives "<missing>", so the comparison fails with a readable text instead of
    // a crash; an empty string means no animation has been played. An object that is found must
    // carry a UIAnimator.
    std::string SwitchState(const char* path) {
        engine::GameObject* o = Find(path);
        return o != nullptr ? o->GetComponent<ZBCore::UI::UIAnimator>()->GetCurrentAnim() : "<missing>";
    }
    // Total of pulses recorded by the desktop backend so far. With another backend the cast fails
    // and the total is 0, so a test that compares totals needs the desktop backend in place. Take
    // a total before the action and compare the difference.
    size_t Pulses() {
        auto* desktop = dynamic_cast<ZBHaptics::Haptics::HapticsDesktop*>(
            ZBCore::Bootstrap::Instance()->hapticsManager()->Backend());
        return desktop != nullptr ? desktop->Pulses().size() : 0;
    }
};

} // namespace

// Runs twice with sound and haptics set to opposite values, so a switch wired to the wrong setting
// is noticed. First pass: sound on, haptics off, expected "On" and "Off"; second pass: the
// reverse.
TEST_F(UserInterfaceSettings, OpeningShowsTheStoredSwitchesAndPlaysTheOpenSound) {
    for (const bool sound : {true, false}) {
        Audio().SetSFXEnabled(sound);
        Haptics().SetEnabled(!sound);
        // Sound counts add up over the test, so the baseline is taken anew in each pass, before
        // the opening that should raise it by one. The rise is expected in the second pass too,
        // where effects are stored as off.
        const int clicksBefore = CountSounds("ButtonClick");
        PopUpSettings* popUp = Open();
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(SwitchState(SOUND_SWITCH), sound ? "On" : "Off");
        EXPECT_EQ(SwitchState(HAPTIC_SWITCH), sound ? "Off" : "On");
        EXPECT_FALSE(Find("Bootstrap/CoreCanvas/PopUpSettings/Panel/FeedbackButton")->activeSelf());
        EXPECT_FALSE(Find("Bootstrap/CoreCanvas/PopUpSettings/Panel/PrivacyButton")->activeSelf());
        EXPECT_EQ(CountSounds("ButtonClick"), clicksBefore + 1);
        // Closes the pop-up and gives it 20 frames to go, so the next pass reads the settings in a
        // new opening.
        popUp->OnClosePressed();
        Frames(20);
    }
}

// Follows one setting through its whole life: pressed off, applied to the mixer snapshot, written
// to the save data, read back after a restart and pressed on again.
TEST_F(UserInterfaceSettings, TheSoundSwitchStoresAppliesAndKeepsTheSetting) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Snapshot(), "All");
    ASSERT_TRUE(Click(SOUND_SWITCH));
    EXPECT_FALSE(Audio().SFXEnabled());
    EXPECT_TRUE(Audio().MusicEnabled()); // only the effects switch changes
    EXPECT_EQ(Snapshot(), "Music");
    // Right after the press the switch is still sliding; the resting state "Off" is reached only
    // after the frames below. Running frames before this check would miss the slide.
    EXPECT_EQ(SwitchState(SOUND_SWITCH), "SlideOff");
    EXPECT_EQ(CountSounds("ButtonBack"), 1);
    Frames(20);
    EXPECT_EQ(SwitchState(SOUND_SWITCH), "Off");
    ASSERT_TRUE(Click("Bootstrap/CoreCanvas/PopUpSettings/Panel/CloseButton"));
    Frames(20);
    EXPECT_EQ(Find(POPUP), nullptr);

    Restart();
    EXPECT_FALSE(Audio().SFXEnabled());
    EXPECT_EQ(Snapshot(), "Music");
    // Reads the saved bucket itself, not the accessor, to prove what was written. The fallback is
    // a null JSON value, which equals neither 0 nor 1, so a missing key fails the comparison
    // instead of passing as off.
    const auto stored = StoredBucket(ZBCore::SaveData::BucketAudio::BUCKET_KEY);
    ASSERT_TRUE(stored.has_value());
    // The save store writes switches as 0 / 1.
    EXPECT_EQ(stored->value(ZBCore::SaveData::BucketAudio::SFX_ENABLED, nlohmann::json()), 0);
    EXPECT_EQ(stored->value(ZBCore::SaveData::BucketAudio::MUSIC_ENABLED, nlohmann::json()), 1);

    // Off at opening; pressing turns it on with the slide and the positive sound.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(SwitchState(SOUND_SWITCH), "Off");
    // Taken after the opening, because the opening plays ButtonClick as well and would otherwise
    // be counted as the press.
    const int clicks = CountSounds("ButtonClick");
    ASSERT_TRUE(Click(SOUND_SWITCH));
    EXPECT_TRUE(Audio().SFXEnabled());
    EXPECT_EQ(SwitchState(SOUND_SWITCH), "SlideOn");
    EXPECT_EQ(CountSounds("ButtonClick"), clicks + 1);
    EXPECT_EQ(Snapshot(), "All");
}

// Presses the switch three times: off, on, off. Bursts are sent in the first two states to show
// that the setting decides whether pulses reach the backend.
TEST_F(UserInterfaceSettings, TheHapticsSwitchStoresTheSettingAndGatesBursts) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Click(HAPTIC_SWITCH));
    EXPECT_FALSE(Haptics().GetEnabled());
    EXPECT_EQ(SwitchState(HAPTIC_SWITCH), "SlideOff");
    // Baseline after the press that turned haptics off. The burst of 5 then gets 30 frames to play
    // out, so a late pulse would be caught as well.
    const size_t before = Pulses();
    Haptics().TriggerBurst(5, 0.05f);
    Frames(30);
    EXPECT_EQ(Pulses(), before);

    Frames(10);
    ASSERT_TRUE(Click(HAPTIC_SWITCH));
    EXPECT_TRUE(Haptics().GetEnabled());
    const size_t afterOn = Pulses(); // the press itself pulses now that haptics are on
    Haptics().TriggerBurst(5, 0.05f);
    Frames(30);
    EXPECT_EQ(Pulses(), afterOn + 5);

    // Haptics start on in this test, as the first press turned them off. Ending on off therefore
    // makes the restart meaningful: a setting that was not saved would come back as on.
    ASSERT_TRUE(Click(HAPTIC_SWITCH));
    Restart();
    EXPECT_FALSE(Haptics().GetEnabled());
}

TEST_F(UserInterfaceSettings, WithoutHapticsTheRowIsHiddenAndItsSwitchNotPlayed) {
    // The backend has to be replaced before the pop-up opens, since the row is expected to be
    // hidden by the time Open returns.
    ZBCore::Bootstrap::Instance()->hapticsManager()->Initialise(std::make_unique<NoVibration>());
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Find("Bootstrap/CoreCanvas/PopUpSettings/Panel/HapticRow")->activeSelf());
    // Empty, not "Off": the animator of the hidden switch has not been started. The sound switch
    // below shows that the other row is unaffected.
    EXPECT_EQ(SwitchState(HAPTIC_SWITCH), "");
    EXPECT_EQ(SwitchState(SOUND_SWITCH), "On");
}

TEST_F(UserInterfaceSettings, TheAutoButtonClickSkipsTaggedControls) {
    // The game's boot scene carries one; a bare set-up gets its own.
    if (engine::World::Current()->FindObjectOfType<ZBUserInterface::AudioAutoButton>() == nullptr) {
        engine::GameObject::Create("AutoButton")->AddComponent<ZBUserInterface::AudioAutoButton>();
    }
    ASSERT_NE(Open(), nullptr);
    // The switches play their own sounds, so the shipped pop-up tags them; untagged, a press clicks.
    const std::string click = Audio().AudioSoundList()->AutoButton.audioClip->Name();
    EXPECT_EQ(Find(HAPTIC_SWITCH)->tag(), ZBUserInterface::AudioAutoButton::DONT_TRIGGER_AUTO_SOUND_TAG);
    Find(HAPTIC_SWITCH)->SetTag("Untagged");
    // Only one-shot events with the auto button's clip name are counted. From a baseline n, the
    // untagged press gives n + 1, and the two later presses, one tagged and one with effects off,
    // must leave it at n + 1.
    const int before = CountSounds(click, engine::AudioEventKind::OneShot);
    ASSERT_TRUE(Click(HAPTIC_SWITCH));
    EXPECT_EQ(CountSounds(click, engine::AudioEventKind::OneShot), before + 1);
    Find(HAPTIC_SWITCH)->SetTag(ZBUserInterface::AudioAutoButton::DONT_TRIGGER_AUTO_SOUND_TAG);
    Frames(10);
    ASSERT_TRUE(Click(HAPTIC_SWITCH));
    EXPECT_EQ(CountSounds(click, engine::AudioEventKind::OneShot), before + 1);
    // With sound effects off nothing clicks either.
    Find(HAPTIC_SWITCH)->SetTag("Untagged");
    // The tag has been taken off again just above, so the effects setting is the one thing left
    // that can silence this press.
    Audio().SetSFXEnabled(false);
    Frames(10);
    ASSERT_TRUE(Click(HAPTIC_SWITCH));
    EXPECT_EQ(CountSounds(click, engine::AudioEventKind::OneShot), before + 1);
}

TEST(UserInterfaceEscapeURL, FormEncodesWithSpacesAsPercentTwenty) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Letters, digits and - _ . * pass through unchanged, while a literal plus must become %2B
    // because form decoding reads a bare plus as a space. Text is encoded byte by byte: the é is
    // the two UTF-8 bytes C3 A9 and gives %C3%A9. Empty input gives empty output.
    for (const Case& c : std::vector<Case>{{"Patrol Day feedback", "Patrol%20Day%20feedback"},
                                           {"a+b=c&d", "a%2Bb%3Dc%26d"},
                                           {"keep-_.*", "keep-_.*"},
                                           {"caf\xc3\xa9", "caf%C3%A9"},
                                           {"", ""}}) {
        EXPECT_EQ(PopUpSettings::MyEscapeURL(c.in), c.out) << c.in;
    }
}
