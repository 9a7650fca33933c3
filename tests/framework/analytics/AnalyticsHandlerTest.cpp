// The event sender and its providers: lists, Filter, the parameter errors, progression names, the
// providers' SDK calls and the on-screen list.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticDebugProvider.h"
#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/FacebookProvider.h"
#include "framework/analytics/GAProvider.h"
#include "framework/analytics/ProgressionSdk.h"
#include "framework/analytics/SocialSdk.h"
#include "tests/common/LogCapture.h"
#include "tests/framework/analytics/AnalyticsFixture.h"
#include "tests/framework/analytics/Recorders.h"

namespace {

using namespace ZBAnalytics::Analytics;

using testing_analytics::Received;
using testing_analytics::RecordingProvider;

// Tests a sender of its own, without the bootstrap, so only the providers a test registers are
// present. Recorders made by Add share m_received, which therefore shows deliveries across
// providers in one order.
class AnalyticsSender : public testing_analytics::AnalyticsTest {
protected:
    // The reference is taken before the pointer is moved into the sender, which owns the provider
    // from then on. It is valid for as long as the sender keeps that provider.
    RecordingProvider& Add(std::string name = "Recording") {
        auto provider = std::make_unique<RecordingProvider>(m_received, std::move(name));
        RecordingProvider& ref = *provider;
        m_handler.RegisterProvider(std::move(provider));
        return ref;
    }
    AnalyticsHandler m_handler;
    std::vector<Received> m_received;
};

TEST_F(AnalyticsSender, DisabledSendsNothingAnywhere) {
    Add();
    m_handler.EnableEvents(false);
    // Goes through the bare name, the single parameter, the parameter list and the progression
    // call, so that no way of sending gets round the switch.
    m_handler.SendEvent("a");
    m_handler.SendEvent("b", "p", 1);
    m_handler.SendEvent("c", {Param("x", 1)});
    m_handler.SendProgressionEvent(1, 0, ProgressPhase::LEVEL_PROGRESS, ProgressState::START, 0);
    EXPECT_TRUE(m_received.empty());
    // A count of one after switching on again shows that the earlier events were dropped, not kept
    // for later.
    m_handler.EnableEvents(true);
    m_handler.SendEvent("a");
    EXPECT_EQ(m_received.size(), 1u);
}

TEST_F(AnalyticsSender, AllowAndDenyLists) {
    struct Case {
        std::optional<Provider::NameList> allow;
        std::optional<Provider::NameList> deny;
        std::vector<std::string> delivered; // of "a", "b", "A"
    };
    // No list means no restriction, whereas an empty allow list lets nothing through. A name on
    // both lists is refused: allowing "a" and "b" while denying "b" leaves "a". Names are compared
    // with their case, so denying "a" still delivers "A".
    const Case cases[] = {
        {std::nullopt, std::nullopt, {"a", "b", "A"}},
        {Provider::NameList{"a"}, std::nullopt, {"a"}},
        {std::nullopt, Provider::NameList{"a"}, {"b", "A"}},
        {Provider::NameList{"a", "b"}, Provider::NameList{"b"}, {"a"}},
        {Provider::NameList{}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        // A sender and a log for each case keep one case's deliveries and lists out of the next.
        AnalyticsHandler handler;
        std::vector<Received> log;
        auto provider = std::make_unique<RecordingProvider>(log);
        provider->SetWhiteList(c.allow);
        provider->SetBlackList(c.deny);
        handler.RegisterProvider(std::move(provider));
        for (const char* name : {"a", "b", "A"}) {
            handler.SendEvent(name);
        }
        std::vector<std::string> names;
        for (const Received& r : log) {
            names.push_back(r.name);
        }
        EXPECT_EQ(names, c.delivered);
    }
}

TEST_F(AnalyticsSender, FilterReplacesSlashHyphenBlankInTextOnly) {
    Add();
    // The text holds one of each replaced character, and each becomes an underscore: "a/b-c d"
    // arrives as "a_b_c_d".
    m_handler.SendEvent("e", "where", std::string("a/b-c d"));
    m_handler.SendEvent(
        "e", {Param("n", 7), Param("t", "x y"), Param("big", int64_t{1} << 40), Param("f", 0.5f), Param("flag", true)});
    ASSERT_EQ(m_received.size(), 2u);
    EXPECT_EQ(*m_received[0].parameters.Find("where")->AsString(), "a_b_c_d");
    const ParamMap& p = m_received[1].parameters;
    EXPECT_EQ(*p.Find("n")->AsInt32(), 7);
    EXPECT_EQ(*p.Find("t")->AsString(), "x_y");
    // 1 << 40 does not fit in 32 bits, so reading it back shows that the filter keeps the wide
    // integer type.
    EXPECT_EQ(*p.Find("big")->AsInt64(), int64_t{1} << 40);
    EXPECT_EQ(*p.Find("f")->AsFloat(), 0.5f);
    EXPECT_EQ(*p.Find("flag")->AsBool(), true);
    // A default-made value comes back equal to itself.
    EXPECT_EQ(AnalyticsHandler::Filter(ParamValue()), ParamValue());
}

TEST_F(AnalyticsSender, DuplicateParamNameLogsTheErrorAndDeliversNothing) {
    Add();
    // Has to exist before the event is sent, or the error line would be missed.
    testing_common::LogCapture log;
    m_handler.SendEvent("upgrade_pressed", {Param("id", "a"), Param("id", "b")});
    // The event is dropped as a whole; neither of the two values for "id" is picked.
    EXPECT_TRUE(m_received.empty());
    EXPECT_TRUE(log.HasContaining("Analytic event upgrade_pressed with Param array contained errors. ",
                                  engine::LogLevel::Error));
}

TEST_F(AnalyticsSender, AThrowingProviderDoesNotStopTheOthers) {
    // Registered first, so its exception comes before the second provider has its turn. Both write
    // to the same list, so two entries for two calls mean that only the second one recorded, on
    // the named path as well as the progression path.
    Add("first").throws = true;
    Add("second");
    m_handler.SendEvent("a");
    m_handler.SendProgressionEvent(4, 0, ProgressPhase::LEVEL_PROGRESS, ProgressState::START, 0);
    ASSERT_EQ(m_received.size(), 2u);
    EXPECT_EQ(m_received[0].name, "a");
    EXPECT_EQ(m_received[1].name, "progression 4");
}

TEST_F(AnalyticsSender, InitializeRegistersTheThreeProvidersAndASecondOneReplacesThem) {
    m_handler.Initialize();
    ASSERT_EQ(m_handler.Providers().size(), 3u);
    EXPECT_EQ(m_handler.Providers()[0]->GetName(), "GA");
    EXPECT_EQ(m_handler.Providers()[1]->GetName(), "Facebook");
    EXPECT_EQ(m_handler.Providers()[2]->GetName(), "Debug");
    const Provider* first = m_handler.Providers()[0].get();
    m_handler.Initialize("player-7");
    ASSERT_EQ(m_handler.Providers().size(), 3u);
    EXPECT_NE(m_handler.Providers()[0].get(), first);
    EXPECT_TRUE(ProgressionSdk::IsInitialized());
    // The social SDK was initialised and told of the activation once per provider made.
    int activations = 0;
    // The fixture's SetUp reset the SDK, so the activations counted here come from the two
    // Initialize calls above.
    for (const SocialSdk::AppEvent& e : SocialSdk::Calls()) {
        activations += e.activation ? 1 : 0;
    }
    EXPECT_EQ(activations, 2);
}

TEST_F(AnalyticsSender, ProgressionNamesAndTheMissingScore) {
    m_handler.RegisterProvider(std::make_unique<GAProvider>());
    // Level and stage go into the names unchanged, 3 and 2 giving "Level_3" and "Stage_2". A score
    // of -1 means none and is left out, while the 0 in the next call is a real score and is passed
    // on.
    m_handler.SendProgressionEvent(3, 2, ProgressPhase::FIGHT_WITH_BOSS, ProgressState::COMPLETE, -1);
    m_handler.SendProgressionEvent(0, 0, ProgressPhase::LEVEL_PROGRESS, ProgressState::START, 0);
    m_handler.SendProgressionEvent(5, 1, ProgressPhase::LEVEL_PROGRESS, ProgressState::FAIL, 12);
    const auto& calls = ProgressionSdk::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].status, ProgressionSdk::Status::Complete);
    EXPECT_EQ(calls[0].progression01, "Level_3");
    EXPECT_EQ(calls[0].progression02, "Stage_2");
    EXPECT_EQ(calls[0].progression03, "Fight_With_Boss");
    EXPECT_FALSE(calls[0].score.has_value());
    EXPECT_EQ(calls[1].status, ProgressionSdk::Status::Start);
    EXPECT_EQ(calls[1].progression03, "Level_Progress");
    EXPECT_EQ(calls[1].score, 0);
    EXPECT_EQ(calls[2].status, ProgressionSdk::Status::Fail);
    EXPECT_EQ(calls[2].score, 12);
    // Named events do not reach the analytics SDK.
    m_handler.SendEvent("settings_pressed");
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnalyticsSender, SocialProviderLogsAppEventsOnlyOnceInitialised) {
    FacebookProvider provider; // initialises the SDK
    SocialSdk::Reset();        // ... and forget it: not initialised any more
    ParamMap parameters;
    parameters.Set("status", ParamValue("on"));
    provider.LogEvent("sound_toggled", &parameters);
    EXPECT_TRUE(SocialSdk::Calls().empty());
    // Initialising does not bring back the event logged before it: the three calls below are
    // expected to be the whole list.
    SocialSdk::Init({});
    provider.LogEvent("sound_toggled", &parameters);
    // A null parameter map is accepted and gives a call with no parameters.
    provider.LogEvent("settings_pressed", nullptr);
    provider.LogAdEvent("ad_shown");
    const auto& calls = SocialSdk::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "sound_toggled");
    EXPECT_EQ(*calls[0].parameters.at("status").AsString(), "on");
    EXPECT_FALSE(calls[0].valueToSum.has_value());
    EXPECT_TRUE(calls[1].parameters.empty());
    EXPECT_EQ(calls[2].name, "ad_shown");
}

// Gives the on-screen list a world with a canvas to be shown in, and a game clock that the tests
// set by hand.
class AnalyticsDebugList : public testing_analytics::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        m_world = std::make_unique<engine::World>();
        m_world->CreateScene("Test");
        engine::GameObject* canvas = engine::GameObject::Create("DebugPopupCanvas");
        canvas->AddComponent<engine::Canvas>();
        // A fixed start for the ages of the entries: something logged now is nine seconds old at
        // 109 and eleven at 111.
        engine::Time::Mutable().time = 100.0;
    }
    void TearDown() override {
        // The world goes before the game time and the analytics state are reset, so its objects
        // are destroyed while both are still in place.
        m_world.reset();
        engine::Time::Reset();
        AnalyticsTest::TearDown();
    }
    std::string Shown() {
        engine::GameObject* text = m_world->FindByName("AnalyticsDebug");
        return text != nullptr ? text->GetComponent<engine::Text>()->text() : "<none>";
    }
    std::unique_ptr<engine::World> m_world;
};

TEST_F(AnalyticsDebugList, ListsTheLastTenSecondsWhileSwitchedOn) {
    AnalyticDebugProvider provider;
    ParamMap parameters;
    parameters.Set("status", ParamValue("on"));
    parameters.Set("n", ParamValue(3));
    provider.LogEvent("sound_toggled", &parameters);
    EXPECT_EQ(Shown(), "<none>"); // off: nothing printed, nothing created
    EXPECT_TRUE(provider.FiredEvents().empty());

    // The switch is static and shared by all providers of this type; the base fixture's SetUp
    // turns it off for the next test.
    AnalyticDebugProvider::EnableOnScreenDebug(true);
    provider.StartSession();
    provider.LogEvent("sound_toggled", &parameters);
    // Each event takes one line, with its parameters appended in the order they were set.
    EXPECT_EQ(Shown(), "START SESSION\nsound_toggled:- status = on:- n = 3");
    engine::GameObject* text = m_world->FindByName("AnalyticsDebug");
    EXPECT_EQ(text->GetComponent<engine::Text>()->color(), engine::Color(0, 0, 0, 1));

    // At 109 the first two entries are nine seconds old, so they stay above the new one.
    engine::Time::Mutable().time = 109.0;
    provider.LogAdEvent("ad");
    EXPECT_EQ(Shown(), "START SESSION\nsound_toggled:- status = on:- n = 3\nad");
    engine::Time::Mutable().time = 111.0; // the first two are now older than ten seconds
    // This call adds its own line to the list, which by now has lost the entries from 100, eleven
    // seconds old, and kept "ad", which is two seconds old.
    provider.FlushSession();
    EXPECT_EQ(Shown(), "ad\nFLUSH SESSION");
}

} // namespace
