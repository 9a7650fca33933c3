/*
 * Keeps one list of enabled agents per world and advances it from a system that Install adds to
 * the world. The system's callback owns the list, while the static registry only maps world ids to
 * weak pointers. AddAgent and RemoveAgent look up the current world's list and do nothing if there
 * is none.
 */
#include "engine/nav/Nav.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct AgentList {
    std::vector<Ref<NavAgent>> agents;
    std::vector<Ref<NavAgent>> snapshot;

    void Advance(float dt) {
        // Agents enabled or disabled by another agent's move take effect next frame.
        snapshot = agents;
        for (const Ref<NavAgent>& ref : snapshot) {
            NavAgent* agent = ref.Get();
            // The snapshot may still hold an agent that was destroyed or disabled earlier in this
            // pass, so each is checked just before its move.
            if (agent != nullptr && agent->isActiveAndEnabled()) {
                agent->Advance(dt);
            }
        }
        // Dead references are dropped only after the loop.
        agents.erase(std::remove_if(agents.begin(), agents.end(), [](const Ref<NavAgent>& r) { return !r; }),
                     agents.end());
    }
};

struct Installed {
    uint64_t worldId;
    // Weak, so the registry does not keep a list alive once its world's system is gone.
    std::weak_ptr<AgentList> list;
};

std::vector<Installed>& Registry() {
    static std::vector<Installed> s_registry;
    return s_registry;
}

std::shared_ptr<AgentList> Find(const World* world) {
    if (world == nullptr) {
        return nullptr;
    }
    for (const Installed& entry : Registry()) {
        if (entry.worldId == world->id()) {
            return entry.list.lock();
        }
    }
    return nullptr;
}

}  // namespace

void Nav::RegisterTypes() { RegisterComponent<NavAgent>("NavAgent"); }

void Nav::Install(World& world) {
    if (Find(&world) != nullptr) {
        return;
    }
    auto& registry = Registry();
    // Entries of worlds whose list has gone are swept here, so the registry does not grow with
    // each new world.
    registry.erase(std::remove_if(registry.begin(), registry.end(), [](const Installed& e) { return e.list.expired(); }),
                   registry.end());
    auto list = std::make_shared<AgentList>();
    registry.push_back({world.id(), list});
    world.ForEachObject(false, [&](GameObject& object) {
        for (NavAgent* agent : object.GetComponents<NavAgent>()) {
            // Agents enabled before the list existed found nothing to join in AddAgent, so they
            // are collected here.
            if (agent->hasAwoken() && agent->isActiveAndEnabled()) {
                list->agents.emplace_back(agent);
            }
        }
        return true;
    });
    world.AddSystem(FramePhase::Animation, [list] { list->Advance(Time::deltaTime()); });
}

void Nav::AddAgent(NavAgent& agent) {
    if (auto list = Find(World::Current())) {
        list->agents.emplace_back(&agent);
    }
}

void Nav::RemoveAgent(NavAgent& agent) {
    if (auto list = Find(World::Current())) {
        auto& agents = list->agents;
        agents.erase(std::remove_if(agents.begin(), agents.end(),
                                    [&agent](const Ref<NavAgent>& r) { return r.Get() == &agent || !r; }),
                     agents.end());
    }
}

}  // namespace engine
