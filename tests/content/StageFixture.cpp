/*
 * Boots the shipped game inside the test process and plays it frame by frame with scripted input.
 * SetUp() subscribes to the game's state changes and files each one with its game time, at the
 * same index in two lists that Announced(), Count() and AnnouncedAt() search. Boot() has to come
 * before any helper that steps or looks into the world, since it creates that world and empties
 * the lists. The world then advances through Frame(), on which the waiting, tapping and beam
 * helpers are built.
 */
#include "tests/content/StageFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/TouchArea.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarsManager.h"
#include "game/actors/Player.h"
#include "game/content/AssetsConfig.h"
#include "game/content/GameplayConfig.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "tests/common/ShippedContent.h"
#include "ui/GameScreen.h"

namespace stage_tests {

void StageFixture::SetUp() {
    BootFixture::SetUp();
    testing_common::RegisterShippedContentTypes();
    engine::Application::SetHeadless(true);
    // Subscribed before a world exists, so that states announced while the Boot scene is still
    // loading are recorded as well.
    m_stateSub = GameplayEvents::GameStateChangedEvent.Subscribe([this](GameStates s) {
        m_states.push_back(s);
        m_stateTimes.push_back(engine::Time::time());
    });
}

void StageFixture::TearDown() {
    // The handler captures this fixture while the event is static and outlives it, so it must be
    // removed before the fixture is destroyed.
    GameplayEvents::GameStateChangedEvent.Unsubscribe(m_stateSub);
    BootFixture::TearDown();
    GameplayConfig::SetInstance(nullptr);
    AssetsConfig::SetInstance(nullptr);
    engine::Input::Reset();
    engine::Time::Reset();
    ZBGameplay::TouchArea::ResetPressed();
}

void StageFixture::Boot(int savedLevel) {
    // The content is read anew on every boot, as a new process would.
    GameplayConfig::SetInstance(nullptr);
    AssetsConfig::SetInstance(nullptr);
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(PATROLDAY_TEST_CONTENT_DIR);
    engine::Input::Reset();
    engine::Input::SetScreenSize(WIDTH, HEIGHT);
    engine::Random::InitState(7);
    engine::Time::Reset();
    ZBGameplay::TouchArea::ResetPressed();
    if (savedLevel >= 0) {
        // Written before the world is made, so the game finds it when it starts. A savedLevel of 3
        // stores {"progress_manager_level": 3}; the default of -1 writes nothing and leaves the
        // preferences as they are, which Restart() relies on.
        engine::Prefs::SetString(ZBCore::SaveData::BucketGameplaySubmodule::BUCKET_KEY,
                                 fmt::format(R"({{"progress_manager_level": {}}})", savedLevel));
    }
    m_states.clear();
    m_stateTimes.clear();
    m_world = std::make_unique<engine::World>();
    // The scene source and the systems have to be in place before the Boot scene is loaded by name
    // below.
    engine::Resources::InstallSceneSource(*m_world);
    testing_common::InstallShippedSystems(*m_world);
    std::string error;
    ASSERT_NE(m_world->LoadSceneNow("Boot", error), nullptr) << error;
}

void StageFixture::Restart() {
    // Quitting comes before the preferences are closed, or the save store would have nowhere to
    // write.
    m_world->SendApplicationQuit();
    m_world.reset();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(m_dir / "prefs.sqlite3"));
    Boot();
}

void StageFixture::EndRun() {
    if (m_world) {
        m_world->SendApplicationQuit();
        m_world.reset();
    }
    ZBCore::Umbrella::Shutdown();
    // Last on purpose: whatever the quit and the shutdown still store is deleted along with the
    // rest.
    engine::Prefs::DeleteAll();
}

void StageFixture::Frame() {
    engine::Input::BeginFrame();
    m_world->Step(DT);
}

bool StageFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // evaluated once more for the result and should therefore have no side effects.
    for (int i = 0; i < maxFrames && !done(); ++i) {
        Frame();
    }
    return done();
}

void StageFixture::GameSeconds(float seconds, int maxFrames) {
    const float end = engine::Time::time() + seconds;
    // Compares game time, which can run slower than the frames do, so one second may take more
    // than 60 frames. The small margin absorbs rounding in the summed time; running out of frames
    // is not reported.
    StepUntil([end] { return engine::Time::time() >= end - 1e-4f; }, maxFrames);
}

bool StageFixture::Press(const std::string& path) {
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::Parse("f1 CLICK " + path, "tap", error);
    EXPECT_TRUE(script) << error;
    if (!script) {
        return false;
    }
    // Cleared so that an old warning about the same button is not taken for this click's. Messages
    // logged before a press are lost to later checks.
    m_log.Clear();
    script->Apply(*m_world, 0.0, 1);
    Frame();
    Frame();
    return !m_log.HasContaining(path, engine::LogLevel::Warning);
}

void StageFixture::Tap(const std::string& path) {
    EXPECT_TRUE(Press(path)) << path << " was not clickable";
}

void StageFixture::StartRound() {
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::INTRO); }, 30));
    Frame();
    Tap(START_BUTTON);
    ASSERT_TRUE(StepUntil([&] { return Announced(GameStates::COP_SCENE); }, 300)) << "the patrol begins";
}

void StageFixture::FollowWithBeam(Car* target, int maxFrames) {
    // The finger moves the way the aim has to turn.
    engine::Ref<Car> targetRef(target);
    // Degrees the aim turns in a frame for each pixel the finger moves; dividing the remaining
    // angle by it gives the pixels to move.
    const float gain = Player::LASER_ROTATION_SPEED * DT / static_cast<float>(WIDTH);
    glm::vec2 finger = ROAD_SPOT;
    engine::Input::PointerDown(finger);
    Frame();
    ASSERT_TRUE(ZBGameplay::TouchArea::pressed()) << "the touch area took the press";
    // The reference is tested before the raw pointer is used, because the car may be destroyed
    // during any frame.
    for (int frames = 0; frames < maxFrames && targetRef && target->CanScan(); ++frames) {
        const glm::vec3 from = player().m_laserStartPos->transform().position();
        const glm::vec3 to = target->transform().position();
        // A car straight ahead along z gives atan2 = 90 degrees, so the wanted aim is -90. The
        // step towards it is limited to 40 pixels a frame.
        const float wanted = -glm::degrees(std::atan2(to.z - from.z, to.x - from.x));
        finger.x += glm::clamp((wanted - player().laserAngle()) / gain, -40.0f, 40.0f);
        engine::Input::PointerMove(finger);
        Frame();
    }
    engine::Input::PointerUp();
    Frame();
}

bool StageFixture::VerdictsOpen() {
    const GameScreen* screen = m_world->FindObjectOfType<GameScreen>();
    return state() == GameStates::INVESTIGATION_SCENE && screen != nullptr && screen->verdictsOpen();
}

bool StageFixture::WaitForVerdicts(int maxFrames) {
    return StepUntil([&] { return VerdictsOpen(); }, maxFrames);
}

bool StageFixture::Announced(GameStates state) const {
    return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
}

int StageFixture::Count(GameStates state) const {
    return static_cast<int>(std::count(m_states.begin(), m_states.end(), state));
}

float StageFixture::AnnouncedAt(GameStates state) const {
    // Walks backwards to find the latest entry; testing before the decrement keeps the unsigned
    // index from wrapping, also when the list is empty.
    for (size_t i = m_states.size(); i-- > 0;) {
        if (m_states[i] == state) {
            return m_stateTimes[i];
        }
    }
    return -1.0f;
}

GameManager& StageFixture::gm() {
    return *GameManager::Instance();
}

Player& StageFixture::player() {
    return *gm().player()->GetComponent<Player>();
}

CarsManager& StageFixture::cars() {
    return *gm().carsManager()->GetComponent<CarsManager>();
}

GameStates StageFixture::state() {
    return gm().stateController()->GetCurrentState();
}

int64_t StageFixture::Bank() {
    return ZBGameplay::SimpleBank::Instance()->Money();
}

engine::GameObject* StageFixture::Road() {
    return m_world->FindByPath("Road01");
}

} // namespace stage_tests
