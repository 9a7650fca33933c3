#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries) {
        if (e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
}

RoutineScheduler::Entry* RoutineScheduler::Add(RoutineOwner* owner, Routine::handle_type handle, Entry* parent) {
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->handle = handle;
    entry->owner = owner;
    entry->parent = parent;
    if (owner != nullptr) {
        ++owner->m_routineCount;
    }
    handle.promise().entry = entry.get();
    handle.promise().scheduler = this;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

RoutineHandle RoutineScheduler::Start(RoutineOwner* owner, Routine routine) {
    Routine::handle_type handle = routine.Release();
    if (!handle) {
        return {};
    }
    Entry* entry = Add(owner, handle, nullptr);
    const uint64_t id = entry->id;
    Resume(entry);
    return RoutineHandle{id};
}

bool RoutineScheduler::StartChild(Routine::handle_type child, Routine::handle_type parent) {
    auto* parentEntry = static_cast<Entry*>(parent.promise().entry);
    Entry* entry = Add(parentEntry != nullptr ? parentEntry->owner : nullptr, child, parentEntry);
    if (parentEntry != nullptr) {
        parentEntry->child = entry;
    }
    // The child runs now, inside the parent's resume. When it completes synchronously the parent
    // goes on without suspending.
    entry->running = true;
    child.resume();
    entry->running = false;
    if (child.done() || entry->dead) {
        entry->parent = nullptr;
        if (parentEntry != nullptr) {
            parentEntry->child = nullptr;
        }
        Kill(entry);
        // A child that stopped its own parent (say, by deactivating the object) must not let the
        // parent run on: the parent suspends here and Resume destroys it.
        return parentEntry != nullptr && parentEntry->dead;
    }
    CopyWait(entry);
    return true;
}

void RoutineScheduler::Kill(Entry* entry) {
    if (entry->dead && !entry->handle) {
        return;
    }
    if (!entry->dead) {
        entry->dead = true;
        ++m_dead;
        // The owner is alive here: an owner stops all its routines before its memory goes.
        if (entry->owner != nullptr) {
            --entry->owner->m_routineCount;
        }
    }
    // The child of a stopped routine stops with it.
    if (Entry* child = std::exchange(entry->child, nullptr); child != nullptr && !child->dead) {
        Kill(child);
    }
    // A routine that is executing right now is destroyed once it suspends (see Resume).
    if (!entry->running && entry->handle) {
        entry->handle.destroy();
        entry->handle = {};
    }
}

void RoutineScheduler::CopyWait(Entry* entry) {
    const Routine::promise_type& p = entry->handle.promise();
    entry->wait = p.wait;
    entry->frame = p.frame;
    entry->until = p.until;
    NoteWait(entry);
}

void RoutineScheduler::NoteWait(const Entry* entry) {
    m_mayWaitFixed |= entry->wait == WaitKind::FixedUpdate;
    m_mayWaitEnd |= entry->wait == WaitKind::EndOfFrame;
}

void RoutineScheduler::Resume(Entry* entry) {
    ++m_resumeDepth;
    while (entry != nullptr) {
        entry->running = true;
        entry->handle.promise().wait = WaitKind::None;
        entry->handle.resume();
        entry->running = false;
        if (entry->dead) {
            Kill(entry);
            break;
        }
        if (!entry->handle.done()) {
            CopyWait(entry);
            break;
        }
        Entry* parent = entry->parent;
        entry->parent = nullptr;
        if (parent != nullptr) {
            parent->child = nullptr;
        }
        Kill(entry);
        entry = (parent != nullptr && !parent->dead) ? parent : nullptr;
    }
    --m_resumeDepth;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) {
        return;
    }
    for (auto& e : m_entries) {
        if (e->id == handle.id) {
            Kill(e.get());
            return;
        }
    }
}

void RoutineScheduler::StopAll(const RoutineOwner* owner) {
    // Most components never start a routine: no need to look through everybody's.
    if (owner != nullptr && owner->m_routineCount == 0) {
        return;
    }
    // Newest first: objects that come and go (cars, effects) own the recent routines, while the
    // long-lived managers' routines sit at the front.
    for (size_t i = m_entries.size(); i-- > 0;) {
        Entry* e = m_entries[i].get();
        if (e->owner == owner && !e->dead) {
            Kill(e);
            if (owner != nullptr && owner->m_routineCount == 0) {
                return;
            }
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : m_entries) {
        if (e->id == handle.id) {
            return !e->dead;
        }
    }
    return false;
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready&& ready) {
    // Routines started while we walk were already run to their first wait; the walk covers only the
    // entries that existed when it began. The "may wait" flags are rebuilt by the walk.
    m_mayWaitFixed = false;
    m_mayWaitEnd = false;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = m_entries[i].get();
        if (e->dead || !e->handle) {
            continue;
        }
        if (!e->running && ready(*e)) {
            Resume(e);
        } else {
            NoteWait(e);
        }
    }
    if (m_resumeDepth == 0 && m_dead != 0) {
        Compact();
    }
}

void RoutineScheduler::ResumeFrame() {
    const int64_t now = Time::frameCount();
    const double time = Time::timeAsDouble();
    const double unscaled = Time::unscaledTimeAsDouble();
    ResumeWhere([now, time, unscaled](const Entry& e) {
        if (now <= e.frame) {
            return false;
        }
        switch (e.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return time >= e.until;
        case WaitKind::Realtime: return unscaled >= e.until;
        case WaitKind::Until: {
            const auto& p = e.handle.promise();
            return p.predicate && p.predicate();
        }
        case WaitKind::While: {
            const auto& p = e.handle.promise();
            return !(p.predicate && p.predicate());
        }
        default: return false;
        }
    });
}

void RoutineScheduler::ResumeFixed() {
    if (m_mayWaitFixed) {
        ResumeWhere([](const Entry& e) { return e.wait == WaitKind::FixedUpdate; });
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (m_mayWaitEnd) {
        ResumeWhere([](const Entry& e) { return e.wait == WaitKind::EndOfFrame; });
    }
}

void RoutineScheduler::Compact() {
    const size_t before = m_entries.size();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; }),
                    m_entries.end());
    m_dead -= before - m_entries.size();
}

size_t RoutineScheduler::Count() const { return m_entries.size() - m_dead; }

}  // namespace engine
