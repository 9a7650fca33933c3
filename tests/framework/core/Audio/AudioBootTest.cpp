// The start-up sequence's audio and haptics steps, through a boot scene as the runner loads it.

#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Reflect.h"
#include "framework/core/Audio/AudioOutput.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Umbrella.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/core/BootFixture.h"

namespace fs = std::filesystem;

namespace {

// Notes, when it wakes, whether the audio and haptics services were already there.
class SoundProbe : public engine::Component {
public:
    // Static because the scene loader creates the probe and the test holds no pointer to it.
    // Static values also carry over between tests, so SetUp clears them before each one.
    static inline bool s_sawAudio = false;
    static inline bool s_sawHaptics = false;
    void Awake() override {
        const ZBCore::Umbrella& hub = ZBCore::Umbrella::Instance();
        // The null checks come first because this may run when no service exists yet; the probe
        // must then note false and not crash. Three channels show that the manager is set up, not
        // merely present.
        s_sawAudio = hub.Audio() != nullptr && hub.Audio()->GetAudioManager() != nullptr &&
                     hub.Audio()->GetAudioManager()->ChannelCount() == 3;
        s_sawHaptics = hub.Haptics() != nullptr && hub.Haptics()->GetSupported();
    }
};

class AudioBoot : public testing_services::BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        // Has to happen before the scene is loaded, since the scene refers to the probe by this
        // registered name.
        engine::RegisterComponent<SoundProbe>("Test::SoundProbe");
        SoundProbe::s_sawAudio = false;
        SoundProbe::s_sawHaptics = false;
        // The null backend needs no sound device. It is installed before StartWorld so that the
        // audio steps of the boot find it in place.
        ZBAudio::AudioOutput::SetSystem(engine::AudioSystem::Create(engine::AudioBackend::Null));
        fs::create_directories(m_dir / "content" / "resources" / "Audio");
        // Uses the mixer file from the test content, so the snapshot names checked below come from
        // it. The folder must exist first, because copy_file does not create one.
        fs::copy_file(fs::path(PATROLDAY_TEST_CONTENT_DIR) / "resources" / "Audio" / "Mixer.json",
                      m_dir / "content" / "resources" / "Audio" / "Mixer.json");
        // "Game" starts inactive and is listed in m_sceneExecutionOrder, so its probe does not
        // wake with the scene but when the bootstrap gets to it. Each "ref" number must match an
        // "id" here: 3 is the save data interface, 5 the audio interface and 10 the game.
        WriteScene("Boot", R"({"objects": [
            {"name": "Game", "id": 10, "active": false, "components": [{"type": "Test::SoundProbe"}]},
            {"name": "Bootstrap", "components": [{"type": "ZBCore::Bootstrap", "fields": {
                "m_saveDataInterface": {"ref": 3}, "m_audioInterface": {"ref": 5},
                "m_sceneExecutionOrder": [{"ref": 10}]}}],
             "children": [
                {"name": "SaveDataInterface", "components": [{"type": "ProjectSaveDataInterface", "id": 3}]},
                {"name": "AudioInterface", "components": [{"type": "ZBAudio::AudioInterface", "id": 5}]}]}]})");
    }

    void TearDown() override {
        // The base fixture is torn down while the audio system is still set; only then is the
        // system removed, the reverse of the order in SetUp.
        BootFixture::TearDown();
        ZBAudio::AudioOutput::SetSystem(nullptr);
    }
};

} // namespace

TEST_F(AudioBoot, AudioAndHapticsExistBeforeTheGameWakes) {
    // Created before the world starts, so warnings and errors logged during the boot count as
    // well.
    testing_common::LogCapture log;
    StartWorld("Boot");
    EXPECT_TRUE(SoundProbe::s_sawAudio);
    EXPECT_TRUE(SoundProbe::s_sawHaptics);

    ZBCore::Bootstrap* bootstrap = ZBCore::Bootstrap::Instance();
    ASSERT_NE(bootstrap, nullptr);
    // Compares pointers: the hub must hand out the very managers the bootstrap holds, not a second
    // set.
    EXPECT_EQ(ZBCore::Umbrella::Instance().Audio()->GetAudioManager(), bootstrap->audioManager());
    EXPECT_EQ(ZBCore::Umbrella::Instance().Haptics()->GetHapticsManager(), bootstrap->hapticsManager());
    engine::GameObject* haptics = world().FindByName("Haptics");
    ASSERT_NE(haptics, nullptr);
    // Being in the persistent scene is what keeps the object when the boot scene is replaced by
    // another.
    EXPECT_EQ(haptics->scene(), &world().persistentScene());
    EXPECT_EQ(haptics->GetComponent<ZBHaptics::Haptics::HapticsManager>(), bootstrap->hapticsManager());
    engine::GameObject* sfx = world().FindByName("SFX Channel (2)");
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->scene(), &world().persistentScene());
    EXPECT_EQ(ZBAudio::AudioOutput::System()->Mixer().CurrentSnapshot(), "All");
    // A few frames run before the log is counted, so trouble in the first updates is noticed and
    // not only trouble at start-up.
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(AudioBoot, SwitchesSetInOneRunHoldInTheNext) {
    StartWorld("Boot");
    // Music is left on, so the next run must restore the switches one by one. The mixer then
    // starts on "Music", where the run with everything on starts on "All".
    ZBCore::Umbrella::Instance().Audio()->SetSFXEnabled(false);
    ZBCore::Umbrella::Instance().Haptics()->SetEnabled(false);
    Restart("Boot");
    EXPECT_FALSE(ZBCore::Umbrella::Instance().Audio()->SFXEnabled());
    EXPECT_TRUE(ZBCore::Umbrella::Instance().Audio()->MusicEnabled());
    EXPECT_FALSE(ZBCore::Umbrella::Instance().Haptics()->GetEnabled());
    EXPECT_EQ(ZBAudio::AudioOutput::System()->Mixer().CurrentSnapshot(), "Music");
}
