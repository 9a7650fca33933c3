/*
 * Runs tests against the real boot scene, with the build's shipped content and a preferences
 * database in a folder of its own. SetUp registers the types, points the content root at the test
 * content, opens the database and calls Boot, which builds a world and loads the scene into it.
 * Tests then move time forward through Frames, and Click and Back run one frame themselves so that
 * the input takes effect. Restart replaces the world but reopens the same database, so saved data
 * carries over. TearDown undoes the global state that the engine modules share between tests.
 */
#include "tests/framework/core/UI/CoreUIBoot.h"

#include <unistd.h>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/UI.h"
#include "framework/core/Audio/AudioOutput.h"
#include "framework/core/CoreRegistration.h"
#include "framework/core/SaveData/Compression.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/GameplayRegistration.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ShippedContent.h"

namespace fs = std::filesystem;

namespace coreui_test {

void CoreUIBoot::SetUp() {
    engine::Animation::RegisterTypes();
    engine::UI::RegisterTypes();
    ZBCore::RegisterCoreTypes();
    ZBGameplay::RegisterGameplayTypes();
    // Boot also holds the game's own objects.
    testing_common::RegisterShippedContentTypes();
    // The process id and the test name keep the folders apart when several test processes run at
    // once.
    m_dir = fs::temp_directory_path() / fmt::format("patrolday-coreui-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same id would bring its old preferences into this
    // test, so it goes first.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    // Kept so that TearDown can put back the root that was set before this test.
    m_previousRoot = engine::Resources::ContentRoot();
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(PATROLDAY_TEST_CONTENT_DIR);
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(m_dir / "prefs.sqlite3"));
    Boot();
}

// Time and input are reset before the world exists, and the animation, UI and audio passes are
// installed before the scene loads, so its objects find them in place from their first call.
void CoreUIBoot::Boot() {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize(1080, 1920);
    ZBAudio::AudioOutput::SetSystem(engine::AudioSystem::Create(engine::AudioBackend::Null));
    m_world = std::make_unique<engine::World>();
    engine::Resources::InstallSceneSource(*m_world);
    engine::Animation::Install(*m_world);
    engine::UI::Install(*m_world);
    ZBAudio::AudioOutput::Install(*m_world);
    std::string error;
    ASSERT_NE(m_world->LoadSceneNow("Boot", error), nullptr) << error;
}

void CoreUIBoot::TearDown() {
    // The world is missing when SetUp stopped at a failed assertion, for example when the database
    // did not open.
    if (m_world) {
        m_world->SendApplicationQuit();
        m_world.reset();
    }
    ZBCore::Umbrella::Shutdown();
    ZBAudio::AudioOutput::SetSystem(nullptr);
    engine::Prefs::Close();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Resources::Clear();
    testing_common::ForgetShippedConfig();
    engine::AnimationAssets::Clear();
    engine::Resources::SetContentRoot(m_previousRoot);
    fs::remove_all(m_dir);
}

// Needs a live world. The old one gets its quit message and is destroyed before the preferences
// close, so what it saves on quitting still reaches the database.
void CoreUIBoot::Restart() {
    m_world->SendApplicationQuit();
    m_world.reset();
    ZBCore::Umbrella::Shutdown();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(m_dir / "prefs.sqlite3"));
    Boot();
}

void CoreUIBoot::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::Input::BeginFrame();
        m_world->Step(DT);
    }
}

bool CoreUIBoot::Click(const std::string& path) {
    std::string error;
    auto script = engine::InputScript::Parse("0 CLICK " + path + "\n", "test", error);
    if (!script) {
        ADD_FAILURE() << error;
        return false;
    }
    bool clicked = true;
    {
        // The capture ends before the frame below, so errors that the click's own effects log
        // there do not turn the result to false.
        testing_common::LogCapture log;
        // The script line is due at time 0, and the time and frame passed here lie ahead of the
        // current ones, so it is applied in this call.
        script->Apply(*m_world, engine::Time::unscaledTimeAsDouble() + 1.0, engine::Time::frameCount() + 1);
        clicked = log.Count(engine::LogLevel::Error) == 0;
    }
    Frames(1);
    return clicked;
}

void CoreUIBoot::Back() {
    engine::Input::Back();
    Frames(1);
}

const std::deque<engine::AudioPlayRecord>& CoreUIBoot::Sounds() const {
    return ZBAudio::AudioOutput::Recorder()->Records();
}

int CoreUIBoot::CountSounds(const std::string& clip, engine::AudioEventKind kind) const {
    int n = 0;
    for (const auto& r : Sounds()) {
        n += r.clip == clip && r.kind == kind ? 1 : 0;
    }
    return n;
}

std::optional<nlohmann::json> CoreUIBoot::StoredBucket(const std::string& bucketKey) {
    const std::string text = engine::Prefs::GetString(bucketKey, "");
    // With exceptions off, empty or broken text gives a discarded value, which is not an object
    // and so ends in nullopt.
    const nlohmann::json wrapper = nlohmann::json::parse(text, nullptr, false);
    if (!wrapper.is_object() || !wrapper.contains("data")) {
        return std::nullopt;
    }
    const auto payload = ZBCore::SaveData::Compression::DecompressStringGZip(wrapper["data"].get<std::string>());
    if (!payload) {
        return std::nullopt;
    }
    nlohmann::json data = nlohmann::json::parse(*payload, nullptr, false);
    return data.is_discarded() ? std::nullopt : std::optional<nlohmann::json>(data);
}

} // namespace coreui_test
