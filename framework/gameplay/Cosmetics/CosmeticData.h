#pragma once
// The authored record of one cosmetic (a paint job, a hat...): its unique id, the text shown as its
// name, the template of the object that shows it in the scene and the picture pop-ups show.

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/Record.h"

namespace ZBGameplay {

class CosmeticData : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("clientID", &CosmeticData::clientID)
            .Field("localKey", &CosmeticData::localKey)
            .Field("gameObject", &CosmeticData::gameObject)
            .Field("displayImage", &CosmeticData::displayImage);
    }

    std::string clientID;
    std::string localKey;
    engine::TemplateRef gameObject; // optional: what a scene creates to show the cosmetic
    const engine::Sprite* displayImage = nullptr;
};

} // namespace ZBGameplay
