#include "framework/analytics/Analytics.h"

#include "engine/platform/Application.h"
#include "framework/analytics/FacebookProvider.h"
#include "framework/analytics/ProgressionSdk.h"
#include "framework/analytics/SocialSdk.h"

namespace ZBGameplay {

void Analytics::Awake() {
    // The frame rate belongs to the quality settings (60 unless the player or a tool chose another) and
    // the runner paces to it; asking for 60 over a chosen rate would undo that choice, so a rate that
    // is set stays.
    if (engine::Application::targetFrameRate() <= 0) {
        engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    }
}

void Analytics::Start() {
    ZBAnalytics::Analytics::ProgressionSdk::Initialize();
    ZBAnalytics::Analytics::SocialSdk::Init(&Analytics::FBInitCallback);
}

void Analytics::FBInitCallback() {
    ZBAnalytics::Analytics::FacebookProvider::FBInitCallback();
}

void Analytics::OnApplicationPause(bool paused) {
    if (!paused && ZBAnalytics::Analytics::SocialSdk::IsInitialized()) {
        ZBAnalytics::Analytics::SocialSdk::ActivateApp();
    }
}

} // namespace ZBGameplay
