#pragma once
// A small table-driven state machine owned by one component (the AI car, the cop) and stepped by
// its owner's Update once per frame. States are indices of the owner's own `States` enumeration,
// which ends with COUNT. Changes are deferred: SetState only records the wish and the next Update
// applies it, so a request from a callback, an event or a contact never runs another state's code
// in the middle of the caller.
//
// Lifetime: a plain object owned by its component. Callbacks usually capture the owner's `this`;
// the machine must not outlive it. Request the first state before the first Update.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace ZBGameplay {

class StateMachine {
public:
    // No arguments, no result; usually a lambda that calls one of the owner's methods. May be empty.
    using Function = std::function<void()>;

    // nStates: the owner's States::COUNT. Logging off.
    template <class E>
    requires std::is_enum_v<E>
    explicit StateMachine(E nStates) : StateMachine(static_cast<int32_t>(nStates), false) {}
    // debug: write every request and change to the log.
    StateMachine(int32_t nStates, bool debug);

    // Stores the callbacks of one state (each may be empty); registering again replaces them.
    void RegisterState(int32_t state, Function onEnter, Function onUpdate, Function onExit);
    template <class E>
    requires std::is_enum_v<E>
    void RegisterState(E state, Function onEnter, Function onUpdate, Function onExit) {
        RegisterState(static_cast<int32_t>(state), std::move(onEnter), std::move(onUpdate), std::move(onExit));
    }

    // Records the wanted state; nothing else happens until the next Update.
    void SetState(int32_t state);
    template <class E>
    requires std::is_enum_v<E>
    void SetState(E state) { SetState(static_cast<int32_t>(state)); }

    // True when `state` is the live one (a pending request does not count).
    bool IsState(int32_t state) const { return state == m_currentState; }
    template <class E>
    requires std::is_enum_v<E>
    bool IsState(E state) const { return IsState(static_cast<int32_t>(state)); }

    int32_t GetState() const { return m_currentState; }  // -1 before the first change
    int32_t GetLastState() const { return m_lastState; } // -1 until the second change
    float GetStateTime() const { return m_time; }        // scaled seconds in the live state

    // Adds the scaled frame time, applies a pending change (exit, enter, time reset) and runs the
    // live state's update callback, in that order.
    void Update();

private:
    void Execute(const Function& f) const;
    bool InRange(int32_t state) const { return state >= 0 && state < static_cast<int32_t>(m_onEnterFunc.size()); }

    int32_t m_currentState = -1;
    int32_t m_NextState = -1;
    int32_t m_lastState = -1;
    bool m_debug = false;
    std::vector<Function> m_onEnterFunc;
    std::vector<Function> m_onExitFunc;
    std::vector<Function> m_onUpdateFunc;
    float m_time = 0.0f;
};

} // namespace ZBGameplay
