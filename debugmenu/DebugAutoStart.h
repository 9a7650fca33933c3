#pragma once
// Developer option for runs without the screen flow (headless runs and content work before the game's
// screens exist): it plays the parts of the screens the round cannot do without. The level's start
// screen is "pressed" `m_startDelay` seconds after INTRO; a mission intro ends `m_introDelay` seconds
// after MISSION_INTRO; a tutorial that would stop the game is let go at once (no hint can be shown);
// and a small toolbar (`m_toolbar`: a full-screen touch area with Scan, Pull over and Spikes buttons)
// raises the tool events the game screen's buttons raise. Delays run in real time.
//
// It steps aside once a start screen is present (an object with the "StartScreen" component; looked for
// when it starts and at every state change): then it hides its toolbar and does nothing, so the real
// screens are never doubled.

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/GameEnums.h"

namespace ZBDebug::DebugMenu {

class DebugAutoStart : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_startDelay", &DebugAutoStart::m_startDelay)
            .Field("m_introDelay", &DebugAutoStart::m_introDelay)
            .Field("m_releaseTutorials", &DebugAutoStart::m_releaseTutorials)
            .Field("m_toolbar", &DebugAutoStart::m_toolbar)
            .Method("OnScanPressed", &DebugAutoStart::OnScanPressed)
            .Method("OnPullOverPressed", &DebugAutoStart::OnPullOverPressed)
            .Method("OnSpikesPressed", &DebugAutoStart::OnSpikesPressed);
    }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void OnScanPressed();
    void OnPullOverPressed();
    void OnSpikesPressed();

    // True when the game's own start screen is in a loaded scene.
    static bool ScreensPresent();
    bool steppedAside() const { return m_steppedAside; }

    float m_startDelay = 1.0f; // seconds of real time
    float m_introDelay = 2.0f;
    bool m_releaseTutorials = true;
    engine::Ref<engine::GameObject> m_toolbar;

private:
    void Gameplay_StateChanged(GameStates state);
    void Gameplay_ShowFTUE(FTUETypes type);
    // Steps aside for good once the screens are there; true while it still acts.
    bool Acting();
    engine::Routine StartRoundLater();
    engine::Routine EndIntroLater();
    engine::Routine ReleaseTimeNextFrame();

    bool m_subscribed = false;
    bool m_steppedAside = false;
};

} // namespace ZBDebug::DebugMenu
