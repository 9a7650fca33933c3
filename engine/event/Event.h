#pragma once
// A multicast event slot, the C++ form of the game's static events. Handlers are object + member
// function, static functions, or callables (lambdas). Raise calls a snapshot of the handlers in
// subscription order: a handler added or removed during a raise takes effect from the next raise,
// so a handler that an earlier handler unsubscribes (or whose object it destroys) is still called
// this time. Objects must stay alive while subscribed; the world's deferred Destroy keeps that true
// within a frame. Main thread only. Do not destroy the event itself from one of its handlers.

#include "engine/log/Check.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using StaticFunction = void (*)(Args...);

    Event() = default;
    // Subscriptions belong to one slot; copying them would call handlers twice.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Object + member function (const or not, possibly of a base class). The same pair may be
    // subscribed more than once and is then called once per subscription. Returns the subscription id.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args&...>
    int Subscribe(T* object, M method) {
        ENGINE_FAIL_COND_V(object == nullptr || method == nullptr, 0);
        static_assert(sizeof(M) <= CALLABLE_SIZE, "member function pointer larger than expected");
        Slot slot;
        slot.invoke = &InvokeMember<T, M>;
        slot.target = const_cast<void*>(static_cast<const void*>(object));
        slot.kind = &KIND_TAG<M>;
        std::memcpy(slot.callable, &method, sizeof(M));
        return Add(std::move(slot));
    }

    // Removes the most recent subscription of this object and method; false when there is none.
    // Objects compare by the address passed (with multiple inheritance, use the same class pointer
    // for Subscribe and Unsubscribe).
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    bool Unsubscribe(T* object, M method) {
        const void* target = static_cast<const void*>(object);
        for (size_t i = m_slots.size(); i-- > 0;) {
            const Slot& slot = m_slots[i];
            if (slot.kind == &KIND_TAG<M> && slot.target == target) {
                M stored;
                std::memcpy(&stored, slot.callable, sizeof(M));
                if (stored == method) {
                    m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
        }
        return false;
    }

    // A static (free) function; compares by function address.
    int Subscribe(StaticFunction function) {
        ENGINE_FAIL_COND_V(function == nullptr, 0);
        Slot slot;
        slot.invoke = &InvokeStatic;
        slot.kind = &KIND_TAG<StaticFunction>;
        std::memcpy(slot.callable, &function, sizeof function);
        return Add(std::move(slot));
    }

    // Removes the most recent subscription of this static function; false when there is none.
    bool Unsubscribe(StaticFunction function) {
        for (size_t i = m_slots.size(); i-- > 0;) {
            const Slot& slot = m_slots[i];
            if (slot.kind == &KIND_TAG<StaticFunction>) {
                StaticFunction stored;
                std::memcpy(&stored, slot.callable, sizeof stored);
                if (stored == function) {
                    m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
        }
        return false;
    }

    // Any other callable (a capturing lambda, a std::function). Callables cannot be compared, so keep
    // the returned id to unsubscribe. A captureless lambda converts to StaticFunction instead.
    template <class F>
        requires(std::is_invocable_v<std::decay_t<F>&, Args&...> && !std::is_convertible_v<F, StaticFunction>)
    int Subscribe(F&& handler) {
        auto function = std::make_shared<std::function<void(Args...)>>(std::forward<F>(handler));
        ENGINE_FAIL_COND_V(!*function, 0);
        Slot slot;
        slot.invoke = &InvokeFunction;
        slot.function = std::move(function);
        return Add(std::move(slot));
    }

    // Removes the subscription with this id (any kind); false when it is already gone.
    bool Unsubscribe(int id) {
        for (size_t i = m_slots.size(); i-- > 0;) {
            if (m_slots[i].id == id) {
                m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // Calls every handler subscribed when the raise begins, oldest first. No subscribers: nothing
    // happens and nothing is allocated. A handler may raise this same event again. An exception from a
    // handler stops the raise and reaches the caller.
    void Raise(Args... args) {
        if (m_slots.empty()) {
            return;
        }
        // One snapshot buffer per nesting depth, kept between raises so steady raising does not allocate.
        const size_t depth = m_depth;
        if (m_snapshots.size() <= depth) {
            m_snapshots.emplace_back();
        }
        m_snapshots[depth].assign(m_slots.begin(), m_slots.end());
        DepthGuard guard(*this);
        // Index afresh each time: a nested raise may grow m_snapshots, which moves the inner vectors
        // (their element storage, and so the slot references, stay put).
        const size_t count = m_snapshots[depth].size();
        for (size_t i = 0; i < count; ++i) {
            const Slot& slot = m_snapshots[depth][i];
            slot.invoke(slot, args...);
        }
    }

    size_t Count() const { return m_slots.size(); }
    // Drops every subscription; a raise in progress still finishes its snapshot.
    void Clear() { m_slots.clear(); }

private:
    static constexpr size_t CALLABLE_SIZE = 2 * sizeof(void*);

    // One address per handler kind, so a stored callable is only read back as the type it was.
    template <class M>
    static constexpr char KIND_TAG = 0;

    struct Slot;
    using Invoker = void (*)(const Slot&, Args&...);

    struct Slot {
        Invoker invoke = nullptr;
        void* target = nullptr;
        const void* kind = nullptr;
        alignas(void*) unsigned char callable[CALLABLE_SIZE] = {};
        std::shared_ptr<std::function<void(Args...)>> function;
        int id = 0;
    };

    struct DepthGuard {
        explicit DepthGuard(Event& event) : m_event(event) { ++m_event.m_depth; }
        ~DepthGuard() {
            --m_event.m_depth;
            // Release shared callables now but keep the capacity for the next raise.
            m_event.m_snapshots[m_event.m_depth].clear();
        }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        Event& m_event;
    };

    template <class T, class M>
    static void InvokeMember(const Slot& slot, Args&... args) {
        M method;
        std::memcpy(&method, slot.callable, sizeof(M));
        (static_cast<T*>(slot.target)->*method)(args...);
    }

    static void InvokeStatic(const Slot& slot, Args&... args) {
        StaticFunction function;
        std::memcpy(&function, slot.callable, sizeof function);
        function(args...);
    }

    static void InvokeFunction(const Slot& slot, Args&... args) { (*slot.function)(args...); }

    int Add(Slot&& slot) {
        slot.id = m_nextId++;
        m_slots.push_back(std::move(slot));
        return m_slots.back().id;
    }

    std::vector<Slot> m_slots;
    std::vector<std::vector<Slot>> m_snapshots;
    size_t m_depth = 0;
    int m_nextId = 1;
};

}  // namespace engine
