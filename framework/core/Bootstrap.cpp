#include "framework/core/Bootstrap.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/HTTPRequester.h"
#include "framework/analytics/Schemas/PlayerCreatedSchema.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/Umbrella.h"

namespace ZBCore {

// Services this build does not have yet (core log switches, application-event relay, device
// settings, network settings, local notifications) are skipped step by step, as for any missing
// service; gameplay calls that would reach them do nothing instead of failing.

Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

void Bootstrap::Awake() {
    engine::World* world = engine::World::Current();
    if (Bootstrap* registered = s_instance.Get(); registered != nullptr && registered != this) {
        world->Destroy(&gameObject());
        return;
    }
    s_instance = this;
    m_registered = true;
    world->DontDestroyOnLoad(&gameObject());
    RunStartUpSequence();
}

void Bootstrap::RunStartUpSequence() {
    // 1. Core log per-system switches: no core log service yet.

    // 2a. Save store, then the use statistics that live in it.
    Interface::SaveDataInterface* saveDataInterface = m_saveDataInterface.Get();
    if (saveDataInterface == nullptr) {
        engine::Log::Warning("Bootstrap: no save data interface; only the framework's buckets are created");
    }
    m_saveDataManager = std::make_unique<SaveData::SaveDataManager>();
    m_saveDataManager->Initialise(saveDataInterface);
    m_useStatsManager = std::make_unique<Stats::UseStatsManager>();
    m_useStatsManager->Initialise(m_saveDataManager.get());

    // 2b-2c. Relay and device settings: none yet.
    // 2d. Core UI: the core canvas and the pop-up templates come from the authored interface.
    m_coreUI = std::make_unique<UI::CoreUI>();
    m_coreUI->Initialise(m_coreUIInterface.Get());
    // A save that fails is told to the player once, in the information pop-up.
    m_saveDataManager->SetSaveFailedListener([this](const std::string& reason) {
        if (m_saveFailureShown || m_coreUI == nullptr) {
            return;
        }
        const std::string text = fmt::format("progress can't be saved: {}", reason);
        m_saveFailureShown = m_coreUI->ShowInfoPopUp({}, text) != nullptr;
        if (m_saveFailureShown) {
            engine::Log::Warning(fmt::format("Shown to the player: \"{}\"", text));
        }
    });
    // 2e. Input controller: per-finger pointer state for ZBInput.
    m_inputController = std::make_unique<ZBInputController>();
    // 2f-2g. Network settings, local notifications: none yet.
    // 2h. The core access, with what exists.
    CoreServices coreServices;
    coreServices.saveDataManager = m_saveDataManager.get();
    coreServices.useStatsManager = m_useStatsManager.get();
    coreServices.coreUI = m_coreUI.get();
    coreServices.inputController = m_inputController.get();
    Umbrella::InitialiseCoreUmbrella(coreServices);
    // 3. Local notifications: none yet.
    // 4. Analytics: the event sender and the record manager (which reads the save store and may send
    // the install record at once), with no user id.
    m_analyticsHandler = std::make_unique<ZBAnalytics::Analytics::AnalyticsHandler>();
    m_analyticsHandler->Initialize();
    m_analyticsManager = std::make_unique<ZBAnalytics::Analytics::AnalyticsManager>();
    m_analyticsManager->Initialize();
    Umbrella::InitialiseAnalyticsUmbrella(m_analyticsHandler.get(), m_analyticsManager.get());

    // 5. Audio: channels from the authored mixer, the player's switches from the save store.
    m_audioManager = std::make_unique<ZBAudio::AudioManager>();
    m_audioManager->Initialise(m_audioInterface.Get());
    Umbrella::InitialiseAudioUmbrella(m_audioManager.get());

    // 6. Haptics, on an object of its own beside the bootstrap that lives for the whole run.
    engine::GameObject* haptics = engine::GameObject::Create("Haptics", transform().parent());
    engine::World::Current()->DontDestroyOnLoad(haptics);
    m_hapticsManager = haptics->AddComponent<ZBHaptics::Haptics::HapticsManager>();
    m_hapticsManager->Initialise();
    Umbrella::InitialiseHapticsUmbrella(m_hapticsManager.Get());

    // 7. The game's own objects, now that the services exist.
    ActivateSceneExecutionOrder();
}

void Bootstrap::ActivateSceneExecutionOrder() {
    for (size_t i = 0; i < m_sceneExecutionOrder.size(); ++i) {
        engine::GameObject* object = m_sceneExecutionOrder[i].Get();
        if (object == nullptr) {
            engine::Log::Warning(fmt::format("Bootstrap: scene execution entry {} is missing", i));
            continue;
        }
        if (object->scene() == nullptr) {
            engine::Log::Warning(fmt::format(
                "Bootstrap: '{}' is placed after the bootstrap and wakes in scene-file order", object->name()));
        }
        object->SetActive(true);
    }
}

void Bootstrap::Start() {
    // Storage permission: only Android asks, and only when the device settings report the permission
    // missing. A desktop build has no storage permission to ask for and no device settings to report
    // one, so the question never arises and "permissions_asked" is left untouched.

    // First boot: the device's record, with no country code and no segments.
    if (m_useStatsManager != nullptr && m_useStatsManager->GetNumberOfBoots() == 1) {
        if (AnalyticsAccess* analytics = Umbrella::Instance().Analytics()) {
            analytics->AddEvent(ZBAnalytics::Analytics::PlayerCreatedSchema("", {}));
        }
    }
}

void Bootstrap::Update() {
    if (engine::Input::GetBackDown()) {
        CoreEvents::SendSystemBackPressed();
    }
    // Between checkpoints, anything dirty reaches the disk within a few seconds.
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->Update(engine::Time::unscaledTimeAsDouble());
    }
}

void Bootstrap::OnApplicationPause(bool paused) {
    // The order matters: the analytics suspension first, so that every record submitted by the steps
    // below waits for the one flush; the save store after the services that write into it; the
    // low-priority event once everything is saved.
    if (m_analyticsManager != nullptr) {
        m_analyticsManager->AppSuspendHasBegun(paused);
    }
    CoreEvents::SendHighPriorityPause(paused);
    if (m_useStatsManager != nullptr) {
        m_useStatsManager->DoOnApplicationPause(paused);
    }
    if (paused && m_analyticsHandler != nullptr) {
        m_analyticsHandler->FlushSession();
    }
    if (m_analyticsManager != nullptr) {
        m_analyticsManager->DoOnApplicationPause(paused);
    }
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->DoOnApplicationPause(paused);
    }
    // Local notifications: none yet.
    CoreEvents::SendLowPriorityPause(paused);
}

void Bootstrap::OnApplicationQuit() {
    if (m_analyticsManager != nullptr) {
        m_analyticsManager->AppSuspendHasBegun(true);
    }
    CoreEvents::SendHighPriorityQuit();
    if (m_saveDataManager != nullptr) {
        m_saveDataManager->DoOnApplicationQuit();
    }
    if (m_analyticsHandler != nullptr) {
        m_analyticsHandler->FlushSession();
    }
    // The record manager's flush posts what is left and waits a short, bounded time for the answer;
    // what is not confirmed stays in local storage, which it saves again.
    if (m_analyticsManager != nullptr) {
        m_analyticsManager->DoOnApplicationQuit();
    }
    CoreEvents::SendLowPriorityQuit();
}

void Bootstrap::OnLowMemory() {
    HandleRecievedMemoryWarning();
}

void Bootstrap::HandleRecievedMemoryWarning() {
    // Unloading unused assets: the engine keeps loaded content for the whole run and has no notion of
    // an unused asset to drop, so there is nothing to free here.
}

void Bootstrap::OnDestroy() {
    if (!m_registered) {
        return;
    }
    // The hub borrows this object's services: drop it before they go, so nothing reaches freed ones.
    Umbrella::Shutdown();
    m_audioManager.reset();
    m_analyticsManager.reset();
    m_analyticsHandler.reset();
    ZBAnalytics::Analytics::HTTPRequester::Shutdown();
    m_inputController.reset();
    m_coreUI.reset();
    m_useStatsManager.reset();
    m_saveDataManager.reset();
    m_registered = false;
}

} // namespace ZBCore
