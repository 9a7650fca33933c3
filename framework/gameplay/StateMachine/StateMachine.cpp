#include "framework/gameplay/StateMachine/StateMachine.h"

#include <string>

#include "engine/log/Check.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace ZBGameplay {

StateMachine::StateMachine(int32_t nStates, bool debug) : m_debug(debug) {
    const size_t count = nStates > 0 ? static_cast<size_t>(nStates) : 0;
    m_onEnterFunc.resize(count);
    m_onExitFunc.resize(count);
    m_onUpdateFunc.resize(count);
}

void StateMachine::RegisterState(int32_t state, Function onEnter, Function onUpdate, Function onExit) {
    ENGINE_FAIL_COND(!InRange(state));
    m_onEnterFunc[static_cast<size_t>(state)] = std::move(onEnter);
    m_onUpdateFunc[static_cast<size_t>(state)] = std::move(onUpdate);
    m_onExitFunc[static_cast<size_t>(state)] = std::move(onExit);
}

void StateMachine::SetState(int32_t state) {
    // An index outside the table would crash the next Update; it is refused here instead.
    ENGINE_FAIL_COND(!InRange(state));
    m_NextState = state;
    if (m_debug) {
        engine::Log::Message("SET From " + std::to_string(m_currentState) + " to " + std::to_string(state));
    }
}

void StateMachine::Update() {
    m_time += engine::Time::deltaTime();
    if (m_currentState != m_NextState) {
        if (m_currentState >= 0) {
            Execute(m_onExitFunc[static_cast<size_t>(m_currentState)]);
        }
        if (m_debug) {
            engine::Log::Message("From " + std::to_string(m_currentState) + " to " + std::to_string(m_NextState));
        }
        // Read again: the exit callback may have asked for another state.
        m_lastState = m_currentState;
        m_currentState = m_NextState;
        Execute(m_onEnterFunc[static_cast<size_t>(m_currentState)]);
        m_time = 0.0f;
    }
    // Before the first request there is no live state and nothing to run.
    if (m_currentState >= 0) {
        Execute(m_onUpdateFunc[static_cast<size_t>(m_currentState)]);
    }
}

void StateMachine::Execute(const Function& f) const {
    if (f) {
        f();
    }
}

} // namespace ZBGameplay
