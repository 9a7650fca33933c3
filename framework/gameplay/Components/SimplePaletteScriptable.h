#pragma once
// One palette of a level look: the colours a scene tints its sky, ground, road and props with.

#include "engine/content/Record.h"
#include "engine/math/Color.h"

namespace ZBGameplay {

struct SimplePaletteScriptable : engine::Record {
    static void Reflect(auto& t) {
        t.Field("m_sky", &SimplePaletteScriptable::m_sky)
            .Field("m_ground", &SimplePaletteScriptable::m_ground)
            .Field("m_road", &SimplePaletteScriptable::m_road)
            .Field("m_accent", &SimplePaletteScriptable::m_accent);
    }
    engine::Color m_sky = engine::Color::White();
    engine::Color m_ground = engine::Color::White();
    engine::Color m_road = engine::Color::White();
    engine::Color m_accent = engine::Color::White();
};

} // namespace ZBGameplay
