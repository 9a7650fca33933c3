#include "framework/analytics/Analytics.h"

#include "engine/platform/Application.h"
#include "framework/analytics/FacebookProvider.h"
#include "framework/analytics/ProgressionSdk.h"
#include "framework/analytics/SocialSdk.h"

namespace ZBGameplay {

void Analytics::Awake() {
    // The runner paces frames itself (vsync, a cap, or a fixed step headless); a rate someone set
    // already stays.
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
