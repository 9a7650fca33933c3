/*
 * Gives the reflection code the content spellings of four particle enumerations and the two
 * content forms of FloatRange. Each EnumNames specialization hands over a table of name and value
 * pairs, while FieldTraits<FloatRange> does its own parsing, writing and type description. These
 * are template specializations, so they have to be seen before the emitter's fields are first
 * reflected in a translation unit.
 */
#pragma once
// How the particle types read from content: enumeration names and the one-number-or-[min, max] form of
// FloatRange. Included only where the emitter is registered (Particles.cpp), since Reflect.h is heavy.

#include <string>

#include "engine/content/Reflect.h"
#include "engine/particles/ParticleEmitter.h"

namespace engine {

template <> struct EnumNames<SimulationSpace> {
    // The strings are what content spells, so changing one stops existing content that uses it
    // from matching.
    static std::vector<std::pair<const char*, SimulationSpace>> Get() {
        return {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}};
    }
};

template <> struct EnumNames<EmitterShapeType> {
    static std::vector<std::pair<const char*, EmitterShapeType>> Get() {
        return {{"Cone", EmitterShapeType::Cone}, {"Sphere", EmitterShapeType::Sphere}, {"Box", EmitterShapeType::Box}};
    }
};

template <> struct EnumNames<ParticleSprite> {
    static std::vector<std::pair<const char*, ParticleSprite>> Get() {
        return {{"SoftRound", ParticleSprite::SoftRound},
                {"Disc", ParticleSprite::Disc},
                {"Square", ParticleSprite::Square},
                {"Streak", ParticleSprite::Streak}};
    }
};

template <> struct EnumNames<ParticleBlend> {
    static std::vector<std::pair<const char*, ParticleBlend>> Get() {
        return {{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}};
    }
};

template <> struct EnumNames<ParticleLayer> {
    static std::vector<std::pair<const char*, ParticleLayer>> Get() {
        return {{"World", ParticleLayer::World}, {"ScreenOverlay", ParticleLayer::ScreenOverlay}};
    }
};

template <> struct FieldTraits<FloatRange> {
    static std::string TypeName() { return "number or [min, max]"; }
    // Writes to out only once the whole value has passed its checks, so a failed load leaves the
    // range as it was.
    static bool Load(FloatRange& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (j.is_number()) {
            out.min = out.max = j.get<float>();
            return true;
        }
        // Exactly two numbers are accepted: [1, 3] gives min 1 and max 3, while [1] or [1, "3"]
        // falls through to the error.
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            out.min = j[0].get<float>();
            out.max = j[1].get<float>();
            return true;
        }
        error = "expected " + TypeName();
        return false;
    }
    static nlohmann::json Save(const FloatRange& v) {
        // Equal ends collapse to the short form, so a range loaded from 2 or from [2, 2] is saved
        // as 2, which loads back to the same range.
        return v.min == v.max ? nlohmann::json(v.min) : nlohmann::json::array({v.min, v.max});
    }
};

} // namespace engine
