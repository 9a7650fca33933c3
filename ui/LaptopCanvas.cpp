/*
 * Fills the laptop with the stopped driver's record and reveals its badges one after another. Two
 * paths lead to ShowDriver: the change to INVESTIGATION_SCENE, and OnEnable when the laptop comes
 * up with that state already set. ShowDriver builds the badges at zero size and starts a timer;
 * Update grows them and, when the last has settled, sends RecordShown once. COP_SCENE removes the
 * badges and resets the state, so the next stop starts afresh.
 */
#include "ui/LaptopCanvas.h"

#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/content/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/GameplayEvents.h"
#include "game/content/DriverScriptable.h"
#include "game/session/GameManager.h"
#include "game/session/GameStateController.h"

// Copies only the references and colours. The spawned badges and the reveal state are left out and
// start at their defaults, so a copy never destroys or animates the original's badges. A new field
// that copies should carry must be added to this list by hand.
LaptopCanvas::LaptopCanvas(const LaptopCanvas& other)
    : engine::Component(other), m_text(other.m_text), m_modelParent(other.m_modelParent),
      m_goodThingModel(other.m_goodThingModel), m_mediumThingModel(other.m_mediumThingModel),
      m_badThingModel(other.m_badThingModel), m_icon(other.m_icon), m_goodColour(other.m_goodColour),
      m_mediumColour(other.m_mediumColour), m_badColour(other.m_badColour), m_nameText(other.m_nameText),
      m_carText(other.m_carText), m_plateText(other.m_plateText), m_moreText(other.m_moreText) {}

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
    // Being enabled again with the same driver keeps the badges and doesn't replay the reveal.
    // m_shown is tested as well because a null driver would otherwise match an m_shownDriver that
    // was never set.
    if (manager != nullptr && (!m_shown || m_shownDriver != manager->GetInteractedCar())) {
        ShowDriver();
    }
}

void LaptopCanvas::ShowDriver() {
    // Old badges must go first, since UpdateText appends the new ones to the same list.
    ClearTabs();
    UpdateText();
    UpdateIcon();
    const GameManager* manager = GameManager::Instance();
    m_shownDriver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
    m_shown = true;
    // The badges wait for the view to settle, then come in one by one.
    for (const auto& badge : m_spawnedObjects) {
        if (engine::GameObject* live = badge.Get()) {
            live->transform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
        }
    }
    m_revealElapsed = 0.0f;
    // Without a driver no reveal runs, so RecordShown is not sent.
    m_revealing = m_shownDriver != nullptr;
    m_recordShown = false;
}

void LaptopCanvas::Update() {
    if (!m_revealing) {
        return;
    }
    // Unscaled time keeps the reveal going at the same pace when the game is slowed or paused
    // through the time scale.
    m_revealElapsed += engine::Time::unscaledDeltaTime();
    for (size_t i = 0; i < m_spawnedObjects.size(); ++i) {
        engine::GameObject* badge = m_spawnedObjects[i].Get();
        if (badge == nullptr) {
            continue;
        }
        // Badge i starts at RECORD_DELAY + i × BADGE_INTERVAL, and t runs from 0 to 1 over
        // BADGE_POP. The scale is 0.56 at t = 0.35, peaks at 1.12 at 0.7, is 1.06 at 0.85 and ends
        // at 1.
        const float t = (m_revealElapsed - RECORD_DELAY - BADGE_INTERVAL * static_cast<float>(i)) / BADGE_POP;
        // Out-back: up past full size, then settle.
        const float scale = t <= 0.0f   ? 0.0f
                            : t >= 1.0f ? 1.0f
                            : t < 0.7f  ? 1.12f * t / 0.7f
                                        : 1.12f - 0.12f * (t - 0.7f) / 0.3f;
        badge->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    // Counts at least one badge, because 0 - 1 would wrap around in size_t. An empty record is
    // thus reported after RECORD_DELAY + BADGE_POP.
    const size_t badges = std::max<size_t>(m_spawnedObjects.size(), 1);
    const float done = RECORD_DELAY + BADGE_INTERVAL * static_cast<float>(badges - 1) + BADGE_POP;
    if (m_revealElapsed >= done) {
        // The flags are settled before the event goes out, so a listener that leads back to
        // ShowDriver can start a new reveal without having it undone here.
        m_revealing = false;
        m_recordShown = true;
        engine::Log::Debug("Record shown: " + (m_shownDriver != nullptr ? m_shownDriver->driverName : std::string()));
        GameplayEvents::SendRecordShown();
    }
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
        m_revealing = false;
        m_recordShown = false;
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
    // With no driver the text fields keep what they last showed.
    if (driver == nullptr) {
        return;
    }
    const std::string record = driver->GetDriverInformationsString();
    // The first MAX_BADGES lines become badges and the rest go to m_moreText as coloured text;
    // with a limit of 3, five lines would give three badges and two text lines. m_text gets the
    // whole record either way.
    const size_t badges = std::min<size_t>(MAX_BADGES, driver->driverInformations.size());
    for (size_t i = 0; i < badges; ++i) {
        const DisplayText& line = driver->driverInformations[i];
        // The colour decides the model by exact match; a line that is neither m_goodColour nor
        // m_mediumColour gets the bad one.
        const engine::GameObject* model = line.colour == m_goodColour     ? m_goodThingModel.Get()
                                          : line.colour == m_mediumColour ? m_mediumThingModel.Get()
                                                                          : m_badThingModel.Get();
        CreateTab(model, line.text);
    }
    if (engine::Text* text = m_text.Get()) {
        text->SetText(record);
    }
    std::string more;
    for (size_t i = badges; i < driver->driverInformations.size(); ++i) {
        const DisplayText& line = driver->driverInformations[i];
        more += "<color=#" + line.colour.ToHexRGBA() + ">" + line.text + "</color>\n";
    }
    if (engine::Text* text = m_moreText.Get()) {
        // Set even when empty, which wipes the extra lines of the previous driver.
        text->SetText(more);
    }
    if (engine::Text* name = m_nameText.Get()) {
        name->SetText(driver->driverName);
    }
    if (engine::Text* car = m_carText.Get()) {
        car->SetText(driver->carName);
    }
    if (engine::Text* plate = m_plateText.Get()) {
        plate->SetText(PlateFor(*driver));
    }
}

std::string LaptopCanvas::PlateFor(const DriverScriptable& driver) {
    // FNV-1a over the name and car: stable across runs and builds.
    uint64_t hash = 1469598103934665603ull;
    for (const std::string* text : {&driver.driverName, &driver.carName}) {
        for (const char c : *text) {
            // The cast keeps bytes above 127 from being sign-extended where char is signed, which
            // would change the plate between platforms.
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
    }
    // No I, O or Q: they read as digits.
    static constexpr char LETTERS[] = "ABCDEFGHJKLMNPRSTUVWXYZ";
    // Leaves out the terminating zero, which gives 23 letters.
    constexpr uint64_t COUNT = sizeof(LETTERS) - 1;
    std::string plate;
    auto letter = [&] {
        // Takes the remainder as an index and divides it away, so each character uses a fresh part
        // of the hash and the order of the steps fixes the plate. A hash of 50 gives E (50 % 23 =
        // 4), then C (50 / 23 = 2), then zeros: "EC00 AAA".
        plate += LETTERS[hash % COUNT];
        hash /= COUNT;
    };
    letter();
    letter();
    plate += static_cast<char>('0' + hash % 10);
    hash /= 10;
    plate += static_cast<char>('0' + hash % 10);
    hash /= 10;
    plate += ' ';
    letter();
    letter();
    letter();
    return plate;
}

void LaptopCanvas::UpdateIcon() {
    GameManager* manager = GameManager::Instance();
    const DriverScriptable* driver = manager != nullptr ? manager->GetInteractedCar() : nullptr;
    if (driver == nullptr) {
        return;
    }
    const engine::Sprite* portrait = driver->sprite;
    // A driver without a portrait of their own, or with the placeholder, gets one from the game
    // manager.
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
    // The list order is the reveal order, and ClearTabs destroys only what is listed here.
    m_spawnedObjects.emplace_back(tab);
    return tab;
}
