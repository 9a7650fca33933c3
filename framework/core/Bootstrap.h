#pragma once
// The program's entry point: a component of the boot scene that creates the core services in a fixed
// order, registers them with the hub (Umbrella) and then switches on the authored scene objects, so
// that the game's own objects wake only after every service exists. It lives for the whole run, owns
// the services, and forwards pause, resume, quit and low-memory notifications to them.
//
// Authoring: `m_sceneExecutionOrder` lists inactive objects of the same scene; they must be placed
// before the bootstrap (put the bootstrap after them in the scene file), otherwise they can only wake
// when the loader reaches them, in file order. A second bootstrap destroys its own object on waking.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/Audio/AudioInterface.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/core/Interface/CoreUIInterface.h"
#include "framework/core/Interface/SaveDataInterface.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Stats/UseStatsManager.h"
#include "framework/core/UI/CoreUI.h"
#include "framework/core/ZBInputController.h"

namespace ZBCore {

class Bootstrap : public engine::Component {
public:
    static constexpr const char* PERMISSIONS_ASKED_KEY = "permissions_asked";

    static void Reflect(auto& t) {
        t.Field("m_coreUIInterface", &Bootstrap::m_coreUIInterface)
            .Field("m_saveDataInterface", &Bootstrap::m_saveDataInterface)
            .Field("m_audioInterface", &Bootstrap::m_audioInterface)
            .Field("m_sceneExecutionOrder", &Bootstrap::m_sceneExecutionOrder);
    }

    Bootstrap();
    ~Bootstrap() override;

    void Awake() override;
    void Start() override;
    // Turns the platform's back action into the core's SystemBackPressed event.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnLowMemory() override;
    void OnDestroy() override;

    // The relay's low-memory handler.
    void HandleRecievedMemoryWarning();

    // The registered bootstrap of the current world; null before one woke or after it was destroyed.
    static Bootstrap* Instance() { return s_instance.Get(); }
    SaveData::SaveDataManager* saveDataManager() const { return m_saveDataManager.get(); }
    Stats::UseStatsManager* useStatsManager() const { return m_useStatsManager.get(); }
    UI::CoreUI* coreUI() const { return m_coreUI.get(); }
    ZBInputController* inputController() const { return m_inputController.get(); }
    ZBAudio::AudioManager* audioManager() const { return m_audioManager.get(); }
    ZBHaptics::Haptics::HapticsManager* hapticsManager() const { return m_hapticsManager.Get(); }
    ZBAnalytics::Analytics::AnalyticsHandler* analyticsHandler() const { return m_analyticsHandler.get(); }
    ZBAnalytics::Analytics::AnalyticsManager* analyticsManager() const { return m_analyticsManager.get(); }

    // Authored.
    // Optional: without it there is no core canvas, so pop-ups cannot open.
    engine::Ref<Interface::CoreUIInterface> m_coreUIInterface;
    engine::Ref<Interface::SaveDataInterface> m_saveDataInterface;
    // Optional: without it the audio manager has no channels and every sound is a free one-shot.
    engine::Ref<ZBAudio::AudioInterface> m_audioInterface;
    std::vector<engine::Ref<engine::GameObject>> m_sceneExecutionOrder;

private:
    void RunStartUpSequence();
    void ActivateSceneExecutionOrder();

    static inline engine::Ref<Bootstrap> s_instance;
    bool m_registered = false;
    bool m_saveFailureShown = false; // the player hears of a failing save once a run, not at every retry
    std::unique_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::unique_ptr<Stats::UseStatsManager> m_useStatsManager;
    std::unique_ptr<UI::CoreUI> m_coreUI;
    std::unique_ptr<ZBInputController> m_inputController;
    std::unique_ptr<ZBAnalytics::Analytics::AnalyticsHandler> m_analyticsHandler;
    std::unique_ptr<ZBAnalytics::Analytics::AnalyticsManager> m_analyticsManager;
    std::unique_ptr<ZBAudio::AudioManager> m_audioManager;
    // A component of the "Haptics" object, which the world owns.
    engine::Ref<ZBHaptics::Haptics::HapticsManager> m_hapticsManager;
};

} // namespace ZBCore
