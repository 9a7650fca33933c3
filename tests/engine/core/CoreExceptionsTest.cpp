/*
 * Destroys an object that another one's update still reaches through a reference, and checks that
 * the throw ends only that hook: it is logged, and the frame goes on for the rest.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Scripted.h"
#include "tests/common/TestWorld.h"

using testing_common::Scripted;

class CoreExceptions : public testing_common::TestWorld {};

TEST_F(CoreExceptions, AStaleReferenceThrowsAndTheFrameGoesOnForTheOthers) {
    testing_common::LogCapture log;
    static engine::Ref<engine::GameObject> s_target;
    static int s_othersUpdated = 0;
    // Statics outlive the test body, so a repeated run in one process must start again from 0.
    s_othersUpdated = 0;
    auto* target = engine::GameObject::Create("Target");
    s_target = target;
    auto* user = engine::GameObject::Create("User");
    Scripted::Add(*user, "user", [](Scripted& s) {
        s.update = [](Scripted&) { s_target->SetName("renamed"); };
    });
    auto* other = engine::GameObject::Create("Other");
    Scripted::Add(*other, "other", [](Scripted& s) { s.update = [](Scripted&) { ++s_othersUpdated; }; });
    Frames(1);
    EXPECT_EQ(target->name(), "renamed");
    world().Destroy(target);
    Frames(2);  // the target goes at the end of the first of these frames
    EXPECT_FALSE(s_target);
    // One frame before Destroy plus two after it; a throw that ended the frame would leave fewer.
    EXPECT_EQ(s_othersUpdated, 3);
    EXPECT_TRUE(log.HasContaining("Null reference", engine::LogLevel::Error));
    EXPECT_TRUE(log.HasContaining("Update on 'User'", engine::LogLevel::Error));
    EXPECT_THROW(*s_target, engine::NullReferenceError);
}
