// Cost of one patrol frame with N cars on the road and no rendering: the whole world step (physics
// fixed steps with the cars' trigger bodies, every car's traffic ray and side box, its state machine,
// read-out timer and animators, lane-change routines, the laser scanning one car).
//
// Every car must see the same neighbourhood whatever N, or the figures compare different work: the
// front car of a lane finds nobody ahead and skips its side box, and a car in the last lanes finds
// nobody beside. A longer road would make those cars rarer as N grows (40 cars on 8 lanes: one car
// in five leads its lane; 400 cars: one in fifty), so the big run would pay for more side casts per
// car. Instead N cars are N/40 copies of the same 60-unit road of 8 lanes with 5 cars each, set far
// enough apart that no cast reaches from one into the next: each car does the same work at every N,
// and whatever still grows with N is the cost of the world's size.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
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
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/GameplayRegistration.h"
#include "game/Consts.h"
#include "game/GameRegistration.h"
#include "game/actors/Car.h"
#include "game/actors/CarSpawn.h"
#include "game/actors/CarSpawnPoints.h"
#include "game/actors/CarsManager.h"
#include "game/actors/EmojisController.h"
#include "game/actors/PullOverPoints.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/session/RoadSession.h"

namespace {

constexpr int LANES_PER_ROAD = 8;
constexpr int CARS_PER_LANE = 5;
constexpr float LANE_SPACING = 6.0f;
// Past the side box's reach (2 + 2 + 10 units beyond the last lane) with room to spare.
constexpr float ROAD_STRIDE = LANE_SPACING * LANES_PER_ROAD + 24.0f;
constexpr float CAR_SPACING = 12.0f;
constexpr float ROAD_LENGTH = CAR_SPACING * CARS_PER_LANE;
constexpr int CARS_LAYER = 8;
constexpr float ROAD_END = -40.0f; // cars are put back at the top before they would leave the road

class BenchSession : public RoadSession {
public:
    float GetRoundSpeedLimit() override { return 30.0f; }
};

std::shared_ptr<const engine::AnimatorController>
Controller(std::initializer_list<std::pair<const char*, float>> states) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayerDef layer;
    layer.name = "Base Layer";
    for (const auto& [name, length] : states) {
        engine::AnimatorStateDef state;
        state.name = name;
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->length = length;
        state.clip = clip;
        layer.states.push_back(state);
    }
    controller->layers.push_back(layer);
    std::string error;
    controller->Finalize(error);
    return controller;
}

ZBCore::UI::UIAnimator* Animated(engine::GameObject& object, std::shared_ptr<const engine::AnimatorController> c) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(c);
    auto* ui = object.AddComponent<ZBCore::UI::UIAnimator>();
    for (const auto& state : c->layers.front().states) {
        ui->AddState(state.name);
    }
    return ui;
}

std::unique_ptr<engine::GameObject> CarTemplate() {
    auto root = engine::GameObject::CreateDetached("Car");
    root->SetTag(Consts::TAG_CAR);
    root->SetLayer(CARS_LAYER);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->m_size = glm::vec3(2.0f, 1.0f, 4.0f);
    box->m_isTrigger = true;
    root->AddComponent<engine::Rigidbody>()->m_isKinematic = true;
    auto* agent = root->AddComponent<engine::NavAgent>();
    agent->SetEnabled(false);
    auto* body = Animated(*root, Controller({{"CarIdle", 0.0f}, {"SwitchLaneLeft", 1.0f}, {"SwitchLaneRight", 1.0f}}));
    engine::GameObject* front = root->AdoptChild(engine::GameObject::CreateDetached("Front"));
    front->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.1f));
    engine::GameObject* readOut = root->AdoptChild(engine::GameObject::CreateDetached("ReadOut"));
    auto* readOutAnim = Animated(*readOut, Controller({{"SpeedTextIdle", 0.0f},
                                                       {"SpeedTextIntro", 0.3f},
                                                       {"SpeedTextActiveIdle", 1.0f},
                                                       {"SpeedTextOutro", 0.3f}}));
    auto* ring = readOut->AdoptChild(engine::GameObject::CreateDetached("Ring"))->AddComponent<engine::Image>();
    auto* text = readOut->AdoptChild(engine::GameObject::CreateDetached("Speed"))->AddComponent<engine::Text>();
    auto* car = root->AddComponent<Car>();
    car->m_speedFillImage = ring;
    car->m_speedText = text;
    car->m_speedIdentifier = readOut;
    car->m_agent = agent;
    car->m_carFront = front;
    car->m_animator = body;
    car->m_canvasAnimator = readOutAnim;
    return root;
}

void BM_PatrolFrame(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    engine::Physics::RegisterTypes();
    engine::Nav::RegisterTypes();
    engine::UI::RegisterTypes();
    engine::Animation::RegisterTypes();
    engine::CameraSystem::RegisterTypes();
    ZBCore::RegisterCoreTypes();
    ZBGameplay::RegisterGameplayTypes();
    RegisterGameTypes();
    engine::Random::InitState(7);

    auto world = std::make_unique<engine::World>();
    world->CreateScene("Road");
    engine::Physics::Install(*world);
    engine::Nav::Install(*world);
    engine::Animation::Install(*world);
    engine::Tween::Install(*world);
    engine::CameraSystem::Install(*world);

    auto* haptics = engine::GameObject::Create("Haptics")->AddComponent<ZBHaptics::Haptics::HapticsManager>();
    haptics->Initialise(nullptr);
    ZBCore::Umbrella::InitialiseHapticsUmbrella(haptics);
    GameplayConfig config;
    GameplayConfig::SetInstance(&config);
    AssetsConfig assets;
    assets.CarsLayer = engine::LayerMask::Layer(CARS_LAYER);
    AssetsConfig::SetInstance(&assets);
    BenchSession session;
    RoadSession::SetCurrent(&session);

    engine::GameObject* road = engine::GameObject::Create("Road");
    CarsManager* cars = road->AddComponent<CarsManager>();
    road->AddComponent<CarSpawnPoints>();
    road->AddComponent<PullOverPoints>();
    road->AddComponent<EmojisController>();
    const int count = static_cast<int>(state.range(0));
    const int lanes = (count + CARS_PER_LANE - 1) / CARS_PER_LANE;
    auto laneX = [](int lane) {
        return static_cast<float>(lane / LANES_PER_ROAD) * ROAD_STRIDE +
               static_cast<float>(lane % LANES_PER_ROAD) * LANE_SPACING;
    };
    for (int lane = 0; lane < lanes; ++lane) {
        auto marker = engine::GameObject::CreateDetached("Lane");
        marker->transform().SetPosition(glm::vec3(laneX(lane), 0.0f, ROAD_END + ROAD_LENGTH));
        marker->AddComponent<CarSpawn>()->m_laneIdx = lane;
        world->AddRoot(std::move(marker), world->activeScene());
    }
    std::unique_ptr<engine::GameObject> carTemplate = CarTemplate();
    std::vector<DriverScriptable> drivers(LANES_PER_ROAD);
    for (int lane = 0; lane < LANES_PER_ROAD; ++lane) {
        drivers[static_cast<size_t>(lane)].speed = 25 + 3 * lane;
    }
    std::vector<engine::Ref<Car>> placed;
    for (int i = 0; i < count; ++i) {
        const int lane = i % lanes;
        engine::GameObject* object = world->Instantiate(*carTemplate);
        object->transform().SetPosition(
            glm::vec3(laneX(lane), 0.0f, ROAD_END + CAR_SPACING * static_cast<float>(i / lanes)));
        Car* car = object->GetComponent<Car>();
        car->Setup(&drivers[static_cast<size_t>(lane % LANES_PER_ROAD)], lane);
        placed.emplace_back(car);
    }
    constexpr float DT = 1.0f / 60.0f;
    world->Step(DT);
    size_t scanned = 0;
    for (auto _ : state) {
        for (const engine::Ref<Car>& ref : placed) {
            engine::Transform& t = ref->transform();
            glm::vec3 p = t.position();
            if (p.z < ROAD_END) {
                p.z += ROAD_LENGTH;
                t.SetPosition(p);
            }
        }
        // The laser sits on one car at a time, moving on every second.
        placed[scanned % placed.size()]->ScanCar();
        if (engine::Time::frameCount() % 60 == 0) {
            ++scanned;
        }
        world->Step(DT);
    }
    state.counters["cars"] = static_cast<double>(cars->carCount());

    world.reset();
    ZBCore::Umbrella::Shutdown();
    RoadSession::SetCurrent(nullptr);
    GameplayConfig::SetInstance(nullptr);
    AssetsConfig::SetInstance(nullptr);
}

} // namespace

BENCHMARK(BM_PatrolFrame)->Arg(40)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);
