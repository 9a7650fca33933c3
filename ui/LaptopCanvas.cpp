#include "ui/LaptopCanvas.h"

#include <algorithm>

#include "engine/content/Assets.h"
#include "engine/core/World.h"
#include "game/GameplayEvents.h"
#include "game/content/DriverScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"

LaptopCanvas::LaptopCanvas(const LaptopCanvas& other)
    : engine::Component(other), m_text(other.m_text), m_modelParent(other.m_modelParent),
      m_goodThingModel(other.m_goodThingModel), m_mediumThingModel(other.m_mediumThingModel),
      m_badThingModel(other.m_badThingModel), m_icon(other.m_icon), m_goodColour(other.m_goodColour),
      m_mediumColour(other.m_mediumColour), m_badColour(other.m_badColour) {}

void LaptopCanvas::Awake() {
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &LaptopCanvas::Gameplay_State);
}

void LaptopCanvas::OnEnable() {
    // Looked up without the game manager's Instance(): a laptop that wakes with its scene, before the
    // game has started, must not set the game manager up early.
    engine::World* world = engine::World::Current();
    const GameStateController* states = world != nullptr ? world->FindObjectOfType<GameStateController>() : nullptr;
    if (states == nullptr || states->GetCurrentState() != GameStates::INVESTIGATION_SCENE) {
        return;
    }
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr && (!m_shown || m_shownDriver != manager->GetInteractedCar())) {
        ShowDriver();
    }
}

void LaptopCanvas::ShowDriver() {
    ClearTabs();
    UpdateText();
    UpdateIcon();
    const GameManager* manager = GameManager::Instance();
    m_shownDriver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
    m_shown = true;
}

void LaptopCanvas::OnDestroy() {
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &LaptopCanvas::Gameplay_State);
}

void LaptopCanvas::Gameplay_State(GameStates state) {
    if (state == GameStates::INVESTIGATION_SCENE) {
        ShowDriver();
    } else if (state == GameStates::COP_SCENE) {
        ClearTabs();
        m_shownDriver = nullptr;
        m_shown = false;
    }
}

void LaptopCanvas::ClearTabs() {
    if (engine::World* world = engine::World::Current()) {
        for (const auto& object : m_spawnedObjects) {
            if (engine::GameObject* live = object.Get()) {
                world->Destroy(live);
            }
        }
    }
    m_spawnedObjects.clear();
}

void LaptopCanvas::UpdateText() {
    const GameManager* manager = GameManager::Instance();
    const DriverScriptable* driver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
    if (driver == nullptr) {
        return;
    }
    const std::string record = driver->GetDriverInformationsString();
    const size_t badges = std::min<size_t>(MAX_BADGES, driver->driverInformations.size());
    for (size_t i = 0; i < badges; ++i) {
        const DisplayText& line = driver->driverInformations[i];
        const engine::GameObject* model = line.colour == m_goodColour     ? m_goodThingModel.Get()
                                          : line.colour == m_mediumColour ? m_mediumThingModel.Get()
                                                                          : m_badThingModel.Get();
        CreateTab(model, line.text);
    }
    if (engine::Text* text = m_text.Get()) {
        text->SetText(record);
    }
}

void LaptopCanvas::UpdateIcon() {
    GameManager* manager = GameManager::Instance();
    const DriverScriptable* driver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
    if (driver == nullptr) {
        return;
    }
    const engine::Sprite* portrait = driver->sprite;
    if (portrait == nullptr || portrait->name == PLACEHOLDER_PORTRAIT) {
        portrait = manager->GetNextSprite();
    }
    if (engine::Image* icon = m_icon.Get()) {
        icon->SetSprite(portrait);
    }
}

engine::GameObject* LaptopCanvas::CreateTab(const engine::GameObject* model, const std::string& text) {
    engine::World* world = engine::World::Current();
    engine::GameObject* parent = m_modelParent.Get();
    if (model == nullptr || parent == nullptr || world == nullptr) {
        return nullptr;
    }
    engine::GameObject* tab = world->Instantiate(*model, &parent->transform());
    // The model may be inactive; its text is found all the same.
    if (engine::Text* label = tab->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(text);
    }
    tab->SetActive(true);
    m_spawnedObjects.emplace_back(tab);
    return tab;
}
