#pragma once
// A scene component that starts the analytics SDK and the social-network SDK in a scene that carries
// it, and tells the social SDK again when the app comes back from the background. It asks for 60
// frames a second only when no frame rate is set, so it never overrides the quality settings' rate
// that the runner paces to.

#include "engine/core/Component.h"

namespace ZBGameplay {

class Analytics : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    static void Reflect(auto&) {}

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    static void FBInitCallback();
};

} // namespace ZBGameplay
