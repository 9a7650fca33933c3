#pragma once
// Routines: C++20 coroutines owned by a component and resumed once per frame by the world.
//
//   engine::Routine Car::Blink() {
//       co_await engine::WaitForSeconds{0.5f};   // game time: frozen at time scale 0
//       co_await engine::NextFrame{};
//       co_await Flash();                        // another routine, run to its end
//   }
//   StartRoutine(Blink());   // runs up to the first wait before it returns
//
// A member routine keeps `this`: it is safe because routines stop with their component's object
// (deactivation or destroy). Any other object must be held by Ref<T> across a co_await.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until, While, Child };

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        handle_type child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(handle_type parent);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int64_t frame = 0;
        std::function<bool()> predicate;
        void* entry = nullptr;  // the scheduler's bookkeeping for this routine
        RoutineScheduler* scheduler = nullptr;  // the scheduler that runs it (set when it starts)

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForFixedUpdate);
        Suspend await_transform(WaitForEndOfFrame);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.Release()}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is dropped without running.
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    handle_type Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(handle_type handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    handle_type m_handle;
};

}  // namespace engine
