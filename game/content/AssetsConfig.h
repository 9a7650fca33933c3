#pragma once
// The shared assets record. One instance lives under the resource folder "Config"; Instance()
// loads it on first use and keeps it.
//
// The cached pointer belongs to engine::Resources; once the resources are cleared (tests, a content
// reload) the next Instance() loads the record again.

#include <cstdint>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Record.h"
#include "engine/physics/LayerMask.h"
#include "game/content/DriverScriptable.h"

class AssetsConfig : public engine::Record {
public:
    static void Reflect(auto& t) {
        t.Field("CarsLayer", &AssetsConfig::CarsLayer)
            .Field("PoliceCar", &AssetsConfig::PoliceCar)
            .Field("PoliceDriver", &AssetsConfig::PoliceDriver)
            .Field("driverSprites", &AssetsConfig::driverSprites);
    }

    // The held record; loads from "Config" while none is held. Null when "Config" has none.
    static const AssetsConfig* Instance();
    // Every AssetsConfig under "Config" (path order); keeps the first, or none.
    static void Load();
    // Replaces the held record (null: the next Instance() loads again).
    static void SetInstance(const AssetsConfig* config);

    // The physics layers searched by the ray casts that look for cars (content: a mask or layer names).
    engine::LayerMask CarsLayer;
    engine::TemplateRef PoliceCar;                    // spawned at every spawn of a COP_CHASE round
    const DriverScriptable* PoliceDriver = nullptr;   // the driver given to each police car
    std::vector<const engine::Sprite*> driverSprites; // portraits for drivers without their own

private:
    static inline const AssetsConfig* s_instance = nullptr;
    static inline uint64_t s_generation = 0; // engine::Resources::Generation() when s_instance was set
};
