/*
 * Builds a complete road in memory for the actor tests, with lanes, bays, a patrol car and AI cars
 * made entirely from code. SetUp creates a fresh world and points the global session, config,
 * asset and haptics slots at members of the fixture; TearDown takes the world down first and then
 * clears those slots. Tests fill the road between the two, usually adding drivers and rounds as
 * records and then placing cars copied from a detached template. Results come back through shared
 * recorders: the haptics vector, the session's counters and the bus counters. Objects are mostly
 * assembled detached and joined to the world once their fields are set.
 */
#include "tests/game/actors/RoadFixture.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/CameraSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/Nav.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/core/CoreRegistration.h"
#include "framework/core/Haptics/HapticsBase.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/GameplayRegistration.h"
#include "framework/gameplay/TouchArea.h"
#include "game/Consts.h"
#include "game/GameRegistration.h"
#include "game/GameplayEvents.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawn.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarTypeTag.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/Player.h"
#include "game/actors/PullOverPoint.h"
#include "game/actors/PullOverPoints.h"
#include "game/actors/SirensController.h"
#include "game/actors/SpawnPoint.h"
#include "game/actors/SpawnPoints.h"

namespace actors_tests {

namespace {

// Appends each trigger to a vector it holds only by reference, so that vector must outlive the
// haptics manager that receives this back end. In the fixture the vector is m_haptics, which
// HapticCount later reads.
class RecordingHaptics : public ZBHaptics::Haptics::HapticsBase {
public:
    explicit RecordingHaptics(std::vector<HapticType>& out) : m_out(out) {}
    bool IsSupported() override { return true; }
    void Trigger(HapticType type) override { m_out.push_back(type); }

private:
    std::vector<HapticType>& m_out;
};

// Turns a list of (state name, clip length in seconds, following state) into a one-layer
// controller. For example {"SpeedTextIntro", 0.3f, "SpeedTextActiveIdle"} becomes a 0.3 s clip
// that names SpeedTextActiveIdle as its successor. Each state gets its own clip with a length but
// no curves, so tests can depend on timing alone.
std::shared_ptr<const engine::AnimatorController>
MakeController(const std::string& name, const std::vector<std::tuple<std::string, float, std::string>>& states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = name;
    engine::AnimatorLayerDef layer;
    layer.name = "Base Layer";
    for (const auto& [stateName, length, next] : states) {
        engine::AnimatorStateDef state;
        state.name = stateName;
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name + "/" + stateName;
        clip->length = length;
        state.clip = clip;
        state.next = next;
        layer.states.push_back(state);
    }
    // The first listed state becomes the default, so the order of the list matters. The list must
    // not be empty, because front() on an empty vector is undefined.
    layer.defaultState = std::get<0>(states.front());
    controller->layers.push_back(layer);
    std::string error;
    // A controller that cannot be finalized marks the test as failed with the reason, but the
    // function still returns it and the test carries on.
    EXPECT_TRUE(controller->Finalize(error)) << error;
    return controller;
}

// Adds the animator and its UI wrapper to one object and gives the wrapper every state name of the
// first layer, so the two cannot drift apart when a state is added to the list.
ZBCore::UI::UIAnimator* AddAnimator(engine::GameObject& object,
                                    std::shared_ptr<const engine::AnimatorController> controller) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    auto* ui = object.AddComponent<ZBCore::UI::UIAnimator>();
    // The names are read back through the animator because the parameter was moved from above and
    // is now null.
    for (const auto& state : animator->controller()->layers.front().states) {
        ui->AddState(state.name);
    }
    return ui;
}

} // namespace

// The ids land in m_ids in the order written here, since a braced list is evaluated left to right.
// The destructor relies on those positions, so a new subscription needs a matching index there.
BusRecorder::BusRecorder() {
    m_ids = {GameplayEvents::CopSceneFinishedEvent.Subscribe([this] { ++copSceneFinished; }),
             GameplayEvents::EscapedEvent.Subscribe([this] { ++escaped; }),
             GameplayEvents::PlayerCrashedEvent.Subscribe([this] { ++playerCrashed; }),
             GameplayEvents::HideEmojiEvent.Subscribe([this] { ++hideEmoji; }),
             GameplayEvents::HideFTUEEvent.Subscribe([this] { ++hideFTUE; }),
             GameplayEvents::ShowEmojiEvent.Subscribe(
                 [this](RoundResults r, InvestigationType i) { emojis.emplace_back(r, i); })};
}

// The handlers capture this, and the events are global. Each one has to be removed before the
// counters go away, or a later event would write into a dead recorder.
BusRecorder::~BusRecorder() {
    GameplayEvents::CopSceneFinishedEvent.Unsubscribe(m_ids[0]);
    GameplayEvents::EscapedEvent.Unsubscribe(m_ids[1]);
    GameplayEvents::PlayerCrashedEvent.Unsubscribe(m_ids[2]);
    GameplayEvents::HideEmojiEvent.Unsubscribe(m_ids[3]);
    GameplayEvents::HideFTUEEvent.Unsubscribe(m_ids[4]);
    GameplayEvents::ShowEmojiEvent.Unsubscribe(m_ids[5]);
}

// Answers 0 when there is no level or the index is past the last round: with two rounds, index 2
// gives 0.0f. Only the upper end is checked, so roundIndex has to stay non-negative.
float TestSession::GetSpawnSpeed() {
    return level != nullptr && roundIndex < static_cast<int32_t>(level->rounds.size())
               ? level->rounds[static_cast<size_t>(roundIndex)]->carSpawnSpeed
               : 0.0f;
}

// Null has two meanings here: there is no current round, or the round has no mission, which is
// what AddRound sets up by default.
const MissionScriptable* TestSession::GetMissionData() {
    return level != nullptr && roundIndex < static_cast<int32_t>(level->rounds.size())
               ? level->rounds[static_cast<size_t>(roundIndex)]->mission
               : nullptr;
}

// A missing level, an index past the end and a round with an empty driver list all count as zero,
// and each of them logs the error. A test that checks the log should add a round with drivers
// first if it does not want this entry.
int32_t TestSession::GetDriverCount() {
    const int32_t count = level != nullptr && roundIndex < static_cast<int32_t>(level->rounds.size())
                              ? static_cast<int32_t>(level->rounds[static_cast<size_t>(roundIndex)]->drivers.size())
                              : 0;
    if (count == 0) {
        engine::Log::Error("Invalid driver count, must be more one");
    }
    return count;
}

// SetUp calls this before every test, so the registrations run many times in one test process.
void RegisterRoadTypes() {
    engine::Physics::RegisterTypes();
    engine::Nav::RegisterTypes();
    engine::UI::RegisterTypes();
    engine::Animation::RegisterTypes();
    engine::CameraSystem::RegisterTypes();
    ZBCore::RegisterCoreTypes();
    ZBGameplay::RegisterGameplayTypes();
    RegisterGameTypes();
}

// Systems belong to one world, so each newly created world needs this call. UI contributes
// component types above but has no system to install.
void InstallRoadSystems(engine::World& world) {
    engine::Physics::Install(world);
    engine::Nav::Install(world);
    engine::Animation::Install(world);
    engine::Tween::Install(world);
    engine::CameraSystem::Install(world);
}

void RoadFixture::SetUp() {
    RegisterRoadTypes();
    engine::Input::Reset();
    engine::Input::SetScreenSize(1000, 2000);
    // A fixed seed gives every test the same random sequence, whatever ran before it.
    engine::Random::InitState(7);
    // The pressed state is static and would otherwise carry over from a test that ended with a
    // touch held down.
    ZBGameplay::TouchArea::ResetPressed();

    m_world = std::make_unique<engine::World>();
    m_world->CreateScene("Road");
    InstallRoadSystems(*m_world);

    engine::GameObject* hapticsObject = engine::GameObject::Create("Haptics");
    auto* haptics = hapticsObject->AddComponent<ZBHaptics::Haptics::HapticsManager>();
    haptics->Initialise(std::make_unique<RecordingHaptics>(m_haptics));
    ZBCore::Umbrella::InitialiseHapticsUmbrella(haptics);

    m_config.speedMultiplier = 2.0f;
    m_config.scanDuration = 1.0f;
    m_config.displayScanUIDuration = 2.0f;
    m_config.escapedProgress = 0.1f;
    m_config.crashForce = 8.0f;
    // The global slots receive addresses of fixture members, so a test can change m_config or
    // m_assets at any time, but the slots must be cleared before the fixture is destroyed.
    GameplayConfig::SetInstance(&m_config);
    m_assets.CarsLayer = engine::LayerMask::Layer(CARS_LAYER);
    AssetsConfig::SetInstance(&m_assets);

    // The level starts without rounds. Until a test calls AddRound, the session answers with zero
    // speed, no mission and no drivers.
    m_session.level = &m_level;
    RoadSession::SetCurrent(&m_session);

    // The registries share one object and exist before any marker or car, so that whatever a test
    // adds later has somewhere to register.
    engine::GameObject* registries = engine::GameObject::Create("Road");
    m_cars = registries->AddComponent<CarsManager>();
    m_lanes = registries->AddComponent<CarSpawnPoints>();
    registries->AddComponent<PullOverPoints>();
    registries->AddComponent<SpawnPoints>();
    m_emojis = registries->AddComponent<EmojisController>();

    m_carTemplate = MakeCarTemplate("Car");
}

// The world goes first, while the session, configs and haptics hub are still in place, so
// components that reach for them during destruction still find them. Time scale and input are
// global too and are put back for the next test. The car templates are fixture members and outlive
// the world.
void RoadFixture::TearDown() {
    m_world.reset();
    ZBCore::Umbrella::Shutdown();
    RoadSession::SetCurrent(nullptr);
    GameplayConfig::SetInstance(nullptr);
    AssetsConfig::SetInstance(nullptr);
    engine::Time::SetTimeScale(1.0f);
    engine::Input::Reset();
    ZBGameplay::TouchArea::ResetPressed();
}

// With the default step of 1/60 s, 30 frames advance half a second of game time.
void RoadFixture::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        m_world->Step(dt);
    }
}

// Numbering starts at lane 0 on every call, so a second call adds further markers for the same
// lanes rather than extending the road. Three lanes stand at x = 0, 6 and 12, all at z = 100.
void RoadFixture::AddLanes(int count) {
    for (int lane = 0; lane < count; ++lane) {
        auto marker = engine::GameObject::CreateDetached("Lane" + std::to_string(lane));
        marker->transform().SetPosition(glm::vec3(LaneX(lane), 0.0f, LANE_Z));
        // The index is set while the marker is still detached, so it is correct by the time the
        // marker joins the world.
        marker->AddComponent<CarSpawn>()->m_laneIdx = lane;
        m_world->AddRoot(std::move(marker), m_world->activeScene());
    }
}

// Type and lane are filled in before the bay joins the world, as with the lane markers. Several
// bays may share the same type and lane.
void RoadFixture::AddBay(CharacterType type, int32_t lane, const glm::vec3& position) {
    auto bay = engine::GameObject::CreateDetached("Bay");
    bay->transform().SetPosition(position);
    auto* point = bay->AddComponent<PullOverPoint>();
    point->m_charType = type;
    point->m_lane = lane;
    m_world->AddRoot(std::move(bay), m_world->activeScene());
}

namespace {

// What the patrol car and every AI car carry: a trigger box, a kinematic body that comes to rest
// after a crash, and a steering agent that is off until a manoeuvre needs it.
engine::NavAgent* AddVehicleBody(engine::GameObject& root, float agentSpeed) {
    auto* collider = root.AddComponent<engine::BoxCollider>();
    collider->m_size = glm::vec3(2.0f, 1.0f, 4.0f);
    collider->m_isTrigger = true;
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->m_isKinematic = true;
    body->m_drag = 3.0f;
    body->m_angularDrag = 3.0f;
    auto* agent = root.AddComponent<engine::NavAgent>();
    agent->m_speed = agentSpeed;
    agent->m_acceleration = 200.0f;
    agent->m_stoppingDistance = 1.0f;
    // With the agent off, it does not steer the body. Code that wants to use it has to enable it
    // first.
    agent->SetEnabled(false);
    return agent;
}

} // namespace

// Places the start marker in the world before the car, so a lookup of the PLAYER start point can
// succeed as soon as the car joins. The whole car is wired while detached, and none of its
// component references are still unset when AddRoot runs.
Player* BuildPlayer(engine::World& world, const glm::vec3& position, float agentSpeed) {
    auto start = engine::GameObject::CreateDetached("PlayerStart");
    start->transform().SetPosition(position);
    start->AddComponent<SpawnPoint>()->m_characterID = CharacterID::PLAYER;
    world.AddRoot(std::move(start), world.activeScene());

    auto root = engine::GameObject::CreateDetached("Player");
    root->transform().SetPosition(position);
    auto* agent = AddVehicleBody(*root, agentSpeed);
    // AdoptChild takes ownership and hands back a plain pointer, which stays valid as long as the
    // parent does.
    engine::GameObject* laserStart = root->AdoptChild(engine::GameObject::CreateDetached("LaserStart"));
    laserStart->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    engine::GameObject* beam = root->AdoptChild(engine::GameObject::CreateDetached("Beam"));
    auto* line = beam->AddComponent<LaserBeam>();
    engine::GameObject* laptopObject = root->AdoptChild(engine::GameObject::CreateDetached("Laptop"));
    auto* laptop = laptopObject->AddComponent<LaptopController>();
    engine::GameObject* model = laptopObject->AdoptChild(engine::GameObject::CreateDetached("Model"));
    engine::GameObject* cameraPose = laptopObject->AdoptChild(engine::GameObject::CreateDetached("CameraPose"));
    laptop->m_model = model;
    laptop->m_cameraTransform = cameraPose;
    engine::GameObject* sirensObject = root->AdoptChild(engine::GameObject::CreateDetached("Sirens"));
    auto* sirens = sirensObject->AddComponent<SirensController>();
    sirens->m_animator =
        AddAnimator(*sirensObject, MakeController("Sirens", {{"Lights_Idle", 0.0f, ""}, {"Lights", 1.0f, ""}}));
    engine::GameObject* trails = root->AdoptChild(engine::GameObject::CreateDetached("SkidTrails"));
    auto* player = root->AddComponent<Player>();
    player->m_lineRenderer = line;
    player->m_laserStartPos = laserStart;
    player->m_agent = agent;
    player->m_laptop = laptop;
    player->m_sirens = sirens;
    player->m_skidTrails = trails;
    // The raw pointer has to be taken before the move below, which leaves root null while the
    // object itself lives on in the world.
    engine::GameObject* placed = root.get();
    world.AddRoot(std::move(root), world.activeScene());
    return placed->GetComponent<Player>();
}

Player* RoadFixture::AddPlayer(const glm::vec3& position, float agentSpeed) {
    return BuildPlayer(*m_world, position, agentSpeed);
}

// The caller owns the result, which is never placed in a world itself. PlaceCar makes a live copy
// of it for each car.
std::unique_ptr<engine::GameObject> BuildCarTemplate(const std::string& name) {
    auto root = engine::GameObject::CreateDetached(name);
    root->SetTag(Consts::TAG_CAR);
    // The same constant builds the CarsLayer mask in SetUp, so changing one without the other
    // would hide the cars from queries that use that mask.
    root->SetLayer(RoadFixture::CARS_LAYER);
    auto* agent = AddVehicleBody(*root, 30.0f);
    auto* body_anim = AddAnimator(*root, MakeController("CarBody", {{"CarIdle", 0.0f, ""},
                                                                    {"CarSkid", 0.5f, ""},
                                                                    {"SwitchLaneLeft", 1.0f, ""},
                                                                    {"SwitchLaneRight", 1.0f, ""}}));
    engine::GameObject* front = root->AdoptChild(engine::GameObject::CreateDetached("Front"));
    // The vehicle box is 4 long, so half of it is 2.0, and 2.1 lies just ahead of a box centred on
    // the root.
    front->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.1f));
    engine::GameObject* model = root->AdoptChild(engine::GameObject::CreateDetached("Model"));
    engine::GameObject* trails = root->AdoptChild(engine::GameObject::CreateDetached("SkidTrails"));
    trails->SetActive(false);
    engine::GameObject* readOut = root->AdoptChild(engine::GameObject::CreateDetached("ReadOut"));
    // The read-out opens for 0.3 s and passes to SpeedTextActiveIdle; the outro takes another 0.3
    // s and passes back to SpeedTextIdle.
    auto* readOutAnim =
        AddAnimator(*readOut, MakeController("ReadOut", {{"SpeedTextIdle", 0.0f, ""},
                                                         {"SpeedTextIntro", 0.3f, "SpeedTextActiveIdle"},
                                                         {"SpeedTextActiveIdle", 1.0f, ""},
                                                         {"SpeedTextOutro", 0.3f, "SpeedTextIdle"}}));
    engine::GameObject* ring = readOut->AdoptChild(engine::GameObject::CreateDetached("Ring"));
    auto* image = ring->AddComponent<engine::Image>();
    image->m_type = engine::Image::Type::Filled;
    image->m_fillAmount = 0.0f;
    engine::GameObject* speed = readOut->AdoptChild(engine::GameObject::CreateDetached("Speed"));
    auto* text = speed->AddComponent<engine::Text>();
    auto* car = root->AddComponent<Car>();
    car->m_speedFillImage = image;
    car->m_scanningColour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    car->m_medSpeedColour = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    car->m_badSpeedColour = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    car->m_speedText = text;
    car->m_speedIdentifier = readOut;
    car->m_agent = agent;
    car->m_carFront = front;
    car->m_animator = body_anim;
    car->m_canvasAnimator = readOutAnim;
    car->m_skidTrails = trails;
    car->m_carModel = model;
    // The fault props hang under the model, one per listed type, and the car gets a reference to
    // each tag.
    for (CarType fault : {CarType::BROKEN_EXHAUST, CarType::FIRE, CarType::HEADLIGHTS, CarType::HAZARD_LIGHTS}) {
        engine::GameObject* prop = model->AdoptChild(engine::GameObject::CreateDetached(EnumName(fault)));
        auto* tag = prop->AddComponent<CarTypeTag>();
        tag->m_carTag = fault;
        car->m_carTags.emplace_back(tag);
    }
    return root;
}

// The vector may move its unique_ptrs when it grows, but the objects stay where they are, so
// earlier template pointers remain valid until the fixture ends.
engine::GameObject* RoadFixture::MakeCarTemplate(const std::string& name) {
    m_templates.push_back(BuildCarTemplate(name));
    return m_templates.back().get();
}

// The record lives in a deque, where adding at the end never moves existing elements, so the
// returned reference and pointers to it survive later calls. Without a template argument the
// driver uses the one made in SetUp.
DriverScriptable& RoadFixture::AddDriver(int32_t speed, InvestigationType investigation, std::vector<CarType> faults,
                                         engine::GameObject* carTemplate) {
    DriverScriptable& driver = m_drivers.emplace_back();
    driver.speed = speed;
    driver.investigationType = investigation;
    driver.driverTypes = std::move(faults);
    engine::GameObject* t = carTemplate != nullptr ? carTemplate : m_carTemplate;
    driver.carModel = engine::TemplateRef("Test/" + t->name(), t);
    // The size already includes the new record, so the first driver is named car1.
    driver.carName = "car" + std::to_string(m_drivers.size());
    return driver;
}

// Rounds are appended in call order, and that order is the round index the session looks up. The
// level keeps only pointers, which is why the rounds are stored in a deque.
RoundScriptable& RoadFixture::AddRound(std::vector<const DriverScriptable*> drivers, float spawnSpeed,
                                       const MissionScriptable* mission) {
    RoundScriptable& round = m_rounds.emplace_back();
    round.drivers = std::move(drivers);
    round.carSpawnSpeed = spawnSpeed;
    round.mission = mission;
    m_level.rounds.push_back(&round);
    return round;
}

// The driver needs a carModel, as AddDriver provides. Its address goes into Setup and later comes
// back from the cars registry, so the record must outlive that use.
Car* RoadFixture::PlaceCar(DriverScriptable& driver, int32_t lane, const glm::vec3& position) {
    engine::GameObject* object = m_world->Instantiate(*driver.carModel.get());
    object->transform().SetPosition(position);
    Car* car = object->GetComponent<Car>();
    car->Setup(&driver, lane);
    return car;
}

engine::GameObject* RoadFixture::AddSpikes(const glm::vec3& position) {
    engine::GameObject* spikes = engine::GameObject::Create("Spikes");
    spikes->SetTag("Spikes");
    spikes->transform().SetPosition(position);
    auto* collider = spikes->AddComponent<engine::BoxCollider>();
    // A strip centred on the road at x = 6 reaches from 0 to 12, touching the centre lines of all
    // three lanes.
    collider->m_size = glm::vec3(12.0f, 1.0f, 1.0f);
    collider->m_isTrigger = true;
    return spikes;
}

// Call this after adding the actors that should react to the state change.
void RoadFixture::StartCopScene() {
    GameplayEvents::SendGameStateChangedEvent(GameStates::COP_SCENE);
}

// Counts since the start of the test, since each test runs on a new fixture with an empty vector.
int RoadFixture::HapticCount(HapticType type) const {
    return static_cast<int>(std::count(m_haptics.begin(), m_haptics.end(), type));
}

} // namespace actors_tests
