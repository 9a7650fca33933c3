/*
 * Takes bad outcomes off three stars: 1 leaves 2, 5 leaves 1.
 */
#include "game/session/DayRating.h"

#include <algorithm>

int DayRating::Stars(int /*good*/, int bad) {
    return std::clamp(MAX_STARS - std::max(bad, 0), MIN_STARS, MAX_STARS);
}
