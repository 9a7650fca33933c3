// The scene component that starts the two SDKs.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/ProgressionSdk.h"
#include "framework/analytics/SocialSdk.h"
#include "tests/common/TestWorld.h"

namespace {

using ZBAnalytics::Analytics::ProgressionSdk;
using ZBAnalytics::Analytics::SocialSdk;

// The two SDKs and the target frame rate are process-wide, so SetUp resets the SDKs and notes the
// rate, and TearDown puts that rate back for the tests that follow.
class AnalyticsComponent : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ProgressionSdk::Reset();
        SocialSdk::Reset();
        m_rate = engine::Application::targetFrameRate();
    }
    void TearDown() override {
        engine::Application::SetTargetFrameRate(m_rate);
        TestWorld::TearDown();
    }
    // The SDK's call list holds named events as well, so only the entries marked as activations
    // are counted.
    int Activations() const {
        int n = 0;
        for (const auto& e : SocialSdk::Calls()) {
            n += e.activation ? 1 : 0;
        }
        return n;
    }
    int m_rate = -1;
};

TEST_F(AnalyticsComponent, StartsBothSdksAndActivatesAgainOnResume) {
    // With -1 as the rate, adding the component sets 60 at once; the SDKs are checked only after a
    // frame.
    engine::Application::SetTargetFrameRate(-1);
    engine::GameObject::Create("Analytics")->AddComponent<ZBGameplay::Analytics>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    Frames(1);
    EXPECT_TRUE(ProgressionSdk::IsInitialized());
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(Activations(), 1);
    // The pause leaves the count at 1, and the resume raises it to 2.
    world().SendApplicationPause(true);
    EXPECT_EQ(Activations(), 1);
    world().SendApplicationPause(false);
    EXPECT_EQ(Activations(), 2);
}

TEST_F(AnalyticsComponent, LeavesAFrameRateSomeoneChose) {
    engine::Application::SetTargetFrameRate(30);
    engine::GameObject::Create("Analytics")->AddComponent<ZBGameplay::Analytics>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

} // namespace
