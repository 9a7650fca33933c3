#pragma once
// A round's mission: a COP_CHASE round is a chase of one fleeing car with a police car behind it.

#include <string>

#include "engine/content/Record.h"
#include "game/GameEnums.h"

class MissionScriptable : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("missionType", &MissionScriptable::missionType).Field("missionText", &MissionScriptable::missionText);
    }

    MissionType missionType = MissionType::NONE;
    std::string missionText; // the radio operator's message
};
