/*
 * Each fixed step compares the world shapes of the registered colliders pair by pair and reports
 * the pairs that began to overlap since the pass before. Add gives each new registration its own
 * serial, and the overlaps remembered between passes are keyed by serials, not pointers. Step
 * finishes its search before it calls a handler, so handlers can change the collider list without
 * disturbing it. A registry finds the pass by world id but holds it weakly; the system added to
 * the world keeps it alive.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

struct Installed {
    uint64_t worldId;
    std::weak_ptr<Physics2D> pass;
};

std::vector<Installed>& Registry() {
    static std::vector<Installed> s_registry;
    return s_registry;
}

void Dispatch(Collider2D& to, Collider2D& other) {
    // A snapshot: a handler may add or remove components of its object.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : to.gameObject().components()) {
        if (dynamic_cast<ITriggerHandler2D*>(c.get()) != nullptr && c->hasAwoken()) {
            listeners.emplace_back(c.get());
        }
    }
    const Ref<Collider2D> otherRef(&other);
    for (const Ref<Component>& ref : listeners) {
        Component* c = ref.Get();
        Collider2D* o = otherRef.Get();
        // Resolved again for each listener, because the handler called just before may have
        // destroyed this listener or the other shape.
        if (c == nullptr || o == nullptr || c->isDestroyed()) {
            continue;
        }
        try {
            dynamic_cast<ITriggerHandler2D*>(c)->OnTriggerEnter2D(*o);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
}

} // namespace

void Physics2D::RegisterTypes() {
    RegisterComponent<BoxCollider2D>("BoxCollider2D");
    RegisterComponent<CircleCollider2D>("CircleCollider2D");
}

Physics2D* Physics2D::Find(const World* world) {
    if (world == nullptr) {
        return nullptr;
    }
    for (const Installed& entry : Registry()) {
        if (entry.worldId == world->id()) {
            return entry.pass.lock().get();
        }
    }
    return nullptr;
}

Physics2D& Physics2D::Install(World& world) {
    if (Physics2D* existing = Find(&world)) {
        return *existing;
    }
    auto& registry = Registry();
    registry.erase(
        std::remove_if(registry.begin(), registry.end(), [](const Installed& e) { return e.pass.expired(); }),
        registry.end());
    auto pass = std::make_shared<Physics2D>();
    registry.push_back({world.id(), pass});
    // Shapes that were enabled before the pass existed are picked up here.
    world.ForEachObject(false, [&](GameObject& object) {
        for (Collider2D* collider : object.GetComponents<Collider2D>()) {
            if (collider->hasAwoken() && collider->isActiveAndEnabled()) {
                pass->Add(*collider);
            }
        }
        return true;
    });
    // The captured pointer is the lasting owner: once Install returns, the pass lives as long as
    // this system does.
    world.AddSystem(FramePhase::FixedStep, [pass] { pass->Step(); });
    return *pass;
}

void Physics2D::Add(Collider2D& collider) {
    // A second Add keeps the first entry and its serial, so overlaps already reported are not
    // raised again.
    for (const Entry& e : m_colliders) {
        if (e.collider.Get() == &collider) {
            return;
        }
    }
    m_colliders.push_back({Ref<Collider2D>(&collider), m_nextSerial++});
}

void Physics2D::Remove(Collider2D& collider) {
    m_colliders.erase(std::remove_if(m_colliders.begin(), m_colliders.end(),
                                     [&](const Entry& e) { return e.collider.Get() == &collider; }),
                      m_colliders.end());
}

void Physics2D::Step() {
    // Destroyed shapes whose OnDisable never reached us (a destroyed world order) drop out here.
    m_colliders.erase(std::remove_if(m_colliders.begin(), m_colliders.end(),
                                     [](const Entry& e) { return e.collider.Get() == nullptr; }),
                      m_colliders.end());
    // World shapes are computed once per pass, not once per pair. The raw pointers hold because no
    // handler runs during the search.
    struct Live {
        Collider2D* collider;
        uint64_t serial;
        Collider2D::WorldShape shape;
    };
    std::vector<Live> live;
    live.reserve(m_colliders.size());
    for (const Entry& e : m_colliders) {
        live.push_back({e.collider.Get(), e.serial, e.collider.Get()->worldShape()});
    }
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> enters;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Live& a = live[i];
            const Live& b = live[j];
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) {
                continue;
            }
            if (&a.collider->gameObject() == &b.collider->gameObject()) {
                continue;
            }
            if (!Collider2D::Overlap(a.shape, b.shape)) {
                continue;
            }
            // Ordered, so serials 7 and 3 give the key (3, 7) whichever comes first in the list.
            const auto key = std::minmax(a.serial, b.serial);
            now.insert(key);
            if (!m_overlaps.contains(key)) {
                enters.emplace_back(a.collider, b.collider);
            }
        }
    }
    // Replacing the whole set forgets the pairs that separated and those of removed colliders,
    // which is why Remove leaves m_overlaps alone.
    m_overlaps = std::move(now);
    // Handlers run after the whole search, so what they change is seen by the next pass.
    for (auto& [a, b] : enters) {
        if (a && b) {
            Dispatch(*a, *b);
        }
        // Asked again, since the first dispatch may have destroyed either shape.
        if (a && b) {
            Dispatch(*b, *a);
        }
    }
}

} // namespace engine
