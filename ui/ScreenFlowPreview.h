#pragma once
// Stands in for the road actors in the screen-flow preview scene, so the screens, the laptop, the
// verdict feedback, the reactions and the tutorials can be played and looked at before the traffic
// exists: a touch of the road (the game screen's touch area) takes the laser hint down, as the
// player's cop does; a few seconds into a patrol it offers the pull-over tutorial; and the pull-over
// button "stops" the round's first driver with an issue: the reaction shows, the investigation
// follows 1.5 s later and the reaction hides 1 s after that. It also swaps the camera to the laptop
// shot for the investigation. Preview scenes only.

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/gameplay/TouchArea.h"
#include "game/GameEnums.h"

class DriverScriptable;

class ScreenFlowPreview : public engine::Component {
public:
    static constexpr float INVESTIGATION_DELAY = 1.5f; // game seconds from the stop to the investigation
    static constexpr float HIDE_EMOJI_DELAY = 1.0f;    // game seconds from the investigation request

    static void Reflect(auto& t) {
        t.Field("m_pullOverHintAfter", &ScreenFlowPreview::m_pullOverHintAfter)
            .Field("m_laptopCamera", &ScreenFlowPreview::m_laptopCamera);
    }

    void Awake() override;
    void OnDestroy() override;

    float m_pullOverHintAfter = 3.0f; // game seconds into a patrol
    engine::Ref<engine::VirtualCamera> m_laptopCamera;

private:
    void Gameplay_State(GameStates state);
    void Gameplay_PullOver();
    void OnTouch(ZBGameplay::PressType press);
    engine::Routine OfferPullOverHint();
    engine::Routine StopCar(const DriverScriptable* driver);
    static const DriverScriptable* FirstDriverWithIssue();

    engine::RoutineHandle m_patrol;
};
