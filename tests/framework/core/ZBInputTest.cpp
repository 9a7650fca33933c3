// Per-finger pointer queries through the hub: the bootstrap's input controller answers them from the
// engine's pointer, only finger 0 exists, and without a controller (or a core access) they are false.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/input/Input.h"
#include "framework/core/Bootstrap.h"
#include "framework/core/Umbrella.h"
#include "framework/core/ZBInput.h"
#include "tests/framework/core/BootFixture.h"

using testing_services::BootFixture;
using ZBCore::ZBInput;

namespace {

// down, held, up of one finger this frame.
std::array<bool, 3> Finger(int index) {
    return {ZBInput::GetMouseButtonDown(index), ZBInput::GetMouseButton(index), ZBInput::GetMouseButtonUp(index)};
}

struct PointerStep {
    const char* label;
    std::function<void()> feed; // what the runner feeds before the frame
    std::array<bool, 3> finger0;
};

const std::array<PointerStep, 4> PRESS_HOLD_RELEASE = {{
    {"press",
     [] {
         engine::Input::PointerDown({100, 200});
     },
     {true, true, false}},
    {"hold",
     [] {
         engine::Input::PointerMove({150, 250});
     },
     {false, true, false}},
    {"release", [] { engine::Input::PointerUp(); }, {false, false, true}},
    {"idle", [] {}, {false, false, false}},
}};

} // namespace

class CoreZBInput : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        BootFixture::TearDown();
    }
};

TEST_F(CoreZBInput, TheBootstrapsControllerAnswersForTheFirstFingerOnly) {
    WriteScene("Boot", BootScene("", {}));
    StartWorld("Boot");
    const ZBCore::CoreAccess* core = ZBCore::Umbrella::Instance().Core();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->GetInputController(), nullptr);
    EXPECT_EQ(core->GetInputController(), ZBCore::Bootstrap::Instance()->inputController());

    for (const PointerStep& step : PRESS_HOLD_RELEASE) {
        step.feed();
        engine::Input::BeginFrame();
        EXPECT_EQ(Finger(0), step.finger0) << step.label;
        // The same answer as the engine's pointer, and no second finger.
        EXPECT_EQ(Finger(0),
                  (std::array<bool, 3>{engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
                                       engine::Input::GetMouseButtonUp(0)}))
            << step.label;
        EXPECT_EQ(Finger(1), (std::array<bool, 3>{false, false, false})) << step.label;
    }
}

TEST_F(CoreZBInput, WithoutAControllerOrACoreAccessEveryQueryIsFalse) {
    engine::Input::PointerDown({100, 200});
    engine::Input::BeginFrame();
    ASSERT_TRUE(engine::Input::GetMouseButtonDown(0));

    // Before the start-up sequence: no core access at all.
    ZBCore::Umbrella::Shutdown();
    EXPECT_EQ(Finger(0), (std::array<bool, 3>{false, false, false}));

    // A core access made without an input controller.
    ZBCore::Umbrella::InitialiseCoreUmbrella({});
    ASSERT_NE(ZBCore::Umbrella::Instance().Core(), nullptr);
    EXPECT_EQ(Finger(0), (std::array<bool, 3>{false, false, false}));
}
