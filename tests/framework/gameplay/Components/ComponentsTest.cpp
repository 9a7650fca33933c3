/*
 * Runs small gameplay components inside a test world whose fixture registers the component types.
 * The cases create game objects, add a component, set its public fields and step the world with
 * Frames, since wake, start, delays and trigger events happen as objects come alive and frames
 * pass. Values read on wake or start must be in place before the activation or frame that triggers
 * it. Helpers such as FitRect and StepLength are plain calls checked against known input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ViewProjection.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "framework/gameplay/Components/CameraAutoFit.h"
#include "framework/gameplay/Components/CameraUtils.h"
#include "framework/gameplay/Components/EventPropagator.h"
#include "framework/gameplay/Components/ExecuteOnTrigger2D.h"
#include "framework/gameplay/Components/GetComponentInSelfOrFirstParent.h"
#include "framework/gameplay/Components/KillMePlease.h"
#include "framework/gameplay/Components/Pool.h"
#include "framework/gameplay/Components/SimplePaletteManager.h"
#include "framework/gameplay/Components/TextWriter.h"
#include "framework/gameplay/Deprecated/Chunk.h"
#include "framework/gameplay/GameplayRegistration.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestComponents.h"
#include "tests/common/TestWorld.h"

namespace {

class Spark : public engine::Component {};

class ToolkitComponents : public testing_common::TestWorld {
protected:
    // The base SetUp builds the world first. The registrations are what let the registry lookup of
    // EventPropagator further down find its type and its PropagateEvent method.
    void SetUp() override {
        TestWorld::SetUp();
        engine::UI::RegisterTypes();
        ZBGameplay::RegisterGameplayTypes();
        engine::RegisterComponent<Spark>("Test::Spark");
    }
};

TEST_F(ToolkitComponents, APoolHandsOutReusesAndGrowsOnlyWhenAsked) {
    engine::GameObject* holder = engine::GameObject::Create("Pool");
    Spark* prefab = engine::GameObject::Create("Spark")->AddComponent<Spark>();
    // This pool may not grow and fills itself with two copies under the holder at construction.
    // The prefab has no parent, so the child count of 2 is made of copies alone; they wait
    // inactive under the prefab's plain name.
    ZBGameplay::Pool fixed(false, prefab, 2, &holder->transform());
    EXPECT_EQ(holder->transform().childCount(), 2);
    EXPECT_FALSE(holder->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(holder->transform().GetChild(0)->gameObject().name(), "Spark");
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    Spark* a = fixed.GetElement<Spark>(&elsewhere->transform(), false);
    Spark* b = fixed.GetElement<Spark>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, prefab);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), &elsewhere->transform());
    EXPECT_EQ(fixed.GetElement<Spark>(), nullptr); // empty, and not allowed to grow
    fixed.ReturnElement(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), &holder->transform());
    // The returned element is the one idle copy, so it must be the one handed out, which leaves
    // the queue empty before b goes back.
    EXPECT_EQ(fixed.GetElement<Spark>(), a);
    // Asked for another type, the element counts as none and is not queued again.
    fixed.ReturnElement(b);
    EXPECT_EQ(fixed.GetElement<ZBGameplay::KillMePlease>(), nullptr);
    EXPECT_EQ(fixed.idleCount(), 0u);

    ZBGameplay::Pool growing(true, prefab, 0, &holder->transform());
    Spark* first = growing.GetElement<Spark>();
    Spark* second = growing.GetElement<Spark>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    growing.ReturnElement(first);
    EXPECT_EQ(growing.GetElement<Spark>(), first);
    // Clear destroys the idle ones only.
    growing.ReturnElement(first);
    growing.Clear();
    // The frame lets the destruction take effect; second is still handed out at that point, so
    // Clear leaves it active.
    Frames(1);
    EXPECT_EQ(growing.idleCount(), 0u);
    EXPECT_TRUE(second->gameObject().activeSelf());
    ZBGameplay::Pool none(false, prefab, -3, nullptr);
    EXPECT_EQ(none.GetElement<Spark>(), nullptr);
}

TEST_F(ToolkitComponents, TheTextWriterWritesOneLetterTagsInOneStep) {
    engine::GameObject* o = engine::GameObject::Create("Countdown");
    auto* text = o->AddComponent<engine::Text>();
    text->m_text = "authored";
    auto* writer = o->AddComponent<ZBGameplay::TextWriter>();
    EXPECT_EQ(text->text(), ""); // cleared on wake
    // Pause and frame length are the same power of two, 1/64 s, so the sums are exact and a frame
    // advances the text by one step.
    writer->m_letterPause = 1.0f / 64.0f;
    bool done = false;
    writer->SetText("Go <b>now</b>!", [&] { done = true; });
    // The first step is written inside SetText, so the G is there before a frame has passed.
    std::vector<std::string> shown = {text->text()};
    for (int i = 0; i < 8; ++i) {
        Frames(1, 1.0f / 64.0f);
        if (shown.back() != text->text()) {
            shown.push_back(text->text());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"G", "Go", "Go ", "Go <b>now</b>", "Go <b>now</b>!"}));
    EXPECT_TRUE(done);
    // With rich text off the tags are letters like any other.
    text->m_richText = false;
    writer->SetText("<b>x</b>");
    Frames(1, 1.0f / 64.0f);
    EXPECT_EQ(text->text(), "<b");
    writer->FinishMessage();
    EXPECT_EQ(text->text(), "<b>x</b>");
    writer->ClearMessage();
    EXPECT_EQ(text->text(), "");
    // Table of one step's length: a tag only when closed by "</same letter" and one more character.
    struct Case {
        const char* message;
        size_t at;
        size_t length;
    };
    // The first entry is taken whole, 8 bytes. Others fall back to one character: the last bracket
    // is missing, the closing letter differs, there is no closing tag, the text is plain, or the
    // tag name has two letters. The length counts bytes, so a three-byte UTF-8 character gives 3
    // and is not cut apart.
    const Case cases[] = {{"<b>a</b>", 0, 8}, {"<b>a</b", 0, 1},       {"<i>a</b>", 0, 1}, {"<b>", 0, 1},
                          {"ab", 0, 1},       {"\xE6\x9D\x8E!", 0, 3}, {"<bb>a</b>", 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZBGameplay::TextWriter::StepLength(c.message, c.at, true), c.length) << c.message;
    }
}

TEST_F(ToolkitComponents, SmallPiecesDoWhatTheySay) {
    // Kill after a delay, from wake or from start.
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    // Inactive while the component is added, so that it wakes at the second SetActive, after
    // m_killTime has been set.
    effect->SetActive(false);
    auto* kill = effect->AddComponent<ZBGameplay::KillMePlease>();
    kill->m_killTime = 0.5f;
    effect->SetActive(true);
    const engine::Ref<engine::GameObject> ref(effect);
    // Twenty frames of 0.02 s make 0.4 s, short of the 0.5 s limit; the ten after them make 0.6 s.
    Frames(20, 0.02f);
    EXPECT_TRUE(ref);
    Frames(10, 0.02f);
    EXPECT_FALSE(ref);

    // Palettes cycle by level.
    auto* palettes = engine::GameObject::Create("Palettes")->AddComponent<ZBGameplay::SimplePaletteManager>();
    ZBGameplay::SimplePaletteScriptable p0, p1, p2;
    palettes->m_palettes = {&p0, &p1, &p2};
    // The index wraps round the three palettes: 7 gives 1 and 3 gives 0. Level -1 gives 2, where a
    // bare C++ remainder would yield -1.
    EXPECT_EQ(palettes->GetPaletteForLevel(7), &p1);
    EXPECT_EQ(palettes->GetPaletteForLevel(3), &p0);
    EXPECT_EQ(palettes->GetPaletteForLevel(-1), &p2);

    // Screen shapes.
    EXPECT_FALSE(ZBGameplay::CameraUtils::PlayingOnLargeDevice(1080, 1920));
    EXPECT_TRUE(ZBGameplay::CameraUtils::PlayingOnLargeDevice(1080, 2340));
    // FitRect returns x, y, width and height as fractions of the screen. For 1920 x 1080 the
    // picture is 0.56097174 x 1080 = 606 pixels wide, about 0.316 of the width, and the rest is
    // split into two equal bars.
    const glm::vec4 wide = ZBGameplay::CameraAutoFit::FitRect(1920, 1080);
    EXPECT_GT(wide.x, 0.0f); // bars at the sides
    EXPECT_EQ(wide.y, 0.0f);
    EXPECT_NEAR(wide.x * 2 + wide.z, 1.0f, 1e-5f);
    const glm::vec4 tall = ZBGameplay::CameraAutoFit::FitRect(1080, 2340);
    EXPECT_EQ(tall.x, 0.0f); // bars above and below
    EXPECT_GT(tall.y, 0.0f);
    EXPECT_NEAR(tall.w, (1080.0f / 2340.0f) / 0.56097174f, 1e-5f);

    // Component lookup on self, then up the parents.
    engine::GameObject* root = engine::GameObject::Create("Root");
    auto* rootSpark = root->AddComponent<Spark>();
    engine::GameObject* child = engine::GameObject::Create("Child", &root->transform());
    EXPECT_EQ(GetComponentInSelfOrFirstParent<Spark>(child), rootSpark);
    auto* own = child->AddComponent<Spark>();
    EXPECT_EQ(GetComponentInSelfOrFirstParent<Spark>(child), own);
    EXPECT_EQ(GetComponentInSelfOrFirstParent<Spark>(nullptr), nullptr);

    // The deprecated chunk turns its end point with the object.
    auto* chunk = engine::GameObject::Create("Chunk")->AddComponent<ZBGameplayDeprecated::Chunk>();
    chunk->SetEndPoint({0, 0, 10});
    // A quarter turn about Y carries +Z to +X, so the end point (0, 0, 10) is expected at x = 10
    // and the forward direction at x = 1.
    chunk->transform().SetRotation(engine::Euler(0, 90, 0));
    EXPECT_NEAR(chunk->EndPoint().x, 10.0f, 1e-4f);
    EXPECT_NEAR(chunk->EndPointForward().x, 1.0f, 1e-4f);

    // A text event relays its name to code listeners and authored calls.
    auto* relay = engine::GameObject::Create("Relay")->AddComponent<EventPropagator>();
    std::string heard;
    relay->m_event.listeners.Subscribe([&](const std::string& name) { heard = name; });
    const engine::ComponentType* type = engine::TypeRegistry::Find(std::type_index(typeid(EventPropagator)));
    ASSERT_NE(type, nullptr);
    type->FindMethod("PropagateEvent")->invoke(*relay, "Lap");
    EXPECT_EQ(heard, "Lap");
}

TEST_F(ToolkitComponents, TriggerAreasRaiseTheirEventWithTheOtherShape) {
    engine::Physics::Install(world());
    engine::GameObject* finish = engine::GameObject::Create("FinishLine");
    finish->AddComponent<engine::BoxCollider2D>()->m_isTrigger = true;
    auto* relay = finish->AddComponent<ZBGameplay::ExecuteOnTrigger2D>();
    std::vector<std::string> crossed;
    relay->m_events.listeners.Subscribe(
        [&](engine::Collider2D& other) { crossed.push_back(other.gameObject().name()); });
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform().SetPosition({5, 0, 0});
    car->AddComponent<engine::CircleCollider2D>();
    Frames(3);
    EXPECT_TRUE(crossed.empty());
    car->transform().SetPosition({0.5f, 0, 0});
    Frames(3);
    // Three frames pass inside the area and the list still holds one name: the event is raised on
    // entry, not once per overlapping frame.
    EXPECT_EQ(crossed, std::vector<std::string>{"Car"});
}

TEST_F(ToolkitComponents, CameraAutoFitLetterboxesTheCameraItSitsOnWhenItStarts) {
    struct Case {
        int width, height;
        glm::ivec4 pixels; // the camera's rect as the renderer draws it
    };
    // 0.56097174 of the height is the picture's width (or the width over it its height).
    const Case cases[] = {
        {1080, 1920, {1, 0, 1078, 1920}},   // 0.5625, a hair wider than the target: one-pixel side bars
        {1280, 1024, {353, 0, 574, 1024}},  // wider: bars at the sides
        {1080, 2340, {0, 207, 1080, 1926}}, // taller: bars above and below
    };
    // Rounding the picture's edges to the nearest pixel gives the expected sizes. On 1280 x 1024
    // it is 574.4 wide, so the edges fall at 352.8 and 927.2, which become 353 and 927, a width of
    // 574.
    for (const Case& c : cases) {
        // The fit happens when the component starts, in the frame below, so the screen size has to
        // be set first.
        engine::Input::SetScreenSize(c.width, c.height);
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        object->AddComponent<ZBGameplay::CameraAutoFit>();
        Frames(1);
        engine::DrawList list;
        engine::SceneRenderer::Build(world(), list);
        EXPECT_EQ(list.camera.viewportRect, camera->m_viewportRect);
        const glm::ivec4 pixels = engine::ViewProjection::ViewportPixels(list.camera, c.width, c.height);
        EXPECT_EQ(pixels, c.pixels) << c.width << " x " << c.height;
        EXPECT_EQ(camera->m_viewportRect, ZBGameplay::CameraAutoFit::FitRect(c.width, c.height));
        world().Destroy(object);
        Frames(1);
    }

    // Without a camera on its object it says so and changes no other camera.
    testing_common::LogCapture log;
    // On this screen a fit would change the rect, as the second case above shows, so an untouched
    // full-screen rect proves the other camera was left alone.
    engine::Input::SetScreenSize(1280, 1024);
    auto* other = engine::GameObject::Create("Other Camera")->AddComponent<engine::Camera>();
    engine::GameObject::Create("Fitter")->AddComponent<ZBGameplay::CameraAutoFit>();
    Frames(1);
    EXPECT_TRUE(log.HasContaining("no camera on the object", engine::LogLevel::Warning));
    EXPECT_EQ(other->m_viewportRect, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

} // namespace
