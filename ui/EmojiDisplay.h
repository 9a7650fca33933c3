#pragma once
// One entry of the reaction display: the face and flavour line shown for what happened to a car
// (`result`) and the verdict its driver deserves (`investigateType`).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

struct EmojiDisplay {
    static void Reflect(auto& t) {
        t.Field("result", &EmojiDisplay::result)
            .Field("investigateType", &EmojiDisplay::investigateType)
            .Field("displayObject", &EmojiDisplay::displayObject)
            .Field("flavourText", &EmojiDisplay::flavourText);
    }

    RoundResults result = RoundResults::NONE;
    InvestigationType investigateType = InvestigationType::NONE;
    engine::Ref<engine::GameObject> displayObject;
    std::string flavourText;
};
