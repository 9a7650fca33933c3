/*
 * Builds the content records in memory, boots a world from small scene files and wires the
 * managers in code, so that tests can drive a session frame by frame. SetUp fills the records and
 * publishes the configs; StartSession boots if needed, subscribes the recorders, adds the managers
 * and steps until the road is there. The configs and managers hold plain pointers to members of
 * the fixture, so EndSession must drop the world before those members go away. Time moves only
 * through Seconds, in fixed steps of DT.
 */
#include "tests/game/session/SessionFixture.h"

#include <cmath>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/time/Time.h"
#include "framework/gameplay/GameProgressManager.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "framework/gameplay/SimpleBank.h"
#include "game/GameRegistration.h"
#include "game/GameplayEvents.h"

namespace session_tests {

namespace {

// Three rewards come first, then three progress amounts, both in the order let go, fined,
// arrested. The compiler accepts swapped arguments without complaint, as the parameters in each
// group have the same type.
void Table(ProgressSettingsScriptable& t, int32_t letGo, int32_t fined, int32_t arrested, float letGoP, float fineP,
           float arrestP) {
    t.letGoReward = letGo;
    t.finedReward = fined;
    t.arrestedReward = arrested;
    t.letGoProgress = letGoP;
    t.fineProgress = fineP;
    t.arrestProgress = arrestP;
}

void Driver(DriverScriptable& d, const char* carName, InvestigationType type) {
    d.carName = carName;
    d.investigationType = type;
}

} // namespace

void SessionFixture::SetUp() {
    BootFixture::SetUp();
    RegisterGameTypes();
    // The entries where table and column agree are the gains for a correct verdict: 10, 12 and 20
    // in money, 0.2, 0.25 and 0.4 in progress.
    Table(m_letGoTable, 10, 0, -7, 0.2f, 0.05f, -0.1f);
    Table(m_finedTable, -6, 12, 5, -0.2f, 0.25f, 0.1f);
    Table(m_arrestTable, -9, 5, 20, -0.3f, 0.1f, 0.4f);
    Driver(m_innocent, "Blue sedan", InvestigationType::LET_GO);
    Driver(m_speeder, "Red van", InvestigationType::FINE);
    Driver(m_robber, "Black coupe", InvestigationType::ARREST);
    Driver(m_nobody, "Grey taxi", InvestigationType::NONE);
    m_chase.missionType = MissionType::COP_CHASE;
    m_plain.drivers = {&m_innocent, &m_speeder};
    m_target.drivers = {&m_innocent, &m_robber};
    m_target.targetCars = {&m_innocent};
    m_chaseRound.drivers = {&m_robber};
    m_chaseRound.mission = &m_chase;
    // The plain round is listed twice because index 0 needs two rounds to fill its progress.
    m_level0.rounds = {&m_plain, &m_plain};
    m_level1.rounds = {&m_plain, &m_target, &m_chaseRound};
    m_level2.rounds = {&m_plain};
    m_config.levels = {&m_level0, &m_level1, &m_level2};
    m_config.letGoSettings = &m_letGoTable;
    m_config.finedSettings = &m_finedTable;
    m_config.arrestSettings = &m_arrestTable;
    m_config.escapedProgress = 0.25f;
    m_config.correctTargetBonus = 1.5f;
    GameplayConfig::SetInstance(&m_config);
    AssetsConfig::SetInstance(&m_assets);
    // The road scenes are listed in the same order as m_config.levels, so one index picks both the
    // record and its road. The root object bears the scene's name, which is what Road looks up.
    for (const char* name : {"Road0", "Road1", "Road2"}) {
        m_sceneList.levels.push_back(ZBGameplay::SceneReference{name});
        WriteScene(name, std::string(R"({"objects": [{"name": ")") + name + R"("}]})");
    }
    WriteScene("Boot", BootScene(R"({"name": "Services", "id": 10, "active": false, "components": [
        {"type": "ZBGameplay::SimpleBank"}, {"type": "ZBGameplay::GameProgressManager"}]})",
                                 {10}));
}

void SessionFixture::TearDown() {
    // The world goes first, while the records its components point to are still published; the
    // config instances are cleared afterwards because they are members of this fixture.
    EndSession();
    BootFixture::TearDown();
    GameplayConfig::SetInstance(nullptr);
    AssetsConfig::SetInstance(nullptr);
    engine::Time::Reset();
}

void SessionFixture::Subscribe() {
    // Removes handlers left from an earlier start, so that a second StartSession does not record
    // each event twice. On the first call all four ids are still 0, which stands for no
    // subscription.
    Unsubscribe();
    m_states.clear();
    m_progress.clear();
    m_ratings.clear();
    m_levelCompleteEvents = 0;
    m_stateSub = GameplayEvents::GameStateChangedEvent.Subscribe([this](GameStates s) { m_states.push_back(s); });
    m_progressSub = GameplayEvents::ProgressUpdatedEvent.Subscribe([this](float p) { m_progress.push_back(p); });
    m_ratingSub =
        GameplayEvents::AnswerRating.Subscribe([this](RatingTypes r, int32_t reward, const std::string& text) {
            m_ratings.push_back({r, reward, text});
        });
    m_levelSub = GameplayEvents::LevelComplete.Subscribe([this] { ++m_levelCompleteEvents; });
}

void SessionFixture::Unsubscribe() {
    GameplayEvents::GameStateChangedEvent.Unsubscribe(m_stateSub);
    GameplayEvents::ProgressUpdatedEvent.Unsubscribe(m_progressSub);
    GameplayEvents::AnswerRating.Unsubscribe(m_ratingSub);
    GameplayEvents::LevelComplete.Unsubscribe(m_levelSub);
    m_stateSub = m_progressSub = m_ratingSub = m_levelSub = 0;
}

void SessionFixture::StartSession(int levelNumber) {
    // A test may have booted the world itself, for example to place an overlay in it; that world
    // is then kept.
    if (!m_world) {
        StartWorld("Boot");
    }
    // Must come after the boot, since the Boot scene supplies the GameProgressManager. A negative
    // number leaves the stored level as it is.
    if (levelNumber >= 0) {
        ZBGameplay::GameProgressManager::Instance()->OverrideLevel(levelNumber);
    }
    // Subscribed before the managers join the world, so the first INTRO is recorded too.
    Subscribe();
    engine::Scene& scene = world().activeScene();

    // Each object is built detached and gets its fields set before AddRoot, so it joins the world
    // fully wired. The GameManager root goes in last, after the scene handler and the controllers
    // it points to.
    auto handlerObject = engine::GameObject::CreateDetached("SceneHandler");
    auto* handler = handlerObject->AddComponent<ZBGameplay::SceneHandler>();
    handler->m_loader = ZBGameplay::SceneHandler::LoadType::SIMPLE_SCENE;
    handler->m_simple = &m_sceneList;
    world().AddRoot(std::move(handlerObject), scene);

    auto session = engine::GameObject::CreateDetached("Session");
    auto* sceneController = session->AddComponent<SceneController>();
    sceneController->m_useTransition = m_useTransition;
    sceneController->m_transition = m_transitionObject;
    auto* stateController = session->AddComponent<GameStateController>();
    auto* levelManager = session->AddComponent<LevelManager>();
    auto managerObject = engine::GameObject::CreateDetached("GameManager");
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->m_sceneController = sceneController;
    manager->m_stateController = stateController;
    manager->m_levelManager = levelManager;
    world().AddRoot(std::move(session), scene);
    world().AddRoot(std::move(managerObject), scene);
    Seconds(2 * DT);
}

void SessionFixture::EndSession() {
    // Comes first so that nothing announced during the quit is recorded. The overlay belongs to
    // the world, so its pointer is cleared along with it. Calling this again without a world is
    // fine, which TearDown relies on when a test has already ended its session.
    Unsubscribe();
    m_transitionObject = nullptr;
    if (m_world) {
        m_world->SendApplicationQuit();
        m_world.reset();
    }
    engine::Time::Reset();
}

void SessionFixture::Seconds(float seconds) {
    // Rounds up to whole frames: 0.12 s gives 2.4 and runs 3 frames. The small tolerance keeps a
    // quotient that lands a hair above a whole number, such as 3.00001 for 0.15 s, from costing an
    // extra frame.
    const int frames = static_cast<int>(std::ceil(seconds / DT - 1e-4f));
    for (int i = 0; i < frames; ++i) {
        world().Step(DT);
    }
}

engine::GameObject* SessionFixture::Investigate(const DriverScriptable* driver) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    // Car and driver are handed over before the state changes, so listeners to the new state
    // already find them.
    gm().SetInteractedCar(car, driver);
    states().SetInvestigationState();
    return car;
}

engine::GameObject* SessionFixture::MakeOverlay(const std::string& name,
                                                std::vector<std::pair<std::string, float>> stateLengths) {
    // Needs a running world, so call it after StartWorld. Each state gets a clip with a name and a
    // length only: it moves nothing and just takes up its time.
    engine::Animation::Install(world());
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayerDef layer;
    layer.name = "Base Layer";
    for (const auto& [state, length] : stateLengths) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = state;
        clip->length = length;
        engine::AnimatorStateDef def;
        def.name = state;
        def.clip = clip;
        layer.states.push_back(def);
    }
    controller->layers.push_back(layer);
    std::string error;
    // The layer must be complete before Finalize, and the animator receives the controller after
    // it. A failure is reported but does not stop the test.
    EXPECT_TRUE(controller->Finalize(error)) << error;
    engine::GameObject* overlay = engine::GameObject::Create(name);
    overlay->AddComponent<engine::Animator>()->SetController(controller);
    return overlay;
}

int SessionFixture::Playing(engine::GameObject* overlay) {
    return overlay->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).shortNameHash;
}

int SessionFixture::Hash(const char* state) {
    return engine::Animator::StringToHash(state);
}

int SessionFixture::Count(GameStates state) const {
    // Counts what m_states holds now, so a test that clears the list starts the count anew.
    int n = 0;
    for (GameStates s : m_states) {
        n += s == state ? 1 : 0;
    }
    return n;
}

int64_t SessionFixture::Bank() {
    return ZBGameplay::SimpleBank::Instance()->Money();
}

engine::GameObject* SessionFixture::Road(const std::string& name) {
    return world().FindByPath(name);
}

} // namespace session_tests
