#pragma once
// How right a verdict was, for the feedback card, the report and the sounds. The rating rules are the
// session's (a let-go of an offender and any punishment of an honest driver rate BAD); among the calls
// that rate GOOD this tells the exact call from a fine for a driver who deserved arrest (too soft) and
// an arrest for one who deserved a fine (too harsh), which pay less.

#include "game/GameEnums.h"

enum class CallQuality { RIGHT, TOO_SOFT, TOO_HARSH, WRONG };

struct CallJudgement {
    // `verdict` is LET_GO, FINED or ARRESTED; `deserved` the driver's investigation type. Anything else
    // (a driver without a verdict table) is WRONG.
    static CallQuality Judge(RoundResults verdict, InvestigationType deserved);
    // Rated GOOD by the session: right, too soft or too harsh.
    static bool IsGood(CallQuality quality) { return quality != CallQuality::WRONG; }
};
