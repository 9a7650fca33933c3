// The log viewer's message handling: tags, time tags and blank lines, stack traces, styling, wrapping,
// windows and scrolling, the saved text, the history's bound, long and hostile messages, re-entry, and the
// collector's hand-over. On a plain UI world with the game font.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "debugmenu/logger/DebugLogger.h"
#include "debugmenu/logger/DebugLoggerScrollButton.h"
#include "debugmenu/logger/LoggerMarkup.h"
#include "debugmenu/logger/LogsCollector.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/common/LogCapture.h"
#include "tests/engine/ui/UITestSupport.h"

using ZBDebug::DebugMenu::DebugLogger;
using ZBDebug::DebugMenu::DebugLoggerText;
namespace Markup = ZBDebug::DebugMenu::LoggerMarkup;

namespace {

// Holds two text areas of equal height: m_area is 600 wide, so long messages wrap in it, and
// m_wide is 4000 wide, so a short message stays on one line and tests can address lines by index.
// SetUp adds the viewer but does not initialize it; each test calls Initialize with the areas it
// wants, and an area left out of that call is unknown to the viewer.
class DebugMenuLogger : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_quiet = std::make_unique<testing_common::LogCapture>();
        engine::GameObject* canvas = ScreenCanvas("Canvas", 0, false);
        m_area = Text("Area", canvas, {600, 300});
        m_wide = Text("Wide", canvas, {4000, 300});
        engine::GameObject* host = engine::GameObject::Create("Logger");
        m_logger = host->AddComponent<DebugLogger>();
    }
    void TearDown() override {
        // The capture ends before the base fixture takes the world down; the unique_ptr exists so
        // that this order can be chosen here rather than left to member destruction.
        m_quiet.reset();
        UITest::TearDown();
    }
    engine::Text* Text(const std::string& name, engine::GameObject* canvas, glm::vec2 size) {
        engine::GameObject* o = Box(name, canvas, {0, 0}, size);
        auto* t = o->AddComponent<engine::Text>();
        t->m_fontSize = 25.0f;
        return t;
    }
    // Returns the viewer's own store, not a copy, so a reference taken before further messages
    // shows those too. The result of LoggerTextOf is used unchecked: pass only an area that was
    // given to Initialize.
    const ZBDebug::DebugMenu::LineStore& Lines(engine::Text* t) { return m_logger->LoggerTextOf(t)->LoggerLines(); }

    std::unique_ptr<testing_common::LogCapture> m_quiet;
    engine::Text* m_area = nullptr;
    engine::Text* m_wide = nullptr;
    DebugLogger* m_logger = nullptr;
};

} // namespace

TEST_F(DebugMenuLogger, SameSecondMessagesStayTogetherAndALaterSecondStartsWithABlankLine) {
    m_logger->Initialize({m_wide});
    m_logger->HandleNewLog("first", "", engine::LogType::Log);
    m_logger->HandleNewLog("second", "", engine::LogType::Warning);
    Frames(70); // past one second of real time
    // The 70 frames must carry the clock past one second but not to two, because this message is
    // expected to be tagged [00:01].
    m_logger->HandleNewLog("third", "", engine::LogType::Error);
    const auto& lines = Lines(m_wide);
    // Three messages make four lines, since the separator is stored as a line of its own holding a
    // single blank. It counts in line indexes and in the history like any other line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[00:00] <b><color=#fafafa>Log</color></b> first");
    EXPECT_EQ(lines[1], "[00:00] <b><color=#ffc040>Warning</color></b> second");
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[3], "[00:01] <b><color=#ff3f14>Error</color></b> third");
}

// Fractions are cut, not rounded, so 59.99 still reads 00:59. 754.5 seconds are 12 minutes and
// 34.5 seconds, hence 12:34. At 3600 the minutes start again from zero, with no hour shown, and a
// negative time is shown as zero.
TEST_F(DebugMenuLogger, TimeTagsCountMinutesAndSecondsWithinTheHour) {
    const std::vector<std::pair<double, const char*>> cases = {
        {0.0, "[00:00]"},    {59.99, "[00:59]"},  {60.0, "[01:00]"}, {754.5, "[12:34]"},
        {3599.0, "[59:59]"}, {3600.0, "[00:00]"}, {-5.0, "[00:00]"}};
    for (const auto& [seconds, tag] : cases) {
        EXPECT_EQ(DebugLogger::TimeTag(seconds), tag) << seconds;
    }
    // A value outside the named types is printed as its number in the plain colour instead of
    // being refused. Assert shares that plain colour too, while Exception has the same red as
    // Error.
    EXPECT_EQ(DebugLogger::StyledType(static_cast<engine::LogType>(9)), "<b><color=#fafafa>9</color></b>");
    EXPECT_EQ(DebugLogger::StyledType(engine::LogType::Exception), "<b><color=#ff3f14>Exception</color></b>");
    EXPECT_EQ(DebugLogger::StyledType(engine::LogType::Assert), "<b><color=#fafafa>Assert</color></b>");
}

TEST_F(DebugMenuLogger, OnlyExceptionsShowTheirStackTraceAfterTheMessageLines) {
    m_logger->Initialize({m_wide});
    // Empty pieces are dropped from both strings: the message gives two lines and the trace two.
    // With the single line of the Error, whose trace is left out, that makes the five expected
    // below.
    m_logger->HandleNewLog("boom\nsecond line\n\n", "at A()\n\nat B()", engine::LogType::Exception);
    m_logger->HandleNewLog("plain", "at C()", engine::LogType::Error);
    const auto& lines = Lines(m_wide);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("Exception</color></b> boom"), std::string::npos);
    EXPECT_EQ(lines[1], "second line");
    EXPECT_EQ(lines[2], "at A()");
    EXPECT_EQ(lines[3], "at B()");
    EXPECT_NE(lines[4].find("Error</color></b> plain"), std::string::npos);
}

TEST_F(DebugMenuLogger, TagsAreStrippedAndTheSavedTextHasNoMarkup) {
    m_logger->Initialize({m_wide});
    // The last tag spans a line break. Tags therefore have to be removed before the message is
    // split into lines; splitting first would cut this tag in two and leave its halves in the
    // text.
    m_logger->HandleNewLog("<b>bold</b> and <color=#ff0000>red</color> <tag\nacross>lines", "", engine::LogType::Log);
    // A '<' that no '>' follows is ordinary text and must survive both the stripping on arrival
    // and the one done for the saved text.
    m_logger->HandleNewLog("a < b stays, AUDIO :: Play(x) True", "", engine::LogType::Log);
    const auto& lines = Lines(m_wide);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("</b> bold and red lines"), std::string::npos) << lines[0];
    const std::string all = m_logger->GetAllLogs(m_wide);
    // Saved lines are joined by a line break with none after the last, and the type keeps its word
    // but loses its bold and colour.
    EXPECT_EQ(all, "[00:00] Log bold and red lines\n[00:00] Log a < b stays, AUDIO :: Play(x) True");
    EXPECT_EQ(all.find("<color"), std::string::npos);
    EXPECT_EQ(m_logger->GetAllLogs(m_area), ""); // not one of the viewer's areas
}

TEST_F(DebugMenuLogger, SystemMethodAndBooleanAreStyled) {
    // The coloured span of the call starts right after the "::", so the blank before PlaySFX lies
    // inside it, while the "::" itself stays uncoloured.
    EXPECT_EQ(Markup::StyleLine("AUDIO :: PlaySFX(ButtonPositive) True"),
              "<color=#61ff8c>AUDIO</color> ::<color=#a3d6ff> PlaySFX(ButtonPositive)</color> "
              "<color=#90f5f3>True</color>");
    // As the viewer shows it.
    m_logger->Initialize({m_wide});
    m_logger->HandleNewLog("AUDIO :: PlaySFX(ButtonPositive) True", "", engine::LogType::Log);
    m_logger->DisplayLastLogs(m_wide);
    EXPECT_EQ(m_wide->text(), "[00:00] <b><color=#fafafa>Log</color></b> <color=#61ff8c>AUDIO</color> ::"
                              "<color=#a3d6ff> PlaySFX(ButtonPositive)</color> <color=#90f5f3>True</color>");
    // Each pair is a raw line and its styled form; equal strings mean that nothing may be styled.
    // Matching minds case, so TRUE stays plain. In "a:::b(c)" the two colons next to the name
    // count, the word before the bracket may be missing as in "::(x)", and an argument with a
    // blank in it, as in "Run(a b)", is no single word and spoils the match.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Booleans are whole words in four spellings.
        {"true false True False", "<color=#90f5f3>true</color> <color=#90f5f3>false</color> "
                                  "<color=#90f5f3>True</color> <color=#90f5f3>False</color>"},
        {"TRUE |rue untrue trueish Falsehood", "TRUE |rue untrue trueish Falsehood"},
        {"(true)", "(<color=#90f5f3>true</color>)"},
        // A system is a whole name before " ::", and the first name in the systems' order wins.
        {"UA_ANALYTICS :: x", "<color=#61ff8c>UA_ANALYTICS</color> :: x"},
        {"HAPTICS :: a AUDIO :: b", "HAPTICS :: a <color=#61ff8c>AUDIO</color> :: b"},
        {"AUDIO:: no blank", "AUDIO:: no blank"},
        {"NOTASYSTEM :: x", "NOTASYSTEM :: x"},
        // Calls need "::", a word, "(" a word ")".
        {"Game::Start()", "Game::<color=#a3d6ff>Start()</color>"},
        {"a:::b(c)", "a:::<color=#a3d6ff>b(c)</color>"},
        {":: Run(a b)", ":: Run(a b)"},
        {"::(x)", "::<color=#a3d6ff>(x)</color>"},
    };
    for (const auto& [line, styled] : cases) {
        EXPECT_EQ(Markup::StyleLine(line), styled) << line;
    }
}

TEST_F(DebugMenuLogger, LinesWrapToTheAreaWidthWithTagsTakingNoRoom) {
    m_logger->Initialize({m_area});
    const std::string words = "The quick brown fox jumps over the lazy dog near the police car by the road side";
    m_logger->HandleNewLog(words, "", engine::LogType::Log);
    const auto& lines = Lines(m_area);
    ASSERT_GT(lines.size(), 1u);
    const auto& settings = m_logger->LoggerTextOf(m_area)->Settings();
    std::string rebuilt;
    for (std::string_view line : lines) {
        // Widths are sums of floats, so a line that fills the area exactly may come out a hair
        // over 600; the small allowance covers that.
        EXPECT_LE(settings.WidthOf(line), 600.0f + 1e-3f) << line;
        rebuilt += engine::RichText::Strip(line);
    }
    // Joining the stripped lines with nothing between them must give back the whole message. This
    // shows that wrapping neither drops the blank at a break nor adds a character.
    EXPECT_EQ(rebuilt, "[00:00] Log " + words);
    // Each line but the last was closed because its next character did not fit.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // The next line is stripped first so that substr picks its first visible character and not
        // the '<' of a tag, which would have no width of its own.
        const std::string next = engine::RichText::Strip(lines[i + 1]).substr(0, 1);
        EXPECT_GT(settings.WidthOf(std::string(lines[i]) + next), 600.0f) << lines[i];
    }
}

TEST_F(DebugMenuLogger, WindowsShowTheFirstOrLastLinesAndScrollingStopsAtTheEnds) {
    m_logger->Initialize({m_wide});
    for (int i = 0; i < 40; ++i) {
        // No frame passes between the messages, so they share a second and no blank lines come in:
        // message i is line i, and the ids run from 0 to 39.
        m_logger->HandleNewLog("line " + std::to_string(i), "", engine::LogType::Log);
    }
    const DebugLoggerText& area = *m_logger->LoggerTextOf(m_wide);
    // Only whole lines count, so the division is cut down: a line height of 29, for example, would
    // give 10 lines and not 10.3.
    const int fits = static_cast<int>(300.0f / area.Settings().lineHeight());
    m_logger->DisplayLastLogs(m_wide);
    EXPECT_TRUE(m_logger->IsDisplayingBottomLogs(m_wide));
    EXPECT_EQ(area.DisplayedLines().count(), fits);
    EXPECT_EQ(area.DisplayedLines().LastLineId, 39);
    EXPECT_NEAR(m_logger->GetScrollValue(m_wide), 1.0f, 1e-6f);
    // The scroll size is the share of all lines that is in the window, and the scroll value runs
    // from 0 at the first line to 1 at the newest.
    EXPECT_NEAR(m_logger->GetScrollSize(m_wide), static_cast<float>(fits) / 40.0f, 1e-6f);
    EXPECT_NE(m_wide->text().find("line 39"), std::string::npos);
    // Up by three, then far past the first line: it stops there, keeping its size.
    m_logger->DisplayShiftedLogs(m_wide, -3);
    EXPECT_EQ(area.DisplayedLines().LastLineId, 36);
    EXPECT_FALSE(m_logger->IsDisplayingBottomLogs(m_wide));
    m_logger->DisplayShiftedLogs(m_wide, -1000);
    // The shift is limited as a whole: the window stops with its first line at 0 and still holds
    // as many lines as before, rather than shrinking from one side.
    EXPECT_EQ(area.DisplayedLines().FirstLineId, 0);
    EXPECT_EQ(area.DisplayedLines().count(), fits);
    EXPECT_FLOAT_EQ(m_logger->GetScrollValue(m_wide), 0.0f);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with a time tag.
    EXPECT_EQ(m_wide->text().rfind("[00:00]", 0), 0u);
    // Down past the end stops at the newest line.
    m_logger->DisplayShiftedLogs(m_wide, 1000);
    EXPECT_EQ(area.DisplayedLines().LastLineId, 39);
    EXPECT_TRUE(m_logger->IsDisplayingBottomLogs(m_wide));
    m_logger->DisplayFirstLogs(m_wide);
    EXPECT_EQ(area.DisplayedLines().FirstLineId, 0);
    EXPECT_EQ(area.DisplayedLines().count(), fits);
}

TEST_F(DebugMenuLogger, AFewLinesFitWhollyAndAnEmptyViewerShowsNothingWithoutComplaint) {
    m_logger->Initialize({m_wide});
    testing_common::LogCapture log;
    m_logger->DisplayLastLogs(m_wide);
    EXPECT_EQ(m_wide->text(), "");
    // With no lines the whole content counts as visible, so the size is 1 and the value 0. An area
    // the viewer does not know reports a size of 0 instead, as the end of this test shows.
    EXPECT_FLOAT_EQ(m_logger->GetScrollSize(m_wide), 1.0f);
    EXPECT_FLOAT_EQ(m_logger->GetScrollValue(m_wide), 0.0f);
    m_logger->HandleNewLog("one", "", engine::LogType::Log);
    m_logger->HandleNewLog("two", "", engine::LogType::Log);
    m_logger->DisplayLastLogs(m_wide);
    // The window holds only the two lines there are and is not filled up to the area's height.
    EXPECT_EQ(m_logger->LoggerTextOf(m_wide)->DisplayedLines().count(), 2);
    EXPECT_FLOAT_EQ(m_logger->GetScrollSize(m_wide), 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Unknown areas are ignored by every display operation.
    m_logger->DisplayLastLogs(m_area);
    m_logger->DisplayShiftedLogs(m_area, 3);
    EXPECT_EQ(m_area->text(), "");
    EXPECT_FLOAT_EQ(m_logger->GetScrollSize(m_area), 0.0f);
}

TEST_F(DebugMenuLogger, HistoryKeepsTheNewestLinesAndTheWindowFollowsThem) {
    m_logger->Initialize({m_wide});
    const size_t total = DebugLoggerText::MAX_LINES + 500;
    for (size_t i = 0; i < total; ++i) {
        m_logger->HandleNewLog("n" + std::to_string(i), "", engine::LogType::Log);
    }
    const DebugLoggerText& area = *m_logger->LoggerTextOf(m_wide);
    EXPECT_EQ(area.LoggerLines().size(), DebugLoggerText::MAX_LINES);
    // Each message takes one line and no frame steps in the loop, so exactly 500 lines too many
    // arrive. The oldest go first: n0 to n499 are dropped and n500 becomes the front.
    EXPECT_EQ(area.droppedLines(), 500u);
    EXPECT_NE(area.LoggerLines().front().find(" n500"), std::string::npos);
    EXPECT_NE(area.LoggerLines().back().find(" n" + std::to_string(total - 1)), std::string::npos);
    m_logger->DisplayLastLogs(m_wide);
    EXPECT_TRUE(m_logger->IsDisplayingBottomLogs(m_wide));
}

TEST_F(DebugMenuLogger, HostileMessagesAreHandledInLinearTime) {
    m_logger->Initialize({m_area, m_wide});
    // Patterns that make backtracking matchers explode: no '>' after many '<', endless "::" calls,
    // letters without the closing parenthesis.
    const std::string opens(200000, '<');
    const std::string colons = [] {
        std::string s;
        for (int i = 0; i < 30000; ++i) {
            s += "::a(b";
        }
        return s;
    }();
    const std::string letters(300000, 'a');
    m_logger->HandleNewLog(opens, "", engine::LogType::Log);
    m_logger->HandleNewLog(colons, "", engine::LogType::Log);
    m_logger->HandleNewLog(letters + "(" + letters, "", engine::LogType::Exception);
    m_logger->DisplayLastLogs(m_area);
    // Without any '>' there is no tag, so the text must come back unchanged, and that without
    // searching the rest of the string again for each '<'.
    EXPECT_EQ(Markup::StripTags(opens), opens);
    // Each string is cut before it is wrapped: about 8192 characters of some 40 a line, not 200000.
    const size_t perMessage = DebugLoggerText::MAX_STRING_LENGTH / 30;
    // With the figures above, 8192 characters at 40 a line make about 205 lines, while dividing by
    // 30 allows 273 for each of the three messages. The slack leaves room for wider characters,
    // yet uncut strings would go far beyond it.
    EXPECT_LE(Lines(m_area).size(), 3 * perMessage);
    EXPECT_GE(Lines(m_area).size(), 3u);
}

TEST_F(DebugMenuLogger, MessagesLoggedByTheViewerItselfWaitForTheNextFrame) {
    m_logger->Initialize({m_wide});
    // A listener of the update that logs: without care this would re-enter the viewer forever.
    int updates = 0;
    m_logger->OnLoggerUpdatedEvent.Subscribe([&updates] {
        if (++updates < 5) {
            engine::Log::Warning("logged from an update");
        }
    });
    engine::Log::Message("start");
    // The listener has logged by now, but its warning is only queued: it has neither raised a
    // second update nor added a line.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Lines(m_wide).size(), 1u);
    Frames(1);
    // The frame delivers the queued warning, which raises the second update. The listener logs
    // once more from there, and that message waits in turn, so one frame adds one line and not the
    // whole chain.
    EXPECT_EQ(updates, 2);
    ASSERT_EQ(Lines(m_wide).size(), 2u);
    EXPECT_NE(Lines(m_wide)[1].find("logged from an update"), std::string::npos);
}

TEST_F(DebugMenuLogger, ACollectorHandsOverWhatCameBeforeTheViewerAndGoes) {
    engine::GameObject* early = engine::GameObject::Create("Collector");
    auto* collector = early->AddComponent<ZBDebug::DebugMenu::LogsCollector>();
    engine::Log::Message("before the viewer");
    engine::Log::Exception("failed", "at Step()");
    ASSERT_EQ(collector->GetLogs().size(), 2u);
    // Initialize takes over the collected entries before anything new arrives, which keeps them in
    // front of "after". The four lines are one for the message, two for the exception with its
    // trace and one for the late message.
    m_logger->Initialize({m_wide});
    engine::Log::Message("after");
    const auto& lines = Lines(m_wide);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("before the viewer"), std::string::npos);
    EXPECT_NE(lines[1].find("Exception</color></b> failed"), std::string::npos);
    EXPECT_EQ(lines[2], "at Step()");
    EXPECT_NE(lines[3].find("after"), std::string::npos);
    Frames(1);
    // The collector's removal is checked only after a frame has passed, not straight after
    // Initialize.
    EXPECT_EQ(world().FindObjectOfType<ZBDebug::DebugMenu::LogsCollector>(true), nullptr);
}

// The speed follows 20 * 10^(t / 3) up to three seconds. Halfway, at 1.5, that is 20 times the
// square root of 10, about 63.2, where a straight line would give 110. Later times are held at
// 200.
TEST(DebugMenuScrollButton, SpeedGrowsTenfoldOverThreeSecondsThenHolds) {
    using ZBDebug::DebugMenu::DebugLoggerScrollButton;
    EXPECT_FLOAT_EQ(DebugLoggerScrollButton::SpeedAt(0.0f), 20.0f);
    EXPECT_NEAR(DebugLoggerScrollButton::SpeedAt(1.5f), 20.0f * std::sqrt(10.0f), 1e-3f);
    EXPECT_FLOAT_EQ(DebugLoggerScrollButton::SpeedAt(3.0f), 200.0f);
    EXPECT_FLOAT_EQ(DebugLoggerScrollButton::SpeedAt(30.0f), 200.0f);
}

TEST_F(DebugMenuLogger, ALineThatBreaksInsideTheStyledTypeKeepsItsMarkupWhole) {
    engine::GameObject* canvas = world().FindByName("Canvas");
    // At 70 units the word Exception cannot stay on one line, so the break falls between the
    // opening and closing tags of the styled type. Each piece then needs complete tags of its own.
    engine::Text* narrow = Text("Narrow", canvas, {70, 300});
    m_logger->Initialize({narrow});
    // The message consists of bare '<' characters, which must come through as text although they
    // follow real markup.
    m_logger->HandleNewLog("<<<", "", engine::LogType::Exception);
    const auto& lines = Lines(narrow);
    ASSERT_GT(lines.size(), 2u);
    std::string plain;
    for (std::string_view line : lines) {
        // Every line's tags are whole: stripped, nothing of them is left.
        const std::string stripped = engine::RichText::Strip(line);
        EXPECT_EQ(stripped.find("</"), std::string::npos) << line;
        EXPECT_EQ(stripped.find("<b>"), std::string::npos) << line;
        EXPECT_EQ(stripped.find("<color"), std::string::npos) << line;
        plain += stripped;
    }
    EXPECT_EQ(plain, "[00:00] Exception <<<");
}
