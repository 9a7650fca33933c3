#pragma once
// Keeps the world's running routines and resumes them in their phase: frame waits after Update,
// fixed waits after each physics step, end-of-frame waits after rendering.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's body up to its first wait before returning. `owner` may be null (a routine
    // of the world itself).
    RoutineHandle Start(RoutineOwner* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const RoutineOwner* owner);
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
        RoutineOwner* owner = nullptr;
        Entry* parent = nullptr;
        Entry* child = nullptr;  // the routine this one awaits, if any
        bool running = false;
        bool dead = false;
        // Copy of the promise's wait after the last resume, so the per-frame walks read only entries.
        WaitKind wait = WaitKind::None;
        int64_t frame = 0;
        double until = 0.0;
    };

    Entry* Add(RoutineOwner* owner, Routine::handle_type handle, Entry* parent);
    void Resume(Entry* entry);
    void Kill(Entry* entry);
    void CopyWait(Entry* entry);
    void NoteWait(const Entry* entry);
    template <class Ready>
    void ResumeWhere(Ready&& ready);
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_nextId = 1;
    int m_resumeDepth = 0;
    size_t m_dead = 0;            // dead entries not yet compacted away
    bool m_mayWaitFixed = false;  // some entry may wait for a fixed step (false: the walk is skipped)
    bool m_mayWaitEnd = false;    // likewise for the end of the frame
};

}  // namespace engine
