/*
 * Forwards component calls to the owning game object and the current world. Enable changes and
 * routine calls look the world up each time and do without it when there is none. Routines are
 * filed under the address of the component's own owner member, which is how they are later stopped
 * together.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// Member fields outlive this body, so the owner's address is still a valid key here.
Component::~Component() {
    World* world = World::Current();
    if (world != nullptr) {
        world->routines().StopAll(&m_routineOwner);
    }
}

void Component::FixedUpdate() { m_unusedHooks |= World::HOOK_FIXED_UPDATE; }
void Component::Update() { m_unusedHooks |= World::HOOK_UPDATE; }
void Component::LateUpdate() { m_unusedHooks |= World::HOOK_LATE_UPDATE; }

Transform& Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::name() const { return m_gameObject->name(); }

std::string Component::TypeName() const {
    if (const ComponentType* type = TypeRegistry::Find(*this)) {
        return type->name;
    }
    // The text is implementation-defined and may be mangled, so it suits messages rather than
    // lookups.
    return typeid(*this).name();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    World* world = World::Current();
    // A component not attached yet (content loading sets the flag first) only keeps the flag.
    if (world == nullptr || m_destroyed || m_gameObject == nullptr || !m_gameObject->activeInHierarchy()) {
        return;
    }
    // Waking comes first even when disabling: SetEnabled(false) on an unawoken component of an
    // active object still wakes it.
    if (!m_awoken) {
        world->WakeComponent(*this);
    }
    // Testing m_onEnableCalled keeps the world from enabling or disabling twice in a row.
    if (enabled && !m_onEnableCalled) {
        world->EnableComponent(*this);
    } else if (!enabled && m_onEnableCalled) {
        world->DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_onEnableCalled && m_gameObject->activeInHierarchy();
}

bool Component::CompareTag(std::string_view tag) const { return m_gameObject->CompareTag(tag); }

// The component's own enabled flag is not tested, so a disabled component on an active object can
// still start routines.
RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = World::Current();
    if (world == nullptr) {
        return {};
    }
    if (m_destroyed || !m_gameObject->activeInHierarchy()) {
        Log::Error(fmt::format("Routine couldn't be started because the game object '{}' is inactive!", name()));
        return {};
    }
    return world->routines().Start(&m_routineOwner, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* world = World::Current()) {
        world->routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (World* world = World::Current()) {
        world->routines().StopAll(&m_routineOwner);
    }
}

}  // namespace engine
