// The coin, resource, experience, score, timer and sound widgets, built in code on the real boot scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBinding.h"
#include "framework/core/Umbrella.h"
#include "framework/gameplay/Experience/ExpData.h"
#include "framework/gameplay/Experience/Experience.h"
#include "framework/gameplay/Experience/ExperienceManager.h"
#include "framework/gameplay/Experience/ScoreManager.h"
#include "framework/gameplay/ResourcesManager.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/Widgets/CoinWidget.h"
#include "framework/gameplay/Widgets/ExperienceWidget.h"
#include "framework/gameplay/Widgets/ResourcesWidget.h"
#include "framework/gameplay/Widgets/ScoreWidget.h"
#include "framework/gameplay/Widgets/SoundToggleWidget.h"
#include "framework/gameplay/Widgets/TimerWidget.h"
#include "tests/framework/gameplay/ProgressionBoot.h"

using namespace ZBGameplay;

namespace {

// Widgets are built by hand here, with labels as separate root objects that stay active when a
// widget's own object is switched off.
class GameplayWidgets : public progression_test::ProgressionBoot {
protected:
    engine::Text* Label(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }
    // Steps frames of 10 ms until the label stops changing, collecting every text it showed.
    std::vector<std::string> Watch(const engine::Text& label, int frames) {
        // Starts with the text already on show, so the first entry is the state before any frame.
        // Repeats in a row are dropped, which leaves one entry for each change.
        std::vector<std::string> shown{label.text()};
        // The number of frames is fixed, so callers pass enough for the count to finish: 100
        // frames are one second.
        for (int i = 0; i < frames; ++i) {
            world().Step(0.01f);
            if (label.text() != shown.back()) {
                shown.push_back(label.text());
            }
        }
        return shown;
    }
};

} // namespace

// Each step adds a quarter of the rest in whole numbers, and at least 1. From 100 to 200 that is
// 25, then 75 / 4 = 18 for 143, then 57 / 4 = 14 for 157. Near the end the quarter falls below 1,
// and the minimum is what carries the count from 197 to 200.
TEST_F(GameplayWidgets, TheCoinWidgetCountsUpByAQuarterOfWhatIsLeft) {
    SimpleBank::Instance()->OverrideMoney(100);
    engine::Text* label = Label("Coins");
    CoinWidget* widget = engine::GameObject::Create("CoinWidget")->AddComponent<CoinWidget>();
    widget->m_currentMoney = label;
    widget->m_currencyPrefix = "$";
    // The first showing writes the balance as it is, with no counting up from zero.
    Frames(1);
    EXPECT_EQ(label->text(), "$100");
    SimpleBank::Instance()->AddMoney(100, "none");
    const std::vector<std::string> expected = {"$100", "$125", "$143", "$157", "$167", "$175", "$181", "$185", "$188",
                                               "$191", "$193", "$194", "$195", "$196", "$197", "$198", "$199", "$200"};
    EXPECT_EQ(Watch(*label, 100), expected);
}

// A change while counting does not restart from the number on show; it first finishes the old
// count.
TEST_F(GameplayWidgets, ASecondChangeWhileCountingJumpsToTheFirstTarget) {
    SimpleBank::Instance()->OverrideMoney(100);
    engine::Text* label = Label("Coins");
    CoinWidget* widget = engine::GameObject::Create("CoinWidget")->AddComponent<CoinWidget>();
    widget->m_currentMoney = label;
    Frames(1);
    SimpleBank::Instance()->AddMoney(100, "none");
    // One frame of 35 ms is long enough for a single step, from 100 to 125.
    world().Step(0.035f);
    EXPECT_EQ(label->text(), "125");
    SimpleBank::Instance()->AddMoney(100, "none");
    EXPECT_EQ(label->text(), "200"); // the old target first, then on to 300
    // value() is the target of the count, not the number on show.
    EXPECT_EQ(widget->value(), 300);
    const std::vector<std::string> shown = Watch(*label, 100);
    // Entry 0 is the 200 already on the label; the next is 200 plus a quarter of the 100 left.
    EXPECT_EQ(shown[1], "225");
    EXPECT_EQ(shown.back(), "300");
}

// The speed divides what is left, so 0 would be a division by zero. At 1 the whole rest goes in
// one step, which is why each label shows just its old and its new text.
TEST_F(GameplayWidgets, ASpeedOfZeroCountsAsOne) {
    SimpleBank::Instance()->OverrideMoney(10);
    engine::Text* label = Label("Coins");
    CoinWidget* coins = engine::GameObject::Create("CoinWidget")->AddComponent<CoinWidget>();
    coins->m_currentMoney = label;
    coins->m_valueInterpSpeed = 0;
    Frames(1);
    // The coin widget raises its own field when it starts, so the corrected speed can be read
    // back.
    EXPECT_EQ(coins->m_valueInterpSpeed, 1);
    SimpleBank::Instance()->AddMoney(90, "none");
    EXPECT_EQ(Watch(*label, 10), (std::vector<std::string>{"10", "100"}));

    ResourcesManager::Instance()->RegisterResource("Donuts");
    engine::Text* donuts = Label("Donuts");
    engine::GameObject* object = engine::GameObject::Create("DonutWidget");
    // Kept inactive while its fields are set: this widget reads its resource as soon as it is
    // switched on, so the name and label must be there first.
    object->SetActive(false);
    ResourcesWidget* resource = object->AddComponent<ResourcesWidget>();
    resource->m_currentValue = donuts;
    resource->m_resource = "Donuts";
    resource->m_valueInterpSpeed = 0; // never raised for resources: the step clamps it
    object->SetActive(true);
    ResourcesManager::Instance()->Add("Donuts", 5000);
    EXPECT_EQ(Watch(*donuts, 10), (std::vector<std::string>{"0", "5,000"}));
}

// The label is right straight after activation, with no frame stepped, and the separators come on
// top of the prefix.
TEST_F(GameplayWidgets, TheResourceWidgetShowsItsOwnResourceWithSeparators) {
    ResourcesManager::Instance()->RegisterResource("Donuts");
    ResourcesManager::Instance()->RegisterResource("Stars");
    ResourcesManager::Instance()->OverrideValue("Donuts", 12345);
    engine::Text* label = Label("Donuts");
    engine::GameObject* object = engine::GameObject::Create("DonutWidget");
    object->SetActive(false);
    ResourcesWidget* widget = object->AddComponent<ResourcesWidget>();
    widget->m_currentValue = label;
    widget->m_resource = "Donuts";
    widget->m_resourcePrefix = "x";
    object->SetActive(true);
    EXPECT_EQ(label->text(), "x12,345");
    ResourcesManager::Instance()->Add("Stars", 10);
    // A change to another resource is announced too, but must not touch this widget's target.
    EXPECT_EQ(widget->value(), 12345);
    ResourcesManager::Instance()->Add("Donuts", 1);
    Watch(*label, 50);
    EXPECT_EQ(label->text(), "x12,346");
    // Hidden and shown again, it goes on counting.
    object->SetActive(false);
    // Changed while the widget is off: on being shown again it has to catch up with the current
    // 12,350.
    ResourcesManager::Instance()->Add("Donuts", 4);
    object->SetActive(true);
    Watch(*label, 50);
    EXPECT_EQ(label->text(), "x12,350");
}

// The bar moves towards its target in small steps when it rises, but jumps when a new level makes
// the fill smaller, since sliding backwards would look like a loss.
TEST_F(GameplayWidgets, TheExperienceBarRisesInStepsAndSnapsWhenItFalls) {
    ExpData table;
    // The first number of each row is the total experience at which the level ends. With 110
    // points, level 2 is (110 − 100) / (200 − 100) = 0.1 full.
    table.levelData = {{100, 0}, {200, 5}, {300, 5}};
    engine::GameObject* owner = engine::GameObject::Create("Experience");
    // The manager and its table are both in place before anything wakes, so the table is there
    // when it is first read.
    owner->SetActive(false);
    owner->AddComponent<ExperienceManager>();
    owner->AddComponent<Experience>()->m_xpData = &table;
    owner->SetActive(true);
    engine::Text* level = Label("Level");
    engine::Text* next = Label("Next");
    engine::Image* bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    engine::GameObject* object = engine::GameObject::Create("XPWidget");
    object->SetActive(false);
    ExperienceWidget* widget = object->AddComponent<ExperienceWidget>();
    widget->m_levelText = level;
    widget->m_nextLevelText = next;
    widget->m_progressImage = bar;
    widget->m_prefix = "Lv";
    object->SetActive(true);
    EXPECT_EQ(level->text(), "Lv 1 ");
    EXPECT_EQ(next->text(), "Lv 2 ");

    ExperienceManager::Instance()->GiveXP(50);
    // The target moves at once; the bar itself follows over the next frames.
    EXPECT_FLOAT_EQ(widget->value(), 0.5f);
    float last = bar->fillAmount();
    int steps = 0;
    // The limit of 100 makes a stuck bar fail the test instead of hanging it.
    while (bar->fillAmount() < 0.5f && steps < 100) {
        // Each 31 ms frame must bring a step; a frame without one would show a rise of 0 and fail
        // the check below.
        world().Step(0.031f);
        ++steps;
        // Each step rises by at least 0.02, except the last, which lands on the target.
        if (bar->fillAmount() < 0.5f) {
            EXPECT_GE(bar->fillAmount() - last, 0.02f - 1e-6f);
        }
        last = bar->fillAmount();
    }
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    // A bar that jumped straight to the target would need one step.
    EXPECT_GT(steps, 3);

    ExperienceManager::Instance()->GiveXP(60); // level 2: the fill falls to 0.1 at once
    EXPECT_EQ(level->text(), "Lv 2 ");
    EXPECT_EQ(next->text(), "Lv 3 ");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f);
}

// The widget reads the old records first, then stores the finished score and sets it back to 0. In
// the other order the best would already read 60, and the run could not be seen to have beaten it.
TEST_F(GameplayWidgets, TheGameOverScoreWidgetMarksANewBestAndEndsTheRun) {
    ScoreManager& scores = *ScoreManager::Instance();
    scores.SetScore(40);
    scores.UpdateScores(); // best 40, session best 40
    scores.SetScore(60);
    engine::Text* score = Label("Score");
    engine::Text* best = Label("Best");
    engine::Text* session = Label("Session");
    engine::GameObject* bestTag = engine::GameObject::Create("BestTag");
    engine::GameObject* sessionTag = engine::GameObject::Create("SessionTag");
    engine::GameObject* hideOnBest = engine::GameObject::Create("HideOnBest");
    engine::GameObject* panel = engine::GameObject::Create("GameOver");
    // Switched off until the fields are set, so the panel does not handle the end of the run
    // before its labels exist.
    panel->SetActive(false);
    ScoreWidget* widget = panel->AddComponent<ScoreWidget>();
    widget->m_where = ScoreWidget::TYPE::GAMEOVER;
    widget->m_score = score;
    widget->m_bestScore = best;
    widget->m_sessionBestScore = session;
    widget->m_suffix = " pts";
    widget->m_bestTag = bestTag;
    widget->m_dailyBestTag = sessionTag;
    widget->m_toDisableOnBest = {hideOnBest};
    panel->SetActive(true);
    Frames(1);
    // The figures as they were when the run ended; the records move on.
    EXPECT_EQ(score->text(), "60 pts");
    EXPECT_EQ(best->text(), "40 pts");
    EXPECT_EQ(session->text(), "40 pts");
    EXPECT_TRUE(bestTag->activeSelf());
    // 60 beats the session best of 40 as well, but the overall best takes precedence and just one
    // tag is shown.
    EXPECT_FALSE(sessionTag->activeSelf());
    EXPECT_FALSE(hideOnBest->activeSelf());
    EXPECT_EQ(CountSounds("LevelComplete"), 1);
    EXPECT_EQ(scores.BestScore(), 60);
    EXPECT_EQ(scores.Score(), 0);

    // Shown again after a weaker run: no new best; a session best only when it beats the session.
    scores.SetScore(30);
    // Switching the panel off and on is a new end of a run. This time the texts are checked
    // without a frame in between, so activation itself must refresh them. 30 is below both records
    // of 60, so the tags go and the object hidden earlier comes back.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FALSE(bestTag->activeSelf());
    EXPECT_FALSE(sessionTag->activeSelf());
    EXPECT_TRUE(hideOnBest->activeSelf());
    EXPECT_EQ(score->text(), "30 pts");
    EXPECT_EQ(best->text(), "60 pts");
}

// Both labels are filled when the widget starts, with the running score at 0 and the best kept at
// 80. After that the score label follows each change at once, with no frame needed.
TEST_F(GameplayWidgets, TheInGameScoreWidgetFollowsTheScore) {
    engine::Text* score = Label("Score");
    engine::Text* best = Label("Best");
    ScoreManager::Instance()->SetScore(80);
    ScoreManager::Instance()->UpdateScores();
    ScoreWidget* widget = engine::GameObject::Create("Score")->AddComponent<ScoreWidget>();
    widget->m_where = ScoreWidget::TYPE::GAME;
    widget->m_score = score;
    widget->m_bestScore = best;
    Frames(1);
    EXPECT_EQ(score->text(), "0");
    EXPECT_EQ(best->text(), "80");
    ScoreManager::Instance()->AddScore(10);
    EXPECT_EQ(score->text(), "10");
}

// Fractions are cut, not rounded: 125.5 is two minutes and five seconds, and 3599.9 stays at
// 59:59. The plus-one format adds 1 after the cut, so 7.9 reads 8 and 0 still reads 1.
TEST(GameplayTimerFormat, TheThreeFormats) {
    using F = TimerWidget::Format;
    EXPECT_EQ(TimerWidget::FormatTime(125.5f, F::MINUTES_SECONDS), "02:05");
    EXPECT_EQ(TimerWidget::FormatTime(0.0f, F::MINUTES_SECONDS), "00:00");
    EXPECT_EQ(TimerWidget::FormatTime(3599.9f, F::MINUTES_SECONDS), "59:59");
    EXPECT_EQ(TimerWidget::FormatTime(7.9f, F::SECONDS), "7");
    EXPECT_EQ(TimerWidget::FormatTime(7.9f, F::SECONDS_PLUS_1), "8");
    EXPECT_EQ(TimerWidget::FormatTime(0.0f, F::SECONDS_PLUS_1), "1");
}

namespace {

// A component whose method the timer's actions call, noting the second they fired at.
class TimeProbe : public engine::Component {
public:
    // The binding finds the method by this text, so it must match the name set in Make.
    static void Reflect(auto& t) { t.Method("Note", &TimeProbe::Note); }
    void Note(const std::string& label) { fired.push_back(label + "@" + std::to_string(TimerWidget::ActionTime())); }
    // Static, so it outlives the probe and keeps its entries from one test to the next until SetUp
    // clears it.
    static inline std::vector<std::string> fired;
};

class GameplayTimer : public progression_test::ProgressionBoot {
protected:
    void SetUp() override {
        // The type is registered before the scene boots, so the bindings can reach its method by
        // name later.
        engine::RegisterComponent<TimeProbe>("Test::TimeProbe");
        ProgressionBoot::SetUp();
        TimeProbe::fired.clear();
    }
    TimerWidget* Make(std::vector<std::pair<int, std::string>> actions, TimerWidget::Format format) {
        TimeProbe* probe = engine::GameObject::Create("Probe")->AddComponent<TimeProbe>();
        m_label = engine::GameObject::Create("Display")->AddComponent<engine::Text>();
        engine::GameObject* object = engine::GameObject::Create("Timer");
        // The actions and the display are added while the object is off, so the timer wakes with
        // its full list.
        object->SetActive(false);
        TimerWidget* timer = object->AddComponent<TimerWidget>();
        timer->m_display = m_label;
        timer->m_displayFormat = format;
        for (const auto& [time, label] : actions) {
            TimerWidget::TimeAction action;
            // Each action calls the probe with its own label, which then shows up in the list as,
            // for example, "ten@10".
            action.time = time;
            engine::UIBinding binding;
            binding.target = probe;
            binding.method = "Note";
            binding.argument = label;
            action.action.push_back(binding);
            timer->m_timeActions.push_back(action);
        }
        object->SetActive(true);
        return timer;
    }
    engine::Text* m_label = nullptr;
};

} // namespace

// The first text is read after one frame, when slightly less than 3 seconds are left: 2.98 is cut
// to 2 and shown as 3. A "4" for exactly 3.0 is thus not seen. Zero gives 1 again, which adds no
// new entry.
TEST_F(GameplayTimer, ACountDownOfThreeShowsThreeTwoOneAndOneAgainAtZero) {
    TimerWidget* timer = Make({}, TimerWidget::Format::SECONDS_PLUS_1);
    int finished = 0;
    timer->StartCountDown(3.0f, [&finished] { ++finished; });
    std::vector<std::string> shown;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (shown.empty() || shown.back() != m_label->text()) {
            shown.push_back(m_label->text());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // The frames run on past the end, so this also checks that the callback is not repeated.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f);
    // Reset restores the full length but does not start the timer again.
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 3.0f);
    EXPECT_FALSE(timer->IsRunning());
}

// Going down, an action fires when the cut-off seconds first equal its time: with 10.9 left they
// already read 10. The higher time comes first, although the list is given in rising order.
TEST_F(GameplayTimer, CountingDownTheActionsFireWhenTheWholeSecondsReachThem) {
    TimerWidget* timer = Make({{5, "five"}, {10, "ten"}}, TimerWidget::Format::SECONDS);
    timer->StartCountDown(12.0f);
    Seconds(13.0f);
    EXPECT_EQ(TimeProbe::fired, (std::vector<std::string>{"ten@10", "five@5"}));
}

// After 1.5 seconds the count has not reached 2, so nothing fires; at 6.5 both actions have, once
// each, and the label shows the whole seconds.
TEST_F(GameplayTimer, CountingUpTheActionsFireInTimeOrderAtTheirSeconds) {
    TimerWidget* timer = Make({{2, "two"}, {5, "five"}}, TimerWidget::Format::MINUTES_SECONDS);
    timer->StartTimer();
    Seconds(1.5f);
    EXPECT_TRUE(TimeProbe::fired.empty());
    Seconds(5.0f);
    EXPECT_EQ(TimeProbe::fired, (std::vector<std::string>{"two@2", "five@5"}));
    EXPECT_EQ(m_label->text(), "00:06");
    // A new run fires them again.
    timer->StartTimer();
    Seconds(6.0f);
    // The new run counts from zero and passes 2 and 5 again, adding two entries to the first two.
    EXPECT_EQ(TimeProbe::fired.size(), 4u);
}

// The three seconds spent paused are not counted, and added time simply moves the clock: 2 + 10 +
// 1.1 = 13.1. The tolerances allow for time that advances in whole frames.
TEST_F(GameplayTimer, PauseResumeAndAddTime) {
    TimerWidget* timer = Make({}, TimerWidget::Format::SECONDS);
    timer->StartTimer();
    Seconds(2.0f);
    timer->PauseTimer();
    Seconds(3.0f);
    EXPECT_NEAR(timer->GetTime(), 2.0f, 0.02f);
    timer->ResumeTimer();
    timer->AddTime(10.0f);
    Seconds(1.1f);
    EXPECT_NEAR(timer->GetTime(), 13.1f, 0.03f);
    EXPECT_EQ(m_label->text(), "13");
}

// With music off and effects on, the switch shows off. One press must then turn both on; flipping
// each by itself would have turned the effects off. The second press turns both off.
TEST_F(GameplayWidgets, TheSoundSwitchTurnsMusicAndEffectsTogether) {
    ZBCore::AudioAccess* audio = ZBCore::Umbrella::Instance().Audio();
    // The pointer is used on the next lines, so a missing audio service has to end the test here.
    ASSERT_NE(audio, nullptr);
    audio->SetMusicEnabled(false);
    audio->SetSFXEnabled(true);
    engine::GameObject* on = engine::GameObject::Create("On");
    engine::GameObject* off = engine::GameObject::Create("Off");
    SoundToggleWidget* widget = engine::GameObject::Create("Switch")->AddComponent<SoundToggleWidget>();
    widget->m_on = on;
    widget->m_off = off;
    Frames(1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    widget->OnMusicTooglePressed();
    EXPECT_TRUE(audio->MusicEnabled());
    EXPECT_TRUE(audio->SFXEnabled());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    widget->OnMusicTooglePressed();
    EXPECT_FALSE(audio->MusicEnabled());
    EXPECT_FALSE(audio->SFXEnabled());
}
