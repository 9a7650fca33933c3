#pragma once
// The registry of the cars alive on the road, in registration order, with the history of the drivers
// and lanes that were registered (kept until Reset, also after the cars are gone).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Car;
class DriverScriptable;

class CarsManager : public engine::Component {
public:
    static void Reflect(auto& t) { t.Method("Reset", &CarsManager::Reset); }

    // Records the car with its driver record and lane (called by the car's Setup).
    void RegisterCar(Car* car);
    // Drops the car from the list and, while it still exists, destroys its object at the end of the
    // frame. The histories stay.
    void UnRegisterCar(Car* car);
    // Clears both histories (not the car list).
    void Reset();
    // Among the cars whose z is above `position.z` (not yet there), the nearest; the earlier
    // registered wins a tie; null when none qualifies.
    Car* GetClosestCar(const glm::vec3& position) const;
    // Null / none / -1 with "No cars were spawned" logged when there is nothing to give.
    Car* GetLastSpawnedCar() const;
    const DriverScriptable* GetLastSpawnedCarScriptable() const;
    int32_t GetLastSpawnedCarLane() const;

    // The live cars, registration order (a destroyed car leaves the list when it unregisters).
    std::vector<Car*> cars() const;
    size_t carCount() const { return m_cars.size(); }
    // Cars registered since the last Reset (gone ones included).
    size_t registeredCount() const { return m_driversHistory.size(); }

private:
    std::vector<engine::Ref<Car>> m_cars;
    std::vector<const DriverScriptable*> m_driversHistory;
    std::vector<int32_t> m_laneHistory;
};
