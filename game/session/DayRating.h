#pragma once
// The stars of the day's report, from how the day went (content/BALANCE.md states the rule for the
// designers): a day without a bad outcome earns all three, and every bad outcome (a wrong call, an
// escape, a crash, a failed chase) costs one, down to the one star a day worked to its end always keeps.

struct DayRating {
    static constexpr int MAX_STARS = 3;
    static constexpr int MIN_STARS = 1;

    // `good` and `bad`: the day's good and bad summary lines, shown or not.
    static int Stars(int good, int bad);
};
