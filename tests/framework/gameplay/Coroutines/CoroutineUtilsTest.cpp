/*
 * Runs the coroutine helpers on a host component and checks the values they report, the state they
 * leave and when their callbacks fire. A started routine is resumed at once inside StartRoutine
 * and then as frames pass, so the cases choose frame length and count to fall just before or after
 * the expected end. Routines belong to the host: switching it off stops them. The time scale is
 * shared state, which the case that sets it to 0 puts back to 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/gameplay/Coroutines/CoroutineUtils.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Scripted.h"
#include "tests/common/TestWorld.h"

using ZBGameplay::CoroutineUtils;

namespace {

class ToolkitCoroutines : public testing_common::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<testing_common::Scripted>();
    }
    // Starts `routine` inside a frame of `dt` (as game code would, from an Update) and runs `frames` more.
    void StartAndRun(engine::Routine routine, float dt, int frames) {
        // The routine is moved, not copied, so the update callback holds it through a shared
        // pointer. Once moved into StartRoutine it tests as empty, which keeps later frames from
        // starting it a second time.
        auto pending = std::make_shared<engine::Routine>(std::move(routine));
        host->update = [pending](testing_common::Scripted& self) {
            if (*pending) {
                self.StartRoutine(std::move(*pending));
            }
        };
        Frames(frames + 1, dt);
    }
    testing_common::Scripted* host = nullptr;
};

TEST_F(ToolkitCoroutines, LerpFloatReportsEachFrameThenTheEndValue) {
    struct Case {
        const char* name;
        float dt;
        bool clamp;
        std::vector<float> values;
    };
    // Time is added before a value is reported, so the first value at 0.25 s is 2.5. At exactly 1
    // s the loop goes round once more, which gives the second 10. Frames of 0.3 s reach 0.3, 0.6,
    // 0.9 and 1.2 s: the last gives 12, or 10 when clamped.
    const Case cases[] = {
        {"quarter-second frames: exactly 1 s still counts as inside", 0.25f, true, {2.5f, 5, 7.5f, 10, 10}},
        {"0.3 s frames, clamped", 0.3f, true, {3, 6, 9, 10}},
        {"0.3 s frames, unclamped", 0.3f, false, {3, 6, 9, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> values;
        std::vector<float> ends;
        StartAndRun(
            CoroutineUtils::LerpFloat(
                0, 10, 1, [&](float v) { values.push_back(v); }, [&](float v) { ends.push_back(v); }, {}, c.clamp),
            c.dt, 8);
        ASSERT_EQ(values.size(), c.values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.values[i], 1e-4f) << i;
        }
        // The end callback runs once and gets exactly 10, even where the last unclamped value was
        // 12.
        EXPECT_EQ(ends, std::vector<float>{10});
    }
}

TEST_F(ToolkitCoroutines, EveryMemberEndsOnItsEndValueAndCallsBack) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* mesh = target->AddComponent<engine::MeshRenderer>();
    auto* image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
    int calls = 0;
    auto count = [&] { ++calls; };
    const engine::Color red(1, 0, 0, 1);
    const engine::Color blue(0, 0, 1, 0.5f);
    ZBGameplay::EasingCurve outQuad{engine::EaseType::OutQuad, 0, 1};
    glm::vec3 lastVector(0);
    engine::Color lastColour;
    engine::Color skinnedStart;
    engine::Color skinnedEnd;

    // 0.37 s is 18.5 frames of 0.02 s, so no frame lands on the end and the exact position cannot
    // come from the easing steps alone.
    host->StartRoutine(CoroutineUtils::MoveTo(target->transform(), {0, 0, 0}, {3, 1, 2}, 0.37f, outQuad, count, false));
    Frames(40, 0.02f);
    EXPECT_EQ(target->transform().position(), glm::vec3(3, 1, 2)); // exactly, whatever the frames
    host->StartRoutine(CoroutineUtils::MoveToLocal(target->transform(), {0, 0, 0}, {1, 1, 1}, 0.3f, {}, count));
    host->StartRoutine(CoroutineUtils::ScaleTo(target->transform(), {1, 1, 1}, {2, 2, 2}, 0.3f, {}, count));
    Frames(40, 0.02f);
    EXPECT_EQ(target->transform().localPosition(), glm::vec3(1, 1, 1));
    EXPECT_EQ(target->transform().localScale(), glm::vec3(2, 2, 2));
    host->StartRoutine(CoroutineUtils::LerpVector(
        {0, 0, 0}, {4, 4, 4}, 0.3f, [&](glm::vec3 v) { lastVector = v; }, {}, [&](glm::vec3) { ++calls; }));
    host->StartRoutine(CoroutineUtils::LerpColour(
        red, blue, 0.3f, [&](engine::Color c) { lastColour = c; }, {}, [&](engine::Color) { ++calls; }));
    host->StartRoutine(CoroutineUtils::LerpImageColour(*image, red, blue, 0.3f, {}, count));
    host->StartRoutine(CoroutineUtils::LerpRendererColour(*mesh, red, blue, 0.3f, {}, count));
    Frames(40, 0.02f);
    EXPECT_EQ(lastVector, glm::vec3(4, 4, 4));
    EXPECT_EQ(lastColour, blue);
    EXPECT_EQ(image->color(), blue);
    EXPECT_EQ(mesh->m_color, glm::vec4(0, 0, 1, 0.5f));
    host->StartRoutine(CoroutineUtils::LerpAlpha(*image, 1.0f, 0.0f, 0.3f, {}, count));
    host->StartRoutine(CoroutineUtils::LerpAlpha(*mesh, 0.5f, 1.0f, 0.3f, {}, count));
    Frames(40, 0.02f);
    EXPECT_EQ(image->color(), engine::Color(0, 0, 1, 0));
    EXPECT_EQ(mesh->m_color, glm::vec4(0, 0, 1, 1));
    // No start colour is passed: the routine takes it from the mesh, which the alpha change above
    // left at (0, 0, 1, 1), and hands it to the first callback.
    host->StartRoutine(CoroutineUtils::LerpSkinnedMeshMaterial(
        *mesh, red, 0.3f, [&](engine::Color start) { skinnedStart = start; }, {},
        [&](engine::Color end) { skinnedEnd = end; }));
    Frames(40, 0.02f);
    EXPECT_EQ(skinnedStart, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(skinnedEnd, red);
    EXPECT_EQ(mesh->m_color, glm::vec4(1, 0, 0, 1));
    // A duration of 0 ends at once: RotateOverTime then leaves no rotation at all.
    target->transform().SetRotation(engine::Euler(0, 45, 0));
    host->StartRoutine(CoroutineUtils::RotateOverTime(target->transform(), {0, 90, 0}, 0.0f, {}, count));
    // Checked without running a frame, as the routine has finished inside StartRoutine. A w of 1
    // is the identity, neither the old 45 degrees nor the 90 asked for.
    EXPECT_NEAR(target->transform().rotation().w, 1.0f, 1e-6f);
    // Ten of the routines above count into calls; the skinned mesh one does not.
    EXPECT_EQ(calls, 10);
}

TEST_F(ToolkitCoroutines, RotateTakesOneOverItsSpeedAndWaitsCountFrames) {
    engine::GameObject* target = engine::GameObject::Create("Turner");
    bool done = false;
    host->StartRoutine(CoroutineUtils::Rotate(target->transform(), {0, 90, 0}, 2.0f, {}, [&] { done = true; }));
    // The speed is a reciprocal: 1 / 2 = 0.5 s, or 32 frames of 1/64 s, which add up without
    // rounding error.
    Frames(31, 1.0f / 64.0f); // just short of half a second
    EXPECT_FALSE(done);
    Frames(1, 1.0f / 64.0f); // 0.5 s
    EXPECT_TRUE(done);
    const glm::quat target90 = engine::Euler(0, 90, 0);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared.
    EXPECT_NEAR(std::abs(glm::dot(target->transform().rotation(), target90)), 1.0f, 1e-5f);

    int ranAt = -1;
    int frame = 0;
    host->update = [&](testing_common::Scripted&) { ++frame; };
    host->StartRoutine(CoroutineUtils::WaitFrames(0, [&] { ranAt = frame; }));
    EXPECT_EQ(ranAt, 0); // on the first resume, inside StartRoutine
    host->StartRoutine(CoroutineUtils::WaitFrames(2, [&] { ranAt = frame; }));
    Frames(1);
    EXPECT_EQ(ranAt, 0);
    Frames(1);
    // The host's update counts the frame before the routine resumes, so the callback sees 2 and
    // not 1.
    EXPECT_EQ(ranAt, 2); // the third resume: two frames later
    bool delayed = false;
    bool real = false;
    bool endOfFrame = false;
    host->StartRoutine(CoroutineUtils::Delay(0.5f, [&] { delayed = true; }));
    host->StartRoutine(CoroutineUtils::DelayRealTime(0.5f, [&] { real = true; }));
    host->StartRoutine(CoroutineUtils::WaitForEndOfFrame([&] { endOfFrame = true; }));
    // The 40 frames make 0.8 s unscaled, enough for the real-time delay, but add nothing to game
    // time.
    engine::Time::SetTimeScale(0.0f);
    Frames(40, 0.02f);
    EXPECT_FALSE(delayed); // game time stood still
    EXPECT_TRUE(real);
    EXPECT_TRUE(endOfFrame);
    engine::Time::SetTimeScale(1.0f);
    Frames(40, 0.02f);
    EXPECT_TRUE(delayed);
}

TEST_F(ToolkitCoroutines, StoppingTheOwnerRunsNoCallbackAndALostTargetEndsTheRoutine) {
    bool called = false;
    host->StartRoutine(CoroutineUtils::Delay(0.1f, [&] { called = true; }));
    host->gameObject().SetActive(false);
    Frames(20, 0.02f);
    EXPECT_FALSE(called);
    host->gameObject().SetActive(true);
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    bool moved = false;
    host->StartRoutine(
        CoroutineUtils::MoveTo(doomed->transform(), {0, 0, 0}, {1, 0, 0}, 1.0f, {}, [&] { moved = true; }));
    // Destroyed while the 1 s move still works on its transform. The 80 frames below make 1.6 s,
    // enough to finish the move, so moved staying false is down to the lost target.
    world().Destroy(doomed);
    testing_common::LogCapture log;
    Frames(80, 0.02f); // the null reference is caught and logged by the runner; nothing crashes
    EXPECT_FALSE(moved);
    EXPECT_TRUE(log.HasContaining("Routine stopped by an exception"));
}

} // namespace
