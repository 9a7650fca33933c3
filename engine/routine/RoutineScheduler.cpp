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

RoutineScheduler::Entry* RoutineScheduler::Add(const Component* owner, Routine::handle_type handle, Entry* parent) {
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->handle = handle;
    entry->owner = owner;
    entry->parent = parent;
    handle.promise().entry = entry.get();
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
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
    // The child runs now, inside the parent's resume. When it completes synchronously the parent
    // goes on without suspending.
    entry->running = true;
    child.resume();
    entry->running = false;
    if (child.done() || entry->dead) {
        entry->parent = nullptr;
        Kill(entry);
        return false;
    }
    return true;
}

void RoutineScheduler::Kill(Entry* entry) {
    if (entry->dead && !entry->handle) {
        return;
    }
    entry->dead = true;
    // Children of a stopped routine stop with it.
    for (auto& e : m_entries) {
        if (e->parent == entry && !e->dead) {
            Kill(e.get());
        }
    }
    // A routine that is executing right now is destroyed once it suspends (see Resume).
    if (!entry->running && entry->handle) {
        entry->handle.destroy();
        entry->handle = {};
    }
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
            break;
        }
        Entry* parent = entry->parent;
        entry->parent = nullptr;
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

void RoutineScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry* e = m_entries[i].get();
        if (e->owner == owner && !e->dead) {
            Kill(e);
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

void RoutineScheduler::ResumeWhere(bool (*ready)(const Routine::promise_type&)) {
    // Routines started while we walk were already run to their first wait; the walk covers only the
    // entries that existed when it began.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = m_entries[i].get();
        if (e->dead || e->running || !e->handle) {
            continue;
        }
        if (ready(e->handle.promise())) {
            Resume(e);
        }
    }
    if (m_resumeDepth == 0) {
        Compact();
    }
}

void RoutineScheduler::ResumeFrame() {
    ResumeWhere([](const Routine::promise_type& p) {
        const int64_t now = Time::frameCount();
        if (now <= p.frame) {
            return false;
        }
        switch (p.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return Time::timeAsDouble() >= p.until;
        case WaitKind::Realtime: return Time::unscaledTimeAsDouble() >= p.until;
        case WaitKind::Until: return p.predicate && p.predicate();
        case WaitKind::While: return !(p.predicate && p.predicate());
        default: return false;
        }
    });
}

void RoutineScheduler::ResumeFixed() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == WaitKind::FixedUpdate; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; }),
                    m_entries.end());
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const std::unique_ptr<Entry>& e) { return !e->dead; }));
}

}  // namespace engine
