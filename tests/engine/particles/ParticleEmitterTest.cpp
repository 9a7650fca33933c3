// Emission by rate and bursts over fixed steps, lifetimes, values over life, simulation spaces, time
// scale, and repeatability of the random streams.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ParticleTestSupport.h"
#include "engine/core/World.h"

using engine::ParticleBurst;
using engine::ParticleEmitter;
using particle_test::MakeEmitter;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class EngineParticles : public particle_test::ParticleWorld {};

// One row of the emission table: the emitter's settings, then how it is stepped, then what must
// hold after the last step.
struct EmissionCase {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    bool looping;
    float duration;
    int maxParticles;
    int steps;
    float dt;
    // Counts living particles. It equals the number emitted only while none reaches the end of its
    // life, so lifetimes must outlast the longest rows, 24 x 0.125 = 3 s.
    int expected;
    bool stillPlaying;
};

} // namespace

TEST_F(EngineParticles, RateAndBurstsEmitTheAuthoredCountsOverFixedSteps) {
    // Steps of 0.125 s are exact in binary, so those rows hit cycle ends without rounding.
    // Looping, 20 steps are 2.5 s and contain cycle starts at 0, 1 and 2, so 3 x 5 = 15. The
    // repeated burst fires at 0.1, 0.35 and 0.6, so 3 x 4 = 12. The long frame covers 1 s of 0.25
    // s loops: starts at 0, 0.25, 0.5 and 0.75 give 8, and the start at exactly 1 s belongs to the
    // next step.
    const EmissionCase cases[] = {
        {"rate, exact steps", 10.0f, {}, true, 5.0f, 1000, 8, 0.125f, 10, true},
        {"rate, 60 fps", 10.0f, {}, true, 5.0f, 1000, 60, 1.0f / 60.0f, 10, true},
        {"rate at 30 fps matches 60 fps", 10.0f, {}, true, 5.0f, 1000, 30, 1.0f / 30.0f, 10, true},
        {"one-shot rate stops at its duration", 10.0f, {}, false, 0.5f, 1000, 16, 0.125f, 5, false},
        {"one burst, once", 0.0f, {{0.0f, 12, 1, 0.1f}}, false, 1.0f, 1000, 24, 0.125f, 12, false},
        {"burst repeats every loop", 0.0f, {{0.0f, 5, 1, 0.1f}}, true, 1.0f, 1000, 20, 0.125f, 15, true},
        {"repeated burst within a cycle", 0.0f, {{0.1f, 4, 3, 0.25f}}, false, 1.0f, 1000, 8, 0.125f, 12, false},
        {"burst beyond the cycle never fires", 0.0f, {{1.5f, 9, 1, 0.1f}}, true, 1.0f, 1000, 24, 0.125f, 0, true},
        {"rate and burst together", 4.0f, {{0.5f, 3, 1, 0.1f}}, true, 2.0f, 1000, 8, 0.125f, 7, true},
        {"the cap holds", 0.0f, {{0.0f, 20, 1, 0.1f}}, true, 1.0f, 7, 4, 0.125f, 7, true},
        {"a long frame replays the loops it spans", 0.0f, {{0.0f, 2, 1, 0.1f}}, true, 0.25f, 1000, 1, 1.0f, 8, true},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEmitter* emitter = MakeEmitter(c.name, [&](ParticleEmitter& e) {
            e.m_rateOverTime = c.rate;
            e.m_bursts = c.bursts;
            e.m_looping = c.looping;
            e.m_duration = c.duration;
            e.m_maxParticles = c.maxParticles;
        });
        ASSERT_TRUE(emitter->isPlaying()) << "plays on awake";
        // A burst at time 0 is not fired by waking; it waits for the first step.
        EXPECT_EQ(emitter->particleCount(), 0) << "nothing before the first step";
        for (int i = 0; i < c.steps; ++i) {
            // Steps the emitter directly and not through the world, so it gets just the dt of its
            // row, even the one of a full second.
            emitter->Simulate(c.dt);
        }
        EXPECT_EQ(emitter->particleCount(), c.expected);
        EXPECT_EQ(emitter->isPlaying(), c.stillPlaying);
        // All rows share one world, so a finished emitter is switched off before the next is made.
        emitter->gameObject().SetActive(false);
    }
}

TEST_F(EngineParticles, ParticlesDieAtTheEndOfTheirLifetimeAndAOneShotCanDestroyItsObject) {
    ParticleEmitter* emitter = MakeEmitter("Puff", [](ParticleEmitter& e) {
        e.m_looping = false;
        e.m_duration = 0.1f;
        e.m_lifetime = {0.5f, 0.5f};
        e.m_bursts = {{0.0f, 10, 1, 0.1f}};
        e.m_destroyWhenFinished = true;
    });
    engine::GameObject* object = &emitter->gameObject();
    // The handle reads as null once the object is destroyed, whereas emitter and object would
    // dangle. After the last step of this part only the handle may be used.
    const engine::Ref<engine::GameObject> handle(object);
    Frames(3, 0.125f);
    ASSERT_EQ(emitter->particleCount(), 10);
    for (const auto& p : emitter->particles()) {
        // The burst is due at time 0, so its particles age through the whole first step: 3 x 0.125
        // = 0.375.
        EXPECT_FLOAT_EQ(p.age, 0.375f) << "born at the start of the first step";
    }
    // Playing and being alive are separate: emission ended within the first step, but the object
    // must stay while particles remain.
    EXPECT_FALSE(emitter->isPlaying()) << "the one-shot stopped after its 0.1 s";
    EXPECT_TRUE(emitter->IsAlive());
    // The fourth step brings the age to exactly 0.5, the lifetime, and that already counts as
    // dead.
    Frames(1, 0.125f);
    EXPECT_EQ(handle.Get(), nullptr) << "its last particle died at 0.5 s, and the object went with it";

    ParticleEmitter* spread = MakeEmitter("Spread", [](ParticleEmitter& e) {
        e.m_looping = false;
        e.m_duration = 0.1f;
        e.m_lifetime = {0.25f, 0.75f};
        e.m_bursts = {{0.0f, 200, 1, 0.1f}};
    });
    // Half a second is the middle of the 0.25 to 0.75 range, so about 100 of the 200 should be
    // left. The bounds of 20 and 180 are wide enough not to depend on the particular random
    // stream.
    Frames(4, 0.125f); // 0.5 s
    EXPECT_GT(spread->particleCount(), 20) << "the long-lived ones remain";
    EXPECT_LT(spread->particleCount(), 180) << "the short-lived ones are gone";
    // Six steps reach 0.75 s, the longest lifetime possible, so none can remain.
    Frames(2, 0.125f); // 0.75 s
    EXPECT_EQ(spread->particleCount(), 0);
    EXPECT_FALSE(spread->IsAlive());
    EXPECT_FALSE(spread->gameObject().isDestroyed()) << "kept: it was not asked to destroy itself";
}

TEST_F(EngineParticles, SizeAndColourFollowTheirKeysOverLife) {
    ParticleEmitter* emitter = MakeEmitter("Fade", [](ParticleEmitter& e) {
        // With automatic play off, Emit(1) gives a single particle of age 0, and its 1 s lifetime
        // makes age and fraction of life the same number.
        e.m_playOnAwake = false;
        e.m_lifetime = {1.0f, 1.0f};
        e.m_startSize = {0.5f, 0.5f};
        e.m_aspect = 0.5f;
        e.m_startColors = {engine::Color(0.2f, 0.4f, 1.0f, 1.0f)};
        // The keys are factors on the start values, interpolated linearly. At 0.25 the size factor
        // is 1.5, so 0.5 becomes 0.75, and the height is half of that through m_aspect.
        e.m_sizeOverLife = {{0.0f, 1.0f}, {1.0f, 3.0f}};
        e.m_colorOverLife = {{0.0f, engine::Color::White()},
                             {0.5f, engine::Color(1.0f, 0.5f, 0.0f, 0.8f)},
                             {1.0f, engine::Color(1.0f, 0.5f, 0.0f, 0.0f)}};
    });
    emitter->Emit(1);
    struct Expect {
        int steps; // of 0.125 s, total
        float size;
        glm::vec4 color;
    };
    // At 0.25 the colour is halfway between the first two keys, (1, 0.75, 0.5, 0.9); multiplied by
    // the start colour (0.2, 0.4, 1, 1) it gives (0.2, 0.3, 0.5, 0.9). At 0.75 only alpha is still
    // changing, halfway from 0.8 to 0.
    const Expect expected[] = {{0, 0.5f, {0.2f, 0.4f, 1.0f, 1.0f}},
                               {2, 0.75f, {0.2f, 0.3f, 0.5f, 0.9f}},
                               {4, 1.0f, {0.2f, 0.2f, 0.0f, 0.8f}},
                               {6, 1.25f, {0.2f, 0.2f, 0.0f, 0.4f}}};
    int done = 0;
    for (const Expect& e : expected) {
        // The table holds totals, so only the difference is stepped: 0, then 2 each time. The
        // first row checks the particle before any time has passed.
        Frames(e.steps - done, 0.125f);
        done = e.steps;
        SCOPED_TRACE(e.steps);
        const auto& quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].size.x, e.size, 1e-5f);
        EXPECT_NEAR(quads[0].size.y, e.size * 0.5f, 1e-5f);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(quads[0].color[c], e.color[c], 1e-5f) << "channel " << c;
        }
    }
    Frames(2, 0.125f);
    EXPECT_TRUE(Quads().empty()) << "dead at the end of its life";
}

TEST_F(EngineParticles, WorldSpaceStaysBehindAMovingEmitterAndLocalSpaceTravelsWithIt) {
    // A zero radius puts the birth point exactly on the emitter. Speed and gravity are not set
    // here, so the test relies on the emitter's starting values giving the particle no motion of
    // its own.
    auto still = [](engine::SimulationSpace space) {
        return [space](ParticleEmitter& e) {
            e.m_playOnAwake = false;
            e.m_simulationSpace = space;
            e.m_shape.radius = 0.0f;
        };
    };
    ParticleEmitter* stays = MakeEmitter("World", still(engine::SimulationSpace::World), {1.0f, 0.0f, 0.0f});
    ParticleEmitter* local = MakeEmitter("Local", still(engine::SimulationSpace::Local), {1.0f, 0.0f, 0.0f});
    // Both particles are born before the move, at (1, 0, 0). The emitters then travel 5 x 2 = 10
    // units along z.
    stays->Emit(1);
    local->Emit(1);
    for (int i = 0; i < 5; ++i) {
        for (ParticleEmitter* e : {stays, local}) {
            e->transform().SetPosition(e->transform().position() + glm::vec3(0.0f, 0.0f, 2.0f));
        }
        Frames(1);
    }
    // Turned and scaled after the last step, so the effect shows that local particles get the
    // object's transform when quads are built. The particle sits at the local origin, so its place
    // stays (1, 0, 10) and only its size doubles.
    local->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    local->transform().SetLocalScale(glm::vec3(2.0f));
    const auto& quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    // Quads come out in the order the emitters were made, so index 0 is the world one and 1 the
    // local one.
    EXPECT_NEAR(glm::distance(quads[0].position, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f) << "left where it was born";
    EXPECT_NEAR(glm::distance(quads[1].position, glm::vec3(1.0f, 0.0f, 10.0f)), 0.0f, 1e-5f) << "carried along";
    EXPECT_NEAR(quads[1].size.x, 2.0f * quads[0].size.x, 1e-5f) << "local particles scale with the object";

    // Moving particles: a local emitter's velocity turns with the object; a world one keeps its heading.
    auto jet = [](engine::SimulationSpace space) {
        return [space](ParticleEmitter& e) {
            e.m_playOnAwake = false;
            e.m_simulationSpace = space;
            // With no spread the particle leaves straight along the emitter's up axis, which makes
            // its end point predictable.
            e.m_shape.angle = 0.0f;
            e.m_startSpeed = {1.0f, 1.0f};
        };
    };
    ParticleEmitter* worldJet = MakeEmitter("WorldJet", jet(engine::SimulationSpace::World));
    ParticleEmitter* localJet = MakeEmitter("LocalJet", jet(engine::SimulationSpace::Local));
    worldJet->Emit(1);
    localJet->Emit(1);
    // One second at one unit per second, flown before the emitters turn.
    Frames(4, 0.25f);
    // Minus 90 degrees about z takes +y to +x.
    const glm::quat quarter = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    worldJet->transform().SetRotation(quarter);
    localJet->transform().SetRotation(quarter);
    const auto& moved = Quads();
    // The two particles from the first half are still alive and come first, so the jets are at 2
    // and 3.
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_NEAR(glm::distance(moved[2].position, glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f) << "one unit up";
    EXPECT_NEAR(glm::distance(moved[3].position, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f)
        << "up in the emitter's axes, which now point along +x";
}

TEST_F(EngineParticles, TimeScaleZeroFreezesGameTimeEmittersButNotRealTimeOnes) {
    auto stream = [](bool realTime) {
        return [realTime](ParticleEmitter& e) {
            e.m_rateOverTime = 20.0f;
            e.m_useRealTime = realTime;
            e.m_startSpeed = {1.0f, 1.0f};
        };
    };
    ParticleEmitter* game = MakeEmitter("Game", stream(false));
    ParticleEmitter* real = MakeEmitter("Real", stream(true));
    // 15 frames are 0.25 s, and 20 per second gives 5 particles each.
    Frames(15, 1.0f / 60.0f);
    const int gameCount = game->particleCount();
    // A copy and not a reference, so later steps cannot change what the frozen particles are
    // compared with.
    const std::vector<ParticleEmitter::Particle> before = game->particles();
    ASSERT_EQ(gameCount, 5);
    ASSERT_EQ(real->particleCount(), 5);

    engine::Time::SetTimeScale(0.0f);
    Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(game->particleCount(), gameCount) << "no emission in frozen time";
    ASSERT_EQ(game->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Compared exactly: a step of zero length must leave the values untouched, not merely
        // close.
        EXPECT_EQ(game->particles()[i].position, before[i].position) << "nothing moves";
        EXPECT_EQ(game->particles()[i].age, before[i].age) << "nothing ages";
    }
    // One more real second adds 20 to the 5.
    EXPECT_EQ(real->particleCount(), 25) << "real time goes on";

    engine::Time::SetTimeScale(0.5f);
    Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(game->particleCount(), gameCount + 10) << "half speed: half a second of emission in one second";
}

namespace {

// Holds plain copies, so the results outlive the world they were taken from.
struct SceneRun {
    std::vector<engine::ParticleQuad> quads;
    std::vector<float> sizesA; // the start sizes each emitter drew, in its particles' order
    std::vector<float> sizesB;
};

// Two emitters from one template in a fresh world, one of them moving, stepped for a second and a half.
SceneRun RunScene() {
    engine::World world;
    world.CreateScene("Test");
    // There is no fixture here, so the particle system has to be installed by hand before the
    // emitters are made.
    engine::Particles::Install(world);
    auto configure = [](ParticleEmitter& e) {
        e.m_rateOverTime = 30.0f;
        e.m_bursts = {{0.2f, 15, 2, 0.3f}};
        e.m_shape.type = engine::EmitterShapeType::Sphere;
        e.m_shape.radius = 0.5f;
        // Some particles die within the 1.5 s while others are still being born, so removal and
        // its effect on the order are part of what is compared.
        e.m_lifetime = {0.4f, 1.6f};
        e.m_startSpeed = {0.5f, 3.0f};
        e.m_startSize = {0.1f, 0.6f};
        e.m_rotationSpeed = {-90.0f, 90.0f};
        e.m_startColors = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
        e.m_gravity = 4.0f;
        e.m_drag = 0.5f;
        e.m_simulationSpace = engine::SimulationSpace::World;
    };
    ParticleEmitter* a = MakeEmitter("A", configure);
    ParticleEmitter* b = MakeEmitter("B", configure);
    for (int frame = 0; frame < 90; ++frame) {
        // The path depends only on the frame number, not on a clock. In world space it is also
        // recorded in where A's particles were born.
        a->transform().SetPosition({std::sin(static_cast<float>(frame) * 0.1f) * 3.0f, 0.0f, frame * 0.05f});
        world.Step(1.0f / 60.0f);
    }
    SceneRun run;
    engine::DrawList list;
    engine::SceneRenderer::Build(world, list);
    run.quads = list.particles;
    for (const auto& p : a->particles()) {
        run.sizesA.push_back(p.size);
    }
    for (const auto& p : b->particles()) {
        run.sizesB.push_back(p.size);
    }
    return run;
}

// Exact equality is meant: the same steps with the same random streams must give the same bits.
// Sprite, blend and layer are left out, since both runs take them from one template.
bool SameQuads(const engine::ParticleQuad& x, const engine::ParticleQuad& y) {
    return x.position == y.position && x.rotation == y.rotation && x.size == y.size && x.stretch == y.stretch &&
           x.color == y.color;
}

} // namespace

TEST(EngineParticlesDeterminism, TheSameSceneGivesTheSameParticlesInEveryRunAndCopiesDiffer) {
    engine::SceneRenderer::RegisterTypes();
    engine::Particles::RegisterTypes();
    const SceneRun first = RunScene();
    // Runs in the same process as the first, so random state left over from one world to the next
    // would show up as a difference.
    const SceneRun second = RunScene();
    // Keeps the comparison from passing on an empty or nearly empty scene.
    ASSERT_GT(first.quads.size(), 50u);
    ASSERT_EQ(first.quads.size(), second.quads.size());
    for (size_t i = 0; i < first.quads.size(); ++i) {
        ASSERT_TRUE(SameQuads(first.quads[i], second.quads[i])) << "quad " << i;
    }
    // A and B come from one template; their streams must not be copies of each other.
    ASSERT_FALSE(first.sizesA.empty());
    ASSERT_FALSE(first.sizesB.empty());
    // Sizes are compared because A moves and B does not: their positions would differ even with
    // identical streams, while a start size depends only on the random draw.
    EXPECT_NE(first.sizesA, first.sizesB);
}
