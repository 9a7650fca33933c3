#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "framework/gameplay/Spline/Spline.h"
#include "framework/gameplay/Spline/SplineDrawer.h"
#include "framework/gameplay/Spline/SplinePlacer.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestWorld.h"

using Mode = ZBGameplay::Spline::BezierControlPointMode;
using ZBGameplay::Spline;

namespace {

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class ToolkitSpline : public testing_common::TestWorld {
protected:
    Spline* Make(std::vector<glm::vec3> points, std::vector<Mode> modes) {
        engine::GameObject* o = engine::GameObject::Create("Spline");
        o->SetActive(false);
        auto* s = o->AddComponent<Spline>();
        s->m_points = std::move(points);
        s->m_modes = std::move(modes);
        o->SetActive(true); // wakes: the length shares are measured now
        return s;
    }
    // Two straight curves along x: the first 3 units long, the second 1.
    Spline* TwoCurves() {
        return Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3 + 1.0f / 3, 0, 0}, {3 + 2.0f / 3, 0, 0}, {4, 0, 0}},
                    {Mode::Free, Mode::Free, Mode::Free});
    }
};

TEST_F(ToolkitSpline, EvaluatesPlainlyAndByLength) {
    Spline* fresh = Make({}, {});
    ExpectVec(fresh->GetPoint(0.0f), {1, 0, 0});
    ExpectVec(fresh->GetPoint(1.0f), {4, 0, 0});
    ExpectVec(fresh->GetPoint(0.5f), {2.5f, 0, 0});
    Spline* two = TwoCurves();
    struct Case {
        float t;
        bool distributed;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {0.5f, false, {3, 0, 0}}, // plain: the middle anchor
        {0.75f, true, {3, 0, 0}}, // by length: three quarters of the way is the middle anchor
        {0.375f, true, {1.5f, 0, 0}}, {0.875f, true, {3.5f, 0, 0}},
        {-3.0f, false, {0, 0, 0}}, // outside 0..1: clamped
        {7.0f, true, {4, 0, 0}},      {std::nanf(""), false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectVec(two->GetPointInternal(c.t, c.distributed), c.expected, 1e-3f);
    }
    EXPECT_NEAR(two->segmentDistribution()[0], 0.75f, 1e-3f);
    EXPECT_NEAR(two->GetLengthApproximately(0, 1), 4.0f, 1e-3f);
    EXPECT_NEAR(two->GetLengthApproximately(1, 0.5f), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(0), 0.2f);
    EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(10000), 0.001f);
    EXPECT_FLOAT_EQ(Spline::AccuracyToStepSize(20), 0.05f);
    float t = 0;
    const glm::vec3 closest = two->FindClosestPoint({1.02f, 5, 0}, t);
    ExpectVec(closest, two->GetPoint(t));
    EXPECT_NEAR(two->GetPoint(t).x, 1.02f, 0.05f);
    // Too few points for a curve: the origin, never a read past the list.
    Spline* empty = Make({}, {});
    empty->m_points = {{1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(empty->CurveCount(), 0);
    ExpectVec(empty->GetPoint(0.5f), {0, 0, 0});
    empty->m_points.clear();
    ExpectVec(empty->GetVelocity(0.5f), {0, 0, 0});
}

TEST_F(ToolkitSpline, EditingKeepsHandlesTrueToTheirModes) {
    Spline* s = TwoCurves();
    s->SetControlPointMode(3, Mode::Mirrored);
    // Moving the middle anchor carries its handles along and keeps them mirrored.
    s->SetControlPoint(3, {3, 2, 0});
    ExpectVec(s->GetControlPoint(2), {2, 2, 0});
    ExpectVec(s->GetControlPoint(4), {4, 2, 0});
    // A handle moved in Mirrored mode: the other becomes its exact mirror.
    s->SetControlPoint(2, {2, 3, 0});
    ExpectVec(s->GetControlPoint(4), {4, 1, 0});
    // Aligned: the opposite handle turns but keeps its own length.
    s->SetControlPointMode(3, Mode::Aligned);
    const float keep = glm::distance(s->GetControlPoint(3), s->GetControlPoint(4));
    s->SetControlPoint(2, {3, 4, 0}); // straight above the anchor
    ExpectVec(s->GetControlPoint(4), {3, 2 - keep, 0});
    // Free: nothing else moves.
    s->SetControlPointMode(3, Mode::Free);
    s->SetControlPoint(2, {0, 9, 0});
    ExpectVec(s->GetControlPoint(4), {3, 2 - keep, 0});
    // The ends of an open spline are never enforced.
    s->SetControlPointMode(0, Mode::Mirrored);
    ExpectVec(s->GetControlPoint(1), {1, 0, 0});
    // Out of range: logged and ignored.
    testing_common::LogCapture log;
    s->SetControlPoint(99, {1, 1, 1});
    ExpectVec(s->GetControlPoint(-1), {0, 0, 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(ToolkitSpline, LoopsAndSplits) {
    Spline* s = TwoCurves();
    s->SetLoop(true);
    ExpectVec(s->GetControlPoint(6), s->GetControlPoint(0));
    s->SetControlPoint(0, {0, 0, 5});
    ExpectVec(s->GetControlPoint(6), {0, 0, 5});
    ExpectVec(s->GetControlPoint(1), {1, 0, 5});
    ExpectVec(s->GetControlPoint(5), {3 + 2.0f / 3, 0, 5});
    // Mode changes of the first anchor reach the last in a loop.
    s->SetControlPointMode(0, Mode::Mirrored);
    EXPECT_EQ(s->GetControlPointMode(6), Mode::Mirrored);

    Spline* fresh = Make({}, {});
    fresh->AddPointAtIndex(0); // nothing
    fresh->AddPointAtIndex(2); // past the points: nothing
    EXPECT_EQ(fresh->ControlPointCount(), 4);
    fresh->AddPointAtIndex(1);
    ASSERT_EQ(fresh->ControlPointCount(), 7);
    ExpectVec(fresh->GetControlPoint(3), {2.5f, 0, 0});
    ExpectVec(fresh->GetControlPoint(2), {1.5f, 0, 0});
    ExpectVec(fresh->GetControlPoint(4), {3.5f, 0, 0});
    EXPECT_EQ(fresh->m_modes.size(), 3u);
}

TEST_F(ToolkitSpline, DrawerSamplesAndPlacerSpreadsCopies) {
    Spline* s = TwoCurves();
    auto* drawer = s->gameObject().AddComponent<ZBGameplay::SplineDrawer>();
    drawer->m_spline = s;
    engine::GameObject* prop = engine::GameObject::Create("Cone");
    auto* placer = engine::GameObject::Create("Placer")->AddComponent<ZBGameplay::SplinePlacer>();
    placer->m_spline = s;
    placer->m_density = 2.5f;
    placer->m_objectToSpawn = prop;
    Frames(1);
    ASSERT_NE(drawer->LineRender(), nullptr);
    EXPECT_EQ(drawer->LineRender()->gameObject().name(), "LineRender");
    ASSERT_EQ(drawer->LineRender()->m_points.size(), 101u);
    ExpectVec(drawer->LineRender()->m_points[50], s->GetPoint(0.5f), 1e-3f);
    ASSERT_EQ(placer->transform().childCount(), 3);
    const float ts[] = {0.0f, 0.4f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        ExpectVec(placer->transform().GetChild(i)->position(), s->GetPoint(ts[i]), 1e-3f);
    }
    testing_common::LogCapture log;
    engine::GameObject::Create("Lost")->AddComponent<ZBGameplay::SplinePlacer>();
    engine::GameObject::Create("LostDrawer")->AddComponent<ZBGameplay::SplineDrawer>();
    Frames(1);
    EXPECT_TRUE(log.HasContaining("Spline is null", engine::LogLevel::Error));
    EXPECT_TRUE(log.HasContaining("Object to spawn on spline is null", engine::LogLevel::Error));
}

} // namespace
