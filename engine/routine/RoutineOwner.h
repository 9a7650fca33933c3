#pragma once
// What the scheduler knows of a routine's owner: its identity and how many of its routines are live
// (stopping an owner with none skips the scheduler's list). Components hold one; the scheduler
// needs nothing else of them.

#include <cstdint>

namespace engine {

// Identifies one started routine so that it can be stopped; 0 means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class RoutineOwner {
public:
    RoutineOwner() = default;
    // A copy owns no routines.
    RoutineOwner(const RoutineOwner&) {}
    RoutineOwner& operator=(const RoutineOwner&) { return *this; }

    uint32_t liveRoutines() const { return m_routineCount; }

private:
    friend class RoutineScheduler;
    uint32_t m_routineCount = 0;
};

}  // namespace engine
