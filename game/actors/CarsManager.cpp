/*
 * Tracks cars in two ways: a list of those on the road, which shrinks as cars unregister, and
 * parallel driver and lane histories, which only Reset clears. The two can therefore disagree:
 * after A and B register and B leaves, the last spawned car is A while the last driver and lane
 * are still B's.
 */
#include "game/actors/CarsManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/actors/Car.h"

void CarsManager::RegisterCar(Car* car) {
    if (car == nullptr) {
        return;
    }
    m_cars.emplace_back(car);
    m_driversHistory.push_back(car->GetDriverDetails());
    m_laneHistory.push_back(car->lane());
}

void CarsManager::UnRegisterCar(Car* car) {
    auto it = std::find_if(m_cars.begin(), m_cars.end(), [car](const engine::Ref<Car>& c) { return c.Get() == car; });
    if (it != m_cars.end()) {
        m_cars.erase(it);
    }
    // The car's own OnDestroy unregisters as well, so this check keeps a car that is already being
    // destroyed from being destroyed a second time.
    if (car != nullptr && !car->gameObject().isDestroyed()) {
        engine::World::Current()->Destroy(&car->gameObject());
    }
}

void CarsManager::Reset() {
    m_driversHistory.clear();
    m_laneHistory.clear();
}

Car* CarsManager::GetClosestCar(const glm::vec3& position) const {
    Car* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<Car>& ref : m_cars) {
        Car* car = ref.Get();
        if (car == nullptr) {
            continue;
        }
        const glm::vec3 p = car->transform().position();
        if (p.z <= position.z) {
            continue;
        }
        // The distance is measured in full, so sideways offset counts: a car 10 units ahead in the
        // same lane beats one 9 ahead but 5 to the side, which is about 10.3 away.
        const float d = glm::distance(p, position);
        if (best == nullptr || d < bestDistance) {
            best = car;
            bestDistance = d;
        }
    }
    return best;
}

Car* CarsManager::GetLastSpawnedCar() const {
    if (m_cars.empty()) {
        engine::Log::Error("No cars were spawned");
        return nullptr;
    }
    return m_cars.back().Get();
}

const DriverScriptable* CarsManager::GetLastSpawnedCarScriptable() const {
    if (m_driversHistory.empty()) {
        engine::Log::Error("No cars were spawned");
        return nullptr;
    }
    return m_driversHistory.back();
}

int32_t CarsManager::GetLastSpawnedCarLane() const {
    if (m_laneHistory.empty()) {
        engine::Log::Error("No cars were spawned");
        return -1;
    }
    return m_laneHistory.back();
}

std::vector<Car*> CarsManager::cars() const {
    std::vector<Car*> result;
    result.reserve(m_cars.size());
    for (const engine::Ref<Car>& ref : m_cars) {
        if (Car* car = ref.Get()) {
            result.push_back(car);
        }
    }
    return result;
}
