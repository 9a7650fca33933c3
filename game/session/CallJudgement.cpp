/*
 * Grades a verdict against the deserved one by fixed cases, without state.
 */
#include "game/session/CallJudgement.h"

CallQuality CallJudgement::Judge(RoundResults verdict, InvestigationType deserved) {
    // NONE and LET_GO both count as no offence, so punishing either is WRONG; letting a NONE
    // driver go is WRONG too.
    const bool offender = deserved == InvestigationType::FINE || deserved == InvestigationType::ARREST;
    switch (verdict) {
    case RoundResults::LET_GO:
        return deserved == InvestigationType::LET_GO ? CallQuality::RIGHT : CallQuality::WRONG;
    case RoundResults::FINED:
        if (!offender) {
            return CallQuality::WRONG;
        }
        return deserved == InvestigationType::FINE ? CallQuality::RIGHT : CallQuality::TOO_SOFT;
    case RoundResults::ARRESTED:
        if (!offender) {
            return CallQuality::WRONG;
        }
        return deserved == InvestigationType::ARREST ? CallQuality::RIGHT : CallQuality::TOO_HARSH;
    // Results that are no verdict, such as CRASHED_INTO, end here.
    default:
        return CallQuality::WRONG;
    }
}
