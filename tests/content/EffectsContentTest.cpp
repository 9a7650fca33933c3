// The shipped effect templates behave as the game will use them: the continuous ones (exhaust smoke,
// bonnet fire) keep going and die out once stopped; the one-shots (tyre burst, crash sparks, confetti)
// fire at once and are over soon (1.5 s; the confetti 6 s), so a copy can be dropped after that; the confetti
// draws over the screen UI and plays on while game time is frozen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace {

std::vector<engine::ParticleEmitter*> EmittersOf(engine::GameObject& root) {
    std::vector<engine::ParticleEmitter*> result;
    for (int i = 0; i < root.transform().childCount(); ++i) {
        if (auto* e = root.transform().GetChild(i)->gameObject().GetComponent<engine::ParticleEmitter>()) {
            result.push_back(e);
        }
    }
    return result;
}

int Live(const std::vector<engine::ParticleEmitter*>& emitters) {
    int n = 0;
    for (const auto* e : emitters) {
        n += e->particleCount();
    }
    return n;
}

bool AnyAlive(const std::vector<engine::ParticleEmitter*>& emitters) {
    for (const auto* e : emitters) {
        if (e->IsAlive()) {
            return true;
        }
    }
    return false;
}

class EffectsContent : public particle_test::ParticleWorld {
protected:
    void SetUp() override {
        ParticleWorld::SetUp();
        m_previousRoot = engine::Resources::ContentRoot();
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(PATROLDAY_TEST_CONTENT_DIR);
    }
    void TearDown() override {
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(m_previousRoot);
        ParticleWorld::TearDown();
    }
    std::vector<engine::ParticleEmitter*> Spawn(const std::string& name) {
        std::string error;
        engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/Effects/" + name, error);
        EXPECT_NE(original, nullptr) << error;
        if (original == nullptr) {
            return {};
        }
        engine::GameObject* copy = world().Instantiate(*original);
        auto emitters = EmittersOf(*copy);
        EXPECT_FALSE(emitters.empty()) << name;
        return emitters;
    }

    std::filesystem::path m_previousRoot;
};

} // namespace

TEST_F(EffectsContent, ContinuousEffectsKeepGoingAndDieOutWhenStopped) {
    testing_common::LogCapture log;
    for (const char* name : {"ExhaustSmoke", "BonnetFire"}) {
        SCOPED_TRACE(name);
        const auto emitters = Spawn(name);
        Frames(180);
        for (const auto* e : emitters) {
            EXPECT_TRUE(e->isPlaying()) << e->name();
            EXPECT_GT(e->particleCount(), 0) << e->name();
            EXPECT_LT(e->particleCount(), e->m_maxParticles) << e->name() << " runs into its cap";
            EXPECT_EQ(e->m_layer, engine::ParticleLayer::World);
        }
        for (auto* e : emitters) {
            e->Stop();
        }
        Frames(150); // 2.5 s: longer than any of their particles live
        EXPECT_EQ(Live(emitters), 0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "no content value needed clamping";
}

TEST_F(EffectsContent, OneShotsFireAtOnceAndAreOverSoon) {
    struct Case {
        const char* name;
        int showing; // frames at 60 per second: still showing then
        int gone;    // and over by then
    };
    for (const Case& c : {Case{"TyreBurst", 54, 90}, Case{"CrashSparks", 42, 90}, Case{"Confetti", 100, 180}}) {
        SCOPED_TRACE(c.name);
        const auto emitters = Spawn(c.name);
        Frames(6); // 0.1 s
        EXPECT_GT(Live(emitters), 20) << "bursts at once";
        Frames(c.showing - 6);
        EXPECT_TRUE(AnyAlive(emitters)) << "long enough to be seen";
        Frames(c.gone - c.showing);
        EXPECT_FALSE(AnyAlive(emitters));
    }
}

TEST_F(EffectsContent, ConfettiDrawsOverTheScreenAndPlaysThroughFrozenTime) {
    engine::Time::SetTimeScale(0.0f);
    const auto emitters = Spawn("Confetti");
    Frames(30);
    EXPECT_GT(Live(emitters), 100);
    for (const auto* e : emitters) {
        EXPECT_EQ(e->m_layer, engine::ParticleLayer::ScreenOverlay) << e->name();
        EXPECT_TRUE(e->m_useRealTime) << e->name();
    }
    const auto sparks = Spawn("CrashSparks");
    Frames(30);
    EXPECT_EQ(Live(sparks), 0) << "world effects wait for game time";
}
