#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/common/TestComponents.h"
#include "tests/common/TestWorld.h"

using testing_common::LifecycleRecorder;

class CoreLifecycle : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LifecycleRecorder::Journal().clear();
    }
};

TEST_F(CoreLifecycle, AwakeAndOnEnableRunInsideAddComponentAndStartBeforeFirstUpdate) {
    auto* go = engine::GameObject::Create("A");
    auto* r = go->AddComponent<LifecycleRecorder>();
    EXPECT_EQ(LifecycleRecorder::Journal(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    r->recordFrames = true;
    Frames(1);
    ASSERT_GE(LifecycleRecorder::Journal().size(), 4u);
    EXPECT_EQ(LifecycleRecorder::Journal()[2], "r:Start");
}
