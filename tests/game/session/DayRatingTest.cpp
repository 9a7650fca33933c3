#include <gtest/gtest.h>

#include "game/session/DayRating.h"

TEST(SessionDayRating, EveryBadOutcomeCostsAStarDownToOne) {
    struct Case {
        int good;
        int bad;
        int stars;
    };
    const Case cases[] = {
        {2, 0, 3}, {0, 0, 3},  {18, 0, 3}, // a clean day, however short or long
        {1, 1, 2}, {12, 1, 2},             // one slip costs one star, even among many good calls
        {3, 2, 1}, {12, 6, 1},             // two or more: one star (the played-out 18-round day)
        {0, 5, 1},                         // a day worked to its end keeps one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayRating::Stars(c.good, c.bad), c.stars) << c.good << " good, " << c.bad << " bad";
    }
}
