/*
 * Grades a given verdict against the deserved one and checks that the two near misses still count
 * as good calls while a wrong one does not.
 */
#include <gtest/gtest.h>

#include "game/GameEnums.h"
#include "game/session/CallJudgement.h"

TEST(SessionCallJudgement, EveryVerdictAgainstEveryDeservedOne) {
    using I = InvestigationType;
    using R = RoundResults;
    using Q = CallQuality;
    struct Case {
        R verdict;
        I deserved;
        Q quality;
    };
    // A fine and an arrest in each other's place are only too soft or too harsh, but either is
    // WRONG for a driver who deserved LET_GO.
    const Case cases[] = {
        {R::LET_GO, I::LET_GO, Q::RIGHT},   {R::LET_GO, I::FINE, Q::WRONG},       {R::LET_GO, I::ARREST, Q::WRONG},
        {R::FINED, I::LET_GO, Q::WRONG},    {R::FINED, I::FINE, Q::RIGHT},        {R::FINED, I::ARREST, Q::TOO_SOFT},
        {R::ARRESTED, I::LET_GO, Q::WRONG}, {R::ARRESTED, I::FINE, Q::TOO_HARSH}, {R::ARRESTED, I::ARREST, Q::RIGHT},
        {R::LET_GO, I::NONE, Q::WRONG},     {R::FINED, I::NONE, Q::WRONG},        {R::ESCAPED, I::FINE, Q::WRONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.verdict) + " for " + EnumName(c.deserved));
        EXPECT_EQ(CallJudgement::Judge(c.verdict, c.deserved), c.quality);
    }
    EXPECT_TRUE(CallJudgement::IsGood(Q::TOO_SOFT));
    EXPECT_TRUE(CallJudgement::IsGood(Q::TOO_HARSH));
    EXPECT_FALSE(CallJudgement::IsGood(Q::WRONG));
}
