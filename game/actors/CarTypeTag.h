#pragma once
// Marks one fault prop on a car model (smoke, flames, lights) with the fault it shows.

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "game/GameEnums.h"

class CarTypeTag : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_carTag", &CarTypeTag::m_carTag); }

    CarType carTag() const { return m_carTag; }

    CarType m_carTag = CarType::NORMAL;
};
