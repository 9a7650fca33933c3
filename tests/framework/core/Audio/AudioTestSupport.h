#pragma once
// Shared set-up of the audio manager tests: a fresh world with the audio step installed, the null sound
// device, an in-memory save store behind the hub, the content folder of the build (mixer, sound list,
// generated sounds) and the manager initialised from an AudioInterface component. Restart() drops all of
// it except the stored preferences, as a new run of the program would.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Audio/AudioInterface.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioOutput.h"
#include "framework/core/Audio/AudioRegistration.h"
#include "framework/core/SaveData/ProjectSaveDataInterface.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Umbrella.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestComponents.h"

namespace audiotest {

// Frame step of these tests: a power of two, so sums of steps hit clip lengths and fade times exactly.
constexpr float DT = 0.125f;

// A silent mono clip of `seconds` (1000 frames per second, so every length here is exact).
inline std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, double seconds) {
    return engine::AudioClip::FromInt16(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

inline ZBAudio::AudioClipReference Ref(const std::string& name, double seconds, float volume = 1.0f) {
    return ZBAudio::AudioClipReference{Clip(name, seconds), volume};
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_common::RegisterTestComponents();
        ZBAudio::RegisterAudioTypes();
        m_previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(PATROLDAY_TEST_CONTENT_DIR);
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        Boot();
    }

    void TearDown() override {
        Shutdown();
        engine::Prefs::Close();
        engine::Resources::SetContentRoot(m_previousContentRoot);
        engine::Time::SetTimeScale(1.0f);
    }

    // A new run: world, sound output, save store loaded from the stored preferences, manager.
    void Boot(bool withDelegate = true) {
        m_world = std::make_unique<engine::World>();
        m_world->CreateScene("Test");
        ZBAudio::AudioOutput::SetSystem(engine::AudioSystem::Create(engine::AudioBackend::Null));
        ZBAudio::AudioOutput::Install(*m_world);
        m_store = std::make_unique<ZBCore::SaveData::SaveDataManager>();
        m_store->Initialise(&m_project);
        ZBCore::Umbrella::InitialiseCoreUmbrella({.saveDataManager = m_store.get()});
        m_interface = engine::GameObject::Create("AudioInterface")->AddComponent<ZBAudio::AudioInterface>();
        m_manager = std::make_unique<ZBAudio::AudioManager>();
        m_manager->Initialise(withDelegate ? m_interface : nullptr);
        ZBCore::Umbrella::InitialiseAudioUmbrella(m_manager.get());
    }

    void Shutdown() {
        ZBCore::Umbrella::Shutdown();
        m_manager.reset();
        m_world.reset();
        m_store.reset();
        ZBAudio::AudioOutput::SetSystem(nullptr);
    }

    // Writes the save store as the quit path does, then starts a new run.
    void Restart() {
        m_store->DoOnApplicationQuit();
        Shutdown();
        Boot();
    }

    void Frames(int frames, float dt = DT) {
        for (int i = 0; i < frames; ++i) {
            m_world->Step(dt);
        }
    }

    engine::AudioMixer& Mixer() { return ZBAudio::AudioOutput::System()->Mixer(); }
    const std::deque<engine::AudioPlayRecord>& Records() { return ZBAudio::AudioOutput::Recorder()->Records(); }
    ZBAudio::AudioSourceComponent& Source(int channel) { return *m_manager->GetAudioSourceForChannel(channel); }

    testing_common::LogCapture m_log;
    ProjectSaveDataInterface m_project;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<ZBCore::SaveData::SaveDataManager> m_store;
    ZBAudio::AudioInterface* m_interface = nullptr;
    std::unique_ptr<ZBAudio::AudioManager> m_manager;
    std::filesystem::path m_previousContentRoot;
};

} // namespace audiotest
