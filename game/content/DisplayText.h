#pragma once
// One coloured line of a driver's record on the laptop; stored by value inside DriverScriptable.

#include <string>

#include "engine/math/Color.h"

struct DisplayText {
    static void Reflect(auto& t) { t.Field("text", &DisplayText::text).Field("colour", &DisplayText::colour); }

    std::string text;
    engine::Color colour = engine::Color::White(); // channels 0..1
};
