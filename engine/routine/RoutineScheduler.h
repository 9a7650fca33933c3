#pragma once
// Keeps the world's running routines and resumes them in their phase: frame waits after Update,
// fixed waits after each physics step, end-of-frame waits after rendering.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's body up to its first wait before returning. `owner` may be null (a routine
    // of the world itself).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    void ResumeFrame();
    void ResumeFixed();
    void ResumeEndOfFrame();
    size_t Count() const;

    // Internal: a child routine awaited by `parent`. Returns true while the child still runs.
    bool StartChild(Routine::handle_type child, Routine::handle_type parent);

private:
    struct Entry {
        uint64_t id = 0;
        Routine::handle_type handle;
        const Component* owner = nullptr;
        Entry* parent = nullptr;
        bool running = false;
        bool dead = false;
    };

    Entry* Add(const Component* owner, Routine::handle_type handle, Entry* parent);
    void Resume(Entry* entry);
    void Kill(Entry* entry);
    void ResumeWhere(bool (*ready)(const Routine::promise_type&));
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_nextId = 1;
    int m_resumeDepth = 0;
};

}  // namespace engine
