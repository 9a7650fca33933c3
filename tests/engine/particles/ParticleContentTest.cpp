// How an emitter is written in content: one number or [min, max] for ranges, enumerations by name,
// nested shapes, bursts and keys; bad forms are load errors naming the field, bad numbers are clamped
// with a warning when the emitter wakes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ParticleTestSupport.h"
#include "engine/content/LoadContext.h"
#include "engine/content/Resources.h"
#include "tests/common/LogCapture.h"

namespace {

// Takes emitters through the real content path, from JSON text to a built object, so the tests see
// the same errors a content file would cause.
class EngineParticleContent : public particle_test::ParticleWorld {
protected:
    // Builds {"name": "Fx", "components": [<emitter with these fields>]}; null with `error` on failure.
    engine::ParticleEmitter* Load(const std::string& fields, std::string& error) {
        // The fields are spliced in as raw text, so they must form a complete JSON object;
        // malformed JSON throws here and does not reach error. The object is written inactive
        // because these tests look at the loaded fields, not at a running emitter.
        const auto j = nlohmann::json::parse(R"({"name": "Fx", "active": false, "components": [
            {"type": "engine::ParticleEmitter", "fields": )" +
                                             fields + "}]}");
        engine::LoadContext ctx("inline");
        auto tree = engine::Resources::BuildObject(j, ctx, error);
        // Loading has two stages that can fail, and both report through the same error string. The
        // second is tried only when the first gave a tree, and on failure the tree is destroyed on
        // return.
        if (!tree || !ctx.ResolveDeferred(error)) {
            return nullptr;
        }
        // The fixture takes ownership, which keeps the returned raw pointer valid for the rest of
        // the test. After the move tree is empty, so the component is looked up through m_trees.
        m_trees.push_back(std::move(tree));
        return m_trees.back()->GetComponent<engine::ParticleEmitter>();
    }
    std::vector<std::unique_ptr<engine::GameObject>> m_trees;
};

} // namespace

TEST_F(EngineParticleContent, TheAuthoredFormsLoad) {
    std::string error;
    engine::ParticleEmitter* e = Load(R"({
        "m_lifetime": [0.5, 1.5], "m_startSize": 0.25, "m_startSpeed": [2, 2],
        "m_shape": {"type": "Box", "angle": 30, "size": [2, 0.5, 1]},
        "m_bursts": [{"time": 0.1, "count": 7, "cycles": 2, "interval": 0.2}],
        "m_sizeOverLife": [{"t": 0, "v": 0.5}, {"t": 1, "v": 2}],
        "m_colorOverLife": [{"t": 0, "color": "#FFFFFF00"}, {"t": 0.2, "color": [1, 0.5, 0, 1]}],
        "m_startColors": ["#FF0000", "#00FF00FF"],
        "m_sprite": "Streak", "m_blend": "Additive", "m_layer": "ScreenOverlay", "m_simulationSpace": "World",
        "m_useRealTime": true, "m_seed": 12, "m_destroyWhenFinished": true})",
                                      error);
    // Stops here on a failed load, since the checks below dereference e; the loader's message is
    // printed with the failure.
    ASSERT_NE(e, nullptr) << error;
    EXPECT_FLOAT_EQ(e->m_lifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(e->m_lifetime.max, 1.5f);
    EXPECT_FLOAT_EQ(e->m_startSize.min, 0.25f);
    EXPECT_FLOAT_EQ(e->m_startSize.max, 0.25f) << "one number is both bounds";
    EXPECT_EQ(e->m_shape.type, engine::EmitterShapeType::Box);
    EXPECT_EQ(e->m_shape.size, glm::vec3(2.0f, 0.5f, 1.0f));
    ASSERT_EQ(e->m_bursts.size(), 1u);
    EXPECT_EQ(e->m_bursts[0].count, 7);
    EXPECT_EQ(e->m_bursts[0].cycles, 2);
    ASSERT_EQ(e->m_colorOverLife.size(), 2u);
    // The second key is written as four numbers and the first as a hex string, so both colour
    // forms are used in one list.
    EXPECT_EQ(e->m_colorOverLife[1].color, engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(e->m_startColors.size(), 2u);
    EXPECT_EQ(e->m_sprite, engine::ParticleSprite::Streak);
    EXPECT_EQ(e->m_blend, engine::ParticleBlend::Additive);
    EXPECT_EQ(e->m_layer, engine::ParticleLayer::ScreenOverlay);
    EXPECT_EQ(e->m_simulationSpace, engine::SimulationSpace::World);
    EXPECT_TRUE(e->m_useRealTime);
    EXPECT_TRUE(e->m_destroyWhenFinished);
}

TEST_F(EngineParticleContent, BadFormsAreErrorsThatNameTheField) {
    struct Case {
        const char* fields;
        // A piece of text the error must contain, not the whole message, so the wording around it
        // may change.
        const char* mentions;
    };
    // Covers a wrong value type, a wrong array length, unknown enumeration names and unknown keys,
    // both at the top level and inside nested shapes, bursts and keys. For nested values the inner
    // key is what the error must name.
    const Case cases[] = {
        {R"({"m_lifetime": "long"})", "m_lifetime"}, {R"({"m_lifetime": [1, 2, 3]})", "number or [min, max]"},
        {R"({"m_sprite": "Blob"})", "m_sprite"},     {R"({"m_shape": {"type": "Torus"}})", "type"},
        {R"({"m_bursts": [{"when": 0}]})", "when"},  {R"({"m_sizeOverLife": [{"t": 0, "v": "big"}]})", "v"},
        {R"({"m_wobble": 1})", "m_wobble"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search
        // below.
        std::string error;
        EXPECT_EQ(Load(c.fields, error), nullptr);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(EngineParticleContent, OutOfRangeNumbersAreClampedWithAWarningWhenTheEmitterWakes) {
    // Must exist before the emitter is made, because the warnings are logged while it wakes inside
    // MakeEmitter.
    testing_common::LogCapture log;
    auto* e = particle_test::MakeEmitter("Broken", [](engine::ParticleEmitter& x) {
        x.m_duration = 0.0f;
        x.m_maxParticles = -5;
        x.m_lifetime = {-1.0f, 2.0f};
        x.m_drag = -3.0f;
        x.m_bursts = {{0.0f, -4, 0, -1.0f}};
    });
    EXPECT_GT(e->m_duration, 0.0f);
    EXPECT_EQ(e->m_maxParticles, 0);
    // Each bound is corrected by itself: the minimum of -1 is raised above zero while the maximum
    // stays 2. The exact floor is left open here.
    EXPECT_GT(e->m_lifetime.min, 0.0f);
    EXPECT_FLOAT_EQ(e->m_lifetime.max, 2.0f);
    EXPECT_EQ(e->m_drag, 0.0f);
    EXPECT_EQ(e->m_bursts[0].count, 0);
    // Count and cycles have different floors: -4 particles become 0, but 0 cycles become 1.
    EXPECT_EQ(e->m_bursts[0].cycles, 1);
    EXPECT_TRUE(log.HasContaining("Particle emitter on 'Broken': m_duration", engine::LogLevel::Warning));
    EXPECT_TRUE(log.HasContaining("m_lifetime", engine::LogLevel::Warning));
    Frames(10);
    EXPECT_EQ(e->particleCount(), 0) << "a cap of 0 emits nothing";
}
