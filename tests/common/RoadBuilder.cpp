/*
 * Builds the patrol car, its start point and AI car templates in code, as object trees whose
 * components and cross-references are set by hand. RegisterRoadTypes covers the component types
 * and InstallRoadSystems sets up a given world. BuildPlayer adds its objects to the world's active
 * scene, whereas BuildCarTemplate returns a detached tree that the caller owns. Both take their
 * physics body from AddVehicleBody and their animations from MakeController and AddAnimator.
 */
#include "tests/common/RoadBuilder.h"

#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"
#include "engine/nav/Nav.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/core/CoreRegistration.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/GameplayRegistration.h"
#include "game/Consts.h"
#include "game/GameRegistration.h"
#include "game/actors/Car.h"
#include "game/actors/CarTypeTag.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/Player.h"
#include "game/actors/SirensController.h"
#include "game/actors/SpawnPoint.h"

namespace testing_common {

namespace {

// Each tuple is a state name, a clip length and the name of the next state. The clips carry just a
// name, such as "Sirens/Lights", and a length, with no animated content set here. `states` must
// not be empty, since its first entry is read unconditionally.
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
    // The first row becomes the default state, so the order of a table matters: the sirens default
    // to "Lights_Idle", the read-out to "SpeedTextIdle".
    layer.defaultState = std::get<0>(states.front());
    controller->layers.push_back(layer);
    std::string error;
    // Finalize runs once the layer is complete, and the controller is handed out as const
    // afterwards, so changes belong above this point. A failure throws with the controller's name,
    // which stops the build instead of returning a half-made object.
    if (!controller->Finalize(error)) {
        throw std::logic_error("road builder: animator controller " + name + ": " + error);
    }
    return controller;
}

ZBCore::UI::UIAnimator* AddAnimator(engine::GameObject& object,
                                    std::shared_ptr<const engine::AnimatorController> controller) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    auto* ui = object.AddComponent<ZBCore::UI::UIAnimator>();
    // The names are read back through the animator, so SetController has to come first. The
    // UIAnimator thus gets the same names as the controller, in the same order, without a second
    // list to keep in step.
    for (const auto& state : animator->controller()->layers.front().states) {
        ui->AddState(state.name);
    }
    return ui;
}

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
    // Speed is the one setting that differs between vehicles: the caller's value for the player,
    // 30 for an AI car. The agent is returned so that the caller can store it in its Player or
    // Car.
    agent->m_speed = agentSpeed;
    agent->m_acceleration = 200.0f;
    agent->m_stoppingDistance = 1.0f;
    agent->SetEnabled(false);
    return agent;
}

} // namespace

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

// This list does not mirror the registration above: UI has types registered but is not installed
// here, and Tween is installed without a registration call there.
void InstallRoadSystems(engine::World& world) {
    engine::Physics::Install(world);
    engine::Nav::Install(world);
    engine::Animation::Install(world);
    engine::Tween::Install(world);
    engine::CameraSystem::Install(world);
}

// The world receives ownership of both trees, so the returned Player is a plain pointer that the
// caller must not delete.
Player* BuildPlayer(engine::World& world, const glm::vec3& position, float agentSpeed) {
    // The start point is a root of its own, not a child of the player, so it stays at `position`
    // when the car drives off.
    auto start = engine::GameObject::CreateDetached("PlayerStart");
    start->transform().SetPosition(position);
    start->AddComponent<SpawnPoint>()->m_characterID = CharacterID::PLAYER;
    world.AddRoot(std::move(start), world.activeScene());

    auto root = engine::GameObject::CreateDetached("Player");
    root->transform().SetPosition(position);
    auto* agent = AddVehicleBody(*root, agentSpeed);
    // AdoptChild takes over the owning pointer and returns a plain one, which is what the fields
    // below store.
    engine::GameObject* laserStart = root->AdoptChild(engine::GameObject::CreateDetached("LaserStart"));
    // One unit above the root: a player at (5, 0, 10) has its laser start at (5, 1, 10), as no
    // rotation or scale is set.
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
    // Added once the children exist, and wired while the tree is still detached, so its references
    // are in place before AddRoot hands it to the world.
    auto* player = root->AddComponent<Player>();
    player->m_lineRenderer = line;
    player->m_laserStartPos = laserStart;
    player->m_agent = agent;
    player->m_laptop = laptop;
    player->m_sirens = sirens;
    player->m_skidTrails = trails;
    // The next line moves `root` away, so the plain pointer is taken first.
    engine::GameObject* placed = root.get();
    world.AddRoot(std::move(root), world.activeScene());
    return placed->GetComponent<Player>();
}

std::unique_ptr<engine::GameObject> BuildCarTemplate(const std::string& name) {
    auto root = engine::GameObject::CreateDetached(name);
    // Tag and layer are set on the root, which also carries the collider; the children get neither
    // here.
    root->SetTag(Consts::TAG_CAR);
    root->SetLayer(ROAD_CARS_LAYER);
    auto* agent = AddVehicleBody(*root, 30.0f);
    auto* body_anim = AddAnimator(*root, MakeController("CarBody", {{"CarIdle", 0.0f, ""},
                                                                    {"CarSkid", 0.5f, ""},
                                                                    {"SwitchLaneLeft", 1.0f, ""},
                                                                    {"SwitchLaneRight", 1.0f, ""}}));
    engine::GameObject* front = root->AdoptChild(engine::GameObject::CreateDetached("Front"));
    // For a box centred on the root and 4 units long, the front face lies at 2.0, so this point
    // sits 0.1 ahead of it.
    front->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.1f));
    engine::GameObject* model = root->AdoptChild(engine::GameObject::CreateDetached("Model"));
    engine::GameObject* trails = root->AdoptChild(engine::GameObject::CreateDetached("SkidTrails"));
    // The trails start switched off, unlike the player's, which are left as created. The Car still
    // gets a reference to them below.
    trails->SetActive(false);
    engine::GameObject* readOut = root->AdoptChild(engine::GameObject::CreateDetached("ReadOut"));
    // Intro and outro name a successor: "SpeedTextIntro" leads to "SpeedTextActiveIdle" and
    // "SpeedTextOutro" back to "SpeedTextIdle". The names are plain strings, so renaming a state
    // means changing each row that points to it.
    auto* readOutAnim =
        AddAnimator(*readOut, MakeController("ReadOut", {{"SpeedTextIdle", 0.0f, ""},
                                                         {"SpeedTextIntro", 0.3f, "SpeedTextActiveIdle"},
                                                         {"SpeedTextActiveIdle", 1.0f, ""},
                                                         {"SpeedTextOutro", 0.3f, "SpeedTextIdle"}}));
    engine::GameObject* ring = readOut->AdoptChild(engine::GameObject::CreateDetached("Ring"));
    auto* image = ring->AddComponent<engine::Image>();
    // A filled image at amount 0 draws nothing, so the ring starts empty.
    image->m_type = engine::Image::Type::Filled;
    image->m_fillAmount = 0.0f;
    engine::GameObject* speed = readOut->AdoptChild(engine::GameObject::CreateDetached("Speed"));
    auto* text = speed->AddComponent<engine::Text>();
    // As with the player, Car is added after the parts it refers to. It has two animators:
    // `body_anim` on the root for skids and lane changes, and `readOutAnim` on the read-out.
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
    // Each of these four faults gets its own prop under the model, named after the enum value, and
    // its tag is listed in m_carTags. Another CarType has no prop in this template until it is
    // added to the list.
    for (CarType fault : {CarType::BROKEN_EXHAUST, CarType::FIRE, CarType::HEADLIGHTS, CarType::HAZARD_LIGHTS}) {
        engine::GameObject* prop = model->AdoptChild(engine::GameObject::CreateDetached(EnumName(fault)));
        auto* tag = prop->AddComponent<CarTypeTag>();
        tag->m_carTag = fault;
        car->m_carTags.emplace_back(tag);
    }
    // Returning moves just the owning pointer; the objects stay where they are, so the references
    // wired above remain valid.
    return root;
}

} // namespace testing_common
