/*
 * Checks which emoji belongs to a pair of last action and verdict, and how that pair is built up
 * during a round. The table test calls the static EmojiFor directly. The other test sends gameplay
 * events, which set the action, while the verdict is set by a call; ShowEmoji then announces both
 * and ResetActions clears them.
 */
#include <gtest/gtest.h>

#include "game/GameplayEvents.h"
#include "game/actors/EmojisController.h"
#include "tests/common/LogCapture.h"
#include "tests/game/actors/RoadFixture.h"

using actors_tests::BusRecorder;
using actors_tests::RoadFixture;

namespace {
// Adds nothing to the fixture but gives the event test a suite of its own, since GoogleTest does
// not allow TEST and TEST_F in one suite.
class ActorsEmojis : public RoadFixture {};
} // namespace

TEST(ActorsEmojiTable, MapsEveryActionAndVerdictPair) {
    struct Case {
        RoundResults action;
        InvestigationType investigation;
        Emoji emoji;
    };
    // An escape or a crash decides the emoji whatever the verdict, so both accept NONE. For
    // PULLED_OVER and SPIKED the verdict makes the difference.
    const Case cases[] = {
        {RoundResults::ESCAPED, InvestigationType::NONE, Emoji::UNHAPPY},
        {RoundResults::ESCAPED, InvestigationType::LET_GO, Emoji::UNHAPPY},
        {RoundResults::ESCAPED, InvestigationType::FINE, Emoji::UNHAPPY},
        {RoundResults::ESCAPED, InvestigationType::ARREST, Emoji::UNHAPPY},
        {RoundResults::CRASHED_INTO, InvestigationType::NONE, Emoji::SWEARING},
        {RoundResults::CRASHED_INTO, InvestigationType::ARREST, Emoji::SWEARING},
        {RoundResults::PULLED_OVER, InvestigationType::LET_GO, Emoji::THINKING},
        {RoundResults::PULLED_OVER, InvestigationType::FINE, Emoji::SMUG},
        {RoundResults::PULLED_OVER, InvestigationType::ARREST, Emoji::VERY_HAPPY},
        {RoundResults::SPIKED, InvestigationType::LET_GO, Emoji::IN_TROUBLE},
        {RoundResults::SPIKED, InvestigationType::FINE, Emoji::THINKING},
        {RoundResults::SPIKED, InvestigationType::ARREST, Emoji::VERY_HAPPY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.action) + "/" + EnumName(c.investigation));
        // A new capture for each case keeps a warning from one pair out of the check of the next.
        testing_common::LogCapture log;
        EXPECT_EQ(EmojisController::EmojiFor(c.action, c.investigation), c.emoji);
        EXPECT_FALSE(log.Has("Invalid action and investigation settings"));
    }
    // Without a verdict a pull-over or a spiking has no emoji, and results such as FINED or LET_GO
    // are not actions at all. Such pairs give NONE and log the message.
    const Case invalid[] = {
        {RoundResults::NONE, InvestigationType::NONE, Emoji::NONE},
        {RoundResults::PULLED_OVER, InvestigationType::NONE, Emoji::NONE},
        {RoundResults::SPIKED, InvestigationType::NONE, Emoji::NONE},
        {RoundResults::FINED, InvestigationType::FINE, Emoji::NONE},
        {RoundResults::LET_GO, InvestigationType::LET_GO, Emoji::NONE},
    };
    for (const Case& c : invalid) {
        SCOPED_TRACE(EnumName(c.action) + "/" + EnumName(c.investigation));
        testing_common::LogCapture log;
        EXPECT_EQ(EmojisController::EmojiFor(c.action, c.investigation), Emoji::NONE);
        EXPECT_TRUE(log.Has("Invalid action and investigation settings"));
    }
}

TEST_F(ActorsEmojis, ButtonsAndEventsSetTheActionAndAResetClearsBoth) {
    BusRecorder bus;
    GameplayEvents::SendPullOverButtonPressed();
    EXPECT_EQ(m_emojis->action(), RoundResults::PULLED_OVER);
    m_emojis->SetInvestigationType(InvestigationType::FINE);
    // The car gets away after all: the escape is what shows, whatever the verdict.
    GameplayEvents::SendEscapedEvent();
    EXPECT_EQ(m_emojis->action(), RoundResults::ESCAPED);
    EXPECT_EQ(m_emojis->GetEmoji(), Emoji::UNHAPPY);
    // Each later event replaces the action, while the FINE verdict set above survives until the
    // reset, as the recorded pair shows.
    GameplayEvents::SendSpikesButtonPressed();
    EXPECT_EQ(m_emojis->action(), RoundResults::SPIKED);
    GameplayEvents::SendPlayerCrashedEvent();
    EXPECT_EQ(m_emojis->action(), RoundResults::CRASHED_INTO);
    m_emojis->ShowEmoji();
    ASSERT_EQ(bus.emojis.size(), 1u);
    EXPECT_EQ(bus.emojis[0], std::make_pair(RoundResults::CRASHED_INTO, InvestigationType::FINE));

    m_emojis->ResetActions();
    EXPECT_EQ(m_emojis->action(), RoundResults::NONE);
    EXPECT_EQ(m_emojis->investigation(), InvestigationType::NONE);
    EXPECT_EQ(m_emojis->GetEmoji(), Emoji::NONE);
    // After the reset the pair is NONE and NONE, so asking for an emoji logs the message as in the
    // table test.
    EXPECT_TRUE(m_log.Has("Invalid action and investigation settings"));
}
