/*
 * Sets up the garage scene in a fixed order and undoes its global changes when destroyed. Awake
 * installs the optional clock, registers resources and upgrades, pays the starter purse, pushes
 * the first screen and configures the upgrades last. The car model follows the CosmeticEquipped
 * event, with Start showing the first one. The managers are looked up when needed, and a step
 * whose manager is absent is left out.
 */
#include "ui/ProgressionShowcase/ProgressionShowcase.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/TextFormat.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/PrefsExtension.h"
#include "framework/gameplay/ResourcesManager.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"

using ZBGameplay::CosmeticManager;
using ZBGameplay::UpgradeManager;

ProgressionShowcase::ProgressionShowcase() = default;

// Only the authored fields are copied: the car and the two flags belong to the instance that ran
// Awake, so destroying a copy neither unsubscribes nor resets the clock on its behalf.
ProgressionShowcase::ProgressionShowcase(const ProgressionShowcase& other)
    : engine::Component(other), m_rootCanvas(other.m_rootCanvas), m_firstScreen(other.m_firstScreen),
      m_upgrades(other.m_upgrades), m_resources(other.m_resources), m_starterMoney(other.m_starterMoney),
      m_starterResource(other.m_starterResource), m_turntable(other.m_turntable) {}

ProgressionShowcase::~ProgressionShowcase() = default;

// An optional keeps a valid start of 0 apart from text that does not parse.
std::optional<int64_t> ProgressionShowcase::ParseClockStart(std::string_view text) {
    int64_t seconds = 0;
    if (!engine::TextFormat::ParseInt64(text, seconds)) {
        return std::nullopt;
    }
    return seconds;
}

void ProgressionShowcase::InstallClock() {
    const char* text = std::getenv(CLOCK_VARIABLE);
    if (text == nullptr) {
        return;
    }
    const std::optional<int64_t> start = ParseClockStart(text);
    if (!start) {
        engine::Log::Error(fmt::format("{}: '{}' is not a Unix time in whole seconds; the system clock is used",
                                       CLOCK_VARIABLE, text));
        return;
    }
    const int64_t origin = *start;
    // The fraction of the running time is cut off, so the clock moves in whole seconds: with a
    // start of 1000 and 12.9 seconds elapsed it reads 1012. The lambda holds its own copy of the
    // start and needs nothing from this component.
    UpgradeManager::SetClock([origin] { return origin + static_cast<int64_t>(engine::Time::unscaledTimeAsDouble()); });
    m_clockInstalled = true;
    engine::Log::Message(fmt::format("Showcase: the clock starts at {}", origin));
}

void ProgressionShowcase::GiveStarterPurse() {
    if (ZBGameplay::PrefsExtension::GetBool(STARTER_KEY, false)) {
        return;
    }
    // The flag is stored before anything is paid, so the purse is tried once per stored
    // preferences, whatever the managers and amounts were that time.
    ZBGameplay::PrefsExtension::SetBool(STARTER_KEY, true);
    if (ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance(); bank != nullptr && m_starterMoney > 0) {
        bank->AddMoney(m_starterMoney, "none");
    }
    ZBGameplay::ResourcesManager* resources = ZBGameplay::ResourcesManager::Instance();
    if (resources != nullptr && !m_resources.empty() && m_starterResource > 0) {
        resources->Add(m_resources.front(), m_starterResource);
    }
    engine::Log::Message(fmt::format("Showcase: starter purse ${}", m_starterMoney));
}

void ProgressionShowcase::Awake() {
    InstallClock();
    if (ZBGameplay::ResourcesManager* resources = ZBGameplay::ResourcesManager::Instance()) {
        for (const std::string& id : m_resources) {
            if (!resources->IsRegistered(id)) {
                resources->RegisterResource(id);
            }
        }
    }
    // Must follow the registration above, because the purse adds to the first of those resources.
    GiveStarterPurse();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (upgrades != nullptr) {
        for (const Upgrade& upgrade : m_upgrades) {
            if (upgrade.offlineEarnings) {
                upgrades->RegisterOfflineEarnings(upgrade.name, upgrade.data, 0);
            } else {
                upgrades->Register(upgrade.name, upgrade.data, 0);
            }
        }
    }
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        // Configured before the subscription below, so events raised during this call do not reach
        // ShowEquippedCar; Start shows the car instead.
        if (!cosmetics->GetUnlockManager().IsConfigured()) {
            cosmetics->Configure();
        }
    }
    ZBGameplay::UnlockManager::CosmeticEquipped.Subscribe(this, &ProgressionShowcase::ShowEquippedCar);
    m_subscribed = true;
    if (ZBUserInterface::ScreenManager* screens = ZBUserInterface::ScreenManager::Instance()) {
        screens->SetRootCanvas(m_rootCanvas.Get());
        screens->PushScreen(m_firstScreen, false);
    }
    if (upgrades != nullptr) {
        // Comes last because it checks the offline earnings: by now the clock is set, the upgrades
        // are registered and the first screen has been pushed.
        upgrades->Configure(false);
    }
}

void ProgressionShowcase::Start() {
    if (const CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        ShowEquippedCar(cosmetics->GetClientIDOfCurrentCosmetic());
    }
}

void ProgressionShowcase::OnDestroy() {
    if (m_subscribed) {
        ZBGameplay::UnlockManager::CosmeticEquipped.Unsubscribe(this, &ProgressionShowcase::ShowEquippedCar);
        m_subscribed = false;
    }
    // The clock is shared by the whole UpgradeManager class, so it is reset here, but only if this
    // instance installed it.
    if (m_clockInstalled) {
        UpgradeManager::SetClock({});
        m_clockInstalled = false;
    }
}

void ProgressionShowcase::ShowEquippedCar(const std::string& clientID) {
    const CosmeticManager* cosmetics = CosmeticManager::Instance();
    engine::World* world = engine::World::Current();
    engine::GameObject* turntable = m_turntable.Get();
    if (cosmetics == nullptr || world == nullptr || turntable == nullptr) {
        return;
    }
    const ZBGameplay::CosmeticData* paint = cosmetics->GetCosmeticFromClientID(clientID);
    if (paint == nullptr || !paint->gameObject) {
        return;
    }
    // The old car goes only once the new paint is known to have a model, so an unknown id leaves
    // the turntable as it was.
    if (engine::GameObject* old = m_car.Get()) {
        world->Destroy(old);
    }
    m_car = world->Instantiate(*paint->gameObject.get(), &turntable->transform(), false);
    engine::Log::Message(fmt::format("Showcase: the patrol car wears {}", paint->localKey));
}
