#pragma once
// One day of play: its rounds in play order (play wraps to the first after the last).

#include <vector>

#include "engine/content/Record.h"
#include "game/content/RoundScriptable.h"

class LevelScriptable : public engine::Record {
public:
    static void Reflect(auto& t) { t.Field("rounds", &LevelScriptable::rounds); }

    std::vector<const RoundScriptable*> rounds;
};
