// The shipped road stage, read from the build's content folder: every car template (and the police
// car) loads strictly and carries what a car needs on the road, shows exactly its driver's faults, every
// driver drives one of them, and the road scene and the Boot scene load and are wired the way the game
// reaches them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/UI/UIAnimator.h"
#include "framework/gameplay/SceneHandler/SceneHandler.h"
#include "framework/gameplay/SceneHandler/SimpleSceneListData.h"
#include "game/Consts.h"
#include "game/actors/Car.h"
#include "game/actors/CarTypeTag.h"
#include "game/actors/CopCar.h"
#include "game/actors/LaptopController.h"
#include "game/actors/LaserBeam.h"
#include "game/actors/Player.h"
#include "game/actors/SirensController.h"
#include "game/camera/CameraManager.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"
#include "game/session/LevelManager.h"
#include "game/session/SceneController.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ShippedContent.h"

namespace fs = std::filesystem;

namespace {

// The number is checked beside the name "Cars" in the template test, so a layer table that
// renumbers or renames this layer fails there instead of matching on one of the two.
constexpr int32_t CARS_LAYER = 8;
// The fault tags every car body must carry, compared as a set, so their order here does not
// matter. NORMAL is left out because a faultless driver is shown by having no prop on, not by a
// prop of its own.
const std::vector<CarType> FAULTS = {CarType::BROKEN_EXHAUST, CarType::FIRE, CarType::HEADLIGHTS,
                                     CarType::HAZARD_LIGHTS};

fs::path ContentDir() {
    return fs::path(PATROLDAY_TEST_CONTENT_DIR);
}

// Builds the paths in the form Spawn() takes: relative to the resources folder and without the
// extension, so RustSedan.json becomes "Prefabs/Cars/RustSedan". Files of other types are passed
// over, subfolders are not searched, and a missing folder throws.
std::vector<std::string> CarTemplates() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "resources" / "Prefabs" / "Cars")) {
        if (entry.path().extension() == ".json") {
            paths.push_back("Prefabs/Cars/" + entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order; sorting makes the tests visit the cars in the
    // same order on every machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Looks each state up twice, in the UIAnimator's own list and in the engine controller on the same
// object, because a state named in one but absent from the other could not be played by name. A
// failed ASSERT leaves only this helper; the calling test runs on.
void ExpectStates(const ZBCore::UI::UIAnimator* animator, const std::vector<std::string>& states,
                  const std::string& what) {
    ASSERT_NE(animator, nullptr) << what;
    const engine::Animator* engineAnimator = animator->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(engineAnimator, nullptr) << what;
    for (const std::string& state : states) {
        EXPECT_TRUE(animator->HasAnimationStateWithName(state)) << what << ": UIAnimator lacks " << state;
        EXPECT_TRUE(engineAnimator->HasState(-1, engine::Animator::StringToHash(state)))
            << what << ": controller lacks " << state;
    }
}

class StageContent : public ::testing::Test {
protected:
    // The cache is emptied before each test so that templates loaded by an earlier one are read
    // from disk again, under the root set here. Type registration comes first because loading
    // content by type depends on it.
    void SetUp() override {
        testing_common::RegisterShippedContentTypes();
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(ContentDir());
        m_world = std::make_unique<engine::World>();
        m_world->CreateScene("Test");
    }
    // The world goes first, while the content its objects were made from is still loaded. The
    // AssetsConfig instance is static and would otherwise carry over into the next test.
    void TearDown() override {
        m_world.reset();
        engine::Resources::Clear();
        AssetsConfig::SetInstance(nullptr);
    }

    // Returns a value, so it cannot use ASSERT: a failed load is recorded with the loader's error
    // text and comes back as null. Callers have to check for null before they use the object.
    engine::GameObject* Spawn(const std::string& path) {
        std::string error;
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(path, error);
        EXPECT_NE(tmpl, nullptr) << error;
        return tmpl != nullptr ? m_world->Instantiate(*tmpl) : nullptr;
    }

    // Not cleared by any test of this fixture, so the road scene's demand for zero warnings and
    // errors covers the whole test up to that point, not just the scene build.
    testing_common::LogCapture m_log;
    std::unique_ptr<engine::World> m_world;
};

} // namespace

TEST_F(StageContent, EveryCarTemplateCarriesWhatACarNeedsOnTheRoad) {
    const std::vector<std::string> templates = CarTemplates();
    // Without a lower bound, an empty folder would skip the loop below and the test would pass
    // with nothing checked.
    ASSERT_GE(templates.size(), 6u);
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        engine::GameObject* object = Spawn(path);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->tag(), Consts::TAG_CAR);
        EXPECT_EQ(object->layer(), CARS_LAYER);
        EXPECT_EQ(engine::Layers::LayerToName(object->layer()), "Cars");

        const auto* collider = object->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger()) << "a driving car is a trigger";
        // The width is x and the length is z, so z must be the larger of the two and both end up
        // above 1.
        EXPECT_GT(collider->m_size.x, 1.0f);
        EXPECT_GT(collider->m_size.z, collider->m_size.x) << "long along its driving direction";
        const auto* body = object->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        // A crash must come to rest, or the hand-off to the investigation waits for ever.
        EXPECT_GE(body->m_drag, 2.0f);
        EXPECT_GE(body->m_angularDrag, 2.0f);
        const auto* agent = object->GetComponent<engine::NavAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_FALSE(agent->enabled()) << "the agent drives only pulling over and escaping";
        EXPECT_GT(agent->m_speed, 0.0f);
        EXPECT_GT(agent->m_stoppingDistance, 0.0f);

        Car* car = object->GetComponent<Car>();
        ASSERT_NE(car, nullptr);
        // Asserted together because the checks below dereference these members: a missing one ends
        // the test here instead of crashing it. The failure prints the whole expression, not which
        // member was empty.
        ASSERT_TRUE(car->m_speedFillImage && car->m_speedText && car->m_speedIdentifier && car->m_agent &&
                    car->m_carFront && car->m_animator && car->m_canvasAnimator && car->m_skidTrails &&
                    car->m_carModel);
        EXPECT_EQ(car->m_agent.Get(), agent);
        // Half the collider's length is where the nose lies when the box is centred on the car,
        // less 0.01 of tolerance. A collider 4 long needs the front point beyond z = 1.99; further
        // back, the ray would start inside the car's own box.
        EXPECT_GT(car->m_carFront->transform().localPosition().z, collider->m_size.z * 0.5f - 0.01f)
            << "the look-ahead ray starts at the nose";
        EXPECT_FALSE(car->m_skidTrails->activeSelf());
        EXPECT_NE(car->m_scanningColour, car->m_medSpeedColour);
        EXPECT_NE(car->m_medSpeedColour, car->m_badSpeedColour);
        // The read-out: a world canvas above the car with the radial ring and the number.
        const engine::Canvas* canvas = engine::Canvas::RootOf(*car->m_speedIdentifier.Get());
        ASSERT_NE(canvas, nullptr);
        EXPECT_FALSE(canvas->isScreenSpace());
        EXPECT_EQ(car->m_speedFillImage->m_type, engine::Image::Type::Filled);
        EXPECT_EQ(car->m_speedFillImage->m_fillMethod, engine::Image::FillMethod::Radial360);
        EXPECT_NE(car->m_speedIdentifier.Get(), &canvas->gameObject())
            << "the scaled-in root must not be the canvas, whose scale maps canvas units to the world";
        ExpectStates(car->m_animator.Get(), {"CarIdle", "CarSkid", "SwitchLaneLeft", "SwitchLaneRight"}, "body");
        ExpectStates(car->m_canvasAnimator.Get(),
                     {"SpeedTextIntro", "SpeedTextOutro", "SpeedTextIdle", "SpeedTextActiveIdle"}, "read-out");

        // A set, so several props may share one fault, such as two parts that both show FIRE. The
        // comparison after the loop still needs all four faults to be present and no other tag
        // among them.
        std::set<CarType> tagged;
        for (const auto& tag : car->m_carTags) {
            ASSERT_TRUE(tag);
            tagged.insert(tag->carTag());
            EXPECT_TRUE(tag->transform().IsChildOf(car->m_carModel->transform())) << "fault props sit on the model";
        }
        EXPECT_EQ(tagged, std::set<CarType>(FAULTS.begin(), FAULTS.end()));
    }
    EXPECT_TRUE(std::any_of(templates.begin(), templates.end(),
                            [](const std::string& p) { return p.find("Limo") != std::string::npos; }));
}

// Runs three bodies through six fault lists, 18 spawns in all. With NORMAL no tag matches, so
// every prop must be off; with FIRE and HEADLIGHTS together those props must be on and the exhaust
// and hazard lights off. Checking both directions catches a prop that was authored active and
// never switched off.
TEST_F(StageContent, ACarShowsExactlyTheFaultsOfItsDriver) {
    struct Case {
        std::vector<CarType> faults;
    };
    const std::vector<Case> cases = {{{CarType::NORMAL}},        {{CarType::BROKEN_EXHAUST}},
                                     {{CarType::FIRE}},          {{CarType::HEADLIGHTS}},
                                     {{CarType::HAZARD_LIGHTS}}, {{CarType::FIRE, CarType::HEADLIGHTS}}};
    for (const std::string& path : {std::string("Prefabs/Cars/RustSedan"), std::string("Prefabs/Cars/PinkVan"),
                                    std::string("Prefabs/Cars/Police")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(path + " faults " + std::to_string(c.faults.size()));
            // The car keeps a pointer to this local driver, so the driver has to outlive it. That
            // is why the car is destroyed at the end of the loop body, while the driver is still
            // in scope.
            DriverScriptable driver;
            driver.speed = 40;
            driver.driverTypes = c.faults;
            engine::GameObject* object = Spawn(path);
            ASSERT_NE(object, nullptr);
            Car* car = object->GetComponent<Car>();
            car->Setup(&driver, 0);
            for (const auto& tag : car->m_carTags) {
                const bool wanted = std::find(c.faults.begin(), c.faults.end(), tag->carTag()) != c.faults.end();
                EXPECT_EQ(tag->gameObject().activeSelf(), wanted) << EnumName(tag->carTag());
            }
            EXPECT_EQ(car->m_speedText->text(), "40");
            m_world->Destroy(object);
            // Steps a frame after Destroy() so that the old car is dealt with before its driver
            // goes and the next case spawns.
            m_world->Step(1.0f / 60.0f);
        }
    }
}

TEST_F(StageContent, EveryDriverDrivesACarTemplateAndThePoliceCarHasSirens) {
    std::set<std::string> used;
    // There is no filter on the extension here, unlike for the cars: whatever lies in this folder
    // has to load as a driver, and a stray file fails the test.
    for (const auto& entry : fs::directory_iterator(ContentDir() / "resources" / "Drivers")) {
        const std::string path = "Drivers/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        const DriverScriptable* driver = engine::Resources::Load<DriverScriptable>(path);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->carModel) << "every driver needs a car body";
        ASSERT_NE(driver->carModel.get(), nullptr);
        EXPECT_NE(driver->carModel.get()->GetComponent<Car>(), nullptr);
        used.insert(driver->carModel.path());
    }
    std::set<std::string> templates;
    for (const std::string& p : CarTemplates()) {
        templates.insert(p);
    }
    // Set equality works both ways: a new car template that no driver uses fails, and so does a
    // driver whose body lies outside the cars folder. Several drivers may share one body.
    EXPECT_EQ(used, templates) << "no body is left unused, none is missing";

    const AssetsConfig* assets = engine::Resources::LoadAll<AssetsConfig>("Config").front();
    ASSERT_TRUE(assets->PoliceCar);
    engine::GameObject* police = Spawn(assets->PoliceCar.path());
    ASSERT_NE(police, nullptr);
    const CopCar* cop = police->GetComponent<CopCar>();
    ASSERT_NE(cop, nullptr);
    ASSERT_TRUE(cop->m_sirens);
    EXPECT_FALSE(cop->m_useDelayedPlay) << "the spawner sets the delay on the template at run time";
    ExpectStates(cop->m_sirens->m_animator.Get(), {"Lights", "Lights_Idle"}, "sirens");
    // The police body is referenced twice, by the config and by the police driver. Comparing the
    // paths keeps the two from drifting apart when one of them is changed.
    EXPECT_EQ(assets->PoliceDriver->carModel.path(), assets->PoliceCar.path());
}

TEST_F(StageContent, TheRoadSceneHoldsItsLanesBaysStartPointAndSpikes) {
    ASSERT_TRUE(engine::Resources::SceneExists("Road01"));
    const auto* list = engine::Resources::Load<ZBGameplay::SimpleSceneListData>("Scenes/RoadScenes");
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->levels.empty());
    // Every scene in the list must exist, but only Road01 is built and examined below.
    for (const auto& scene : list->levels) {
        EXPECT_TRUE(engine::Resources::SceneExists(scene.GetName())) << scene.GetName();
    }
    engine::Scene& scene = m_world->CreateScene("Road01");
    std::string error;
    ASSERT_TRUE(engine::Resources::BuildScene("Road01", scene, error)) << error;
    // Stricter than the build's own result: a scene that loads but logs a warning on the way fails
    // too.
    EXPECT_EQ(m_log.Count(engine::LogLevel::Warning) + m_log.Count(engine::LogLevel::Error), 0);
    std::map<std::string, int> counts;
    engine::GameObject* spikes = nullptr;
    // The callback returns true throughout so that the walk reaches every object and the counts
    // are complete. If several objects carried the Spikes tag, the last one visited would be kept.
    m_world->ForEachObject(true, [&](engine::GameObject& o) {
        for (engine::Component* c : o.GetComponents<engine::Component>()) {
            // Keyed by the registered type name, namespace included where there is one. A type
            // that never occurs reads as 0 from the map below, so its absence shows up as a wrong
            // count.
            ++counts[c->TypeName()];
        }
        if (o.tag() == "Spikes") {
            spikes = &o;
        }
        return true;
    });
    EXPECT_EQ(counts["ZBGameplay::SceneRoot"], 1);
    EXPECT_EQ(counts["GameRoot"], 1);
    EXPECT_EQ(counts["CarSpawner"], 1);
    EXPECT_GE(counts["CarSpawn"], 3);
    EXPECT_LE(counts["CarSpawn"], 4);
    // Three lanes need six bays and four lanes need eight.
    EXPECT_EQ(counts["PullOverPoint"], 2 * counts["CarSpawn"]) << "a player bay and an AI bay per lane";
    EXPECT_EQ(counts["SpawnPoint"], 1);
    EXPECT_EQ(counts["SpikesController"], 1);
    ASSERT_NE(spikes, nullptr) << "the strip's trigger is tagged Spikes";
    const auto* strip = spikes->GetComponent<engine::BoxCollider>();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isTrigger());
    EXPECT_EQ(spikes->GetComponentInParent<engine::Rigidbody>(), nullptr) << "an animated bodiless trigger";
}

TEST_F(StageContent, BootWakesTheGameSceneInItsListOrderWithTheManagerLast) {
    // Read as data: building it would start the services and the game (StageRound does that).
    std::string error;
    std::optional<nlohmann::json> json = engine::Resources::ReadJson(ContentDir() / "scenes" / "Boot.json", error);
    ASSERT_TRUE(json) << error;
    const auto& objects = (*json)["objects"];
    // Maps an object's id to its position in the file, since the bootstrap's list refers to
    // objects by id while the order check needs positions. Objects without an id cannot be
    // referred to and are skipped.
    std::map<int, size_t> indexById;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].contains("id")) {
            indexById[objects[i]["id"].get<int>()] = i;
        }
    }
    // The loop stops at the first object named Bootstrap. The flag is checked at the end because
    // without such an object none of the checks inside would run, and the test would pass.
    bool bootstrapSeen = false;
    for (size_t i = 0; i < objects.size() && !bootstrapSeen; ++i) {
        if (objects[i]["name"] != "Bootstrap") {
            continue;
        }
        bootstrapSeen = true;
        std::vector<std::string> activated;
        // The list is read from the first component, so the bootstrap component has to stay first
        // on its object.
        for (const auto& entry : objects[i]["components"][0]["fields"]["m_sceneExecutionOrder"]) {
            // Checked before the lookup because operator[] would add an unknown id with index 0
            // and quietly point at the first object of the file.
            ASSERT_EQ(indexById.count(entry["ref"].get<int>()), 1u);
            const auto& object = objects[indexById[entry["ref"].get<int>()]];
            const std::string name = object["name"].get<std::string>();
            activated.push_back(name);
            EXPECT_LT(indexById[entry["ref"].get<int>()], i) << name << " must come before the bootstrap";
            // An object without an "active" entry counts as active and so fails: everything in the
            // list has to be saved inactive explicitly.
            EXPECT_FALSE(object.value("active", true)) << name << " is woken by the bootstrap";
        }
        ASSERT_FALSE(activated.empty());
        EXPECT_EQ(activated.front(), "Game") << "bank and progress first";
        EXPECT_EQ(activated.back(), "GameManager") << "its Init loads the road: everything else is up by then";
        // Only presence is checked for these; of the order, just the first and last entries are
        // fixed.
        for (const char* needed :
             {"SceneHandler", "Main Camera", "CameraRig", "CarsManager", "CarSpawnPoints", "PullOverPoints",
              "SpawnPoints", "EmojisController", "LevelManager", "GameStateController", "SceneController", "Player"}) {
            EXPECT_NE(std::find(activated.begin(), activated.end(), needed), activated.end()) << needed;
        }
    }
    EXPECT_TRUE(bootstrapSeen);
}
