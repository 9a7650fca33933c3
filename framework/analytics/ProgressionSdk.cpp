/*
 * Stands in for the SDK on desktop by logging each progression call and keeping it in memory.
 * Initialize only sets a flag and logs; AddProgressionEvent records calls whatever that flag says.
 * Calls and the flag share one static state, which Reset replaces as a whole.
 */
#include "framework/analytics/ProgressionSdk.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace ZBAnalytics::Analytics {
namespace {

struct State {
    bool initialized = false;
    std::deque<ProgressionSdk::ProgressionCall> calls;
};

// A function-local static is built on first use, so code running during static initialisation can
// already reach it.
State& S() {
    static State s_state;
    return s_state;
}

const char* StatusName(ProgressionSdk::Status status) {
    switch (status) {
    case ProgressionSdk::Status::Start:
        return "start";
    case ProgressionSdk::Status::Complete:
        return "complete";
    case ProgressionSdk::Status::Fail:
        return "fail";
    }
    return "?";
}

} // namespace

void ProgressionSdk::Initialize() {
    S().initialized = true;
    engine::Log::Debug("Analytics SDK: initialised (desktop: calls are logged, not sent)");
}

bool ProgressionSdk::IsInitialized() {
    return S().initialized;
}

void ProgressionSdk::AddProgressionEvent(Status status, const std::string& progression01,
                                         const std::string& progression02, const std::string& progression03,
                                         std::optional<int> score) {
    engine::Log::Debug(fmt::format("Analytics SDK: progression {} {}:{}:{}{}", StatusName(status), progression01,
                                   progression02, progression03, score ? fmt::format(" score {}", *score) : ""));
    auto& calls = S().calls;
    calls.push_back({status, progression01, progression02, progression03, score});
    // Oldest first: with 256 calls kept, the 257th is appended and then the first is dropped.
    while (calls.size() > MAX_CALLS) {
        calls.pop_front();
    }
}

// This is the live queue, not a copy: later events and Reset change what the caller sees.
const std::deque<ProgressionSdk::ProgressionCall>& ProgressionSdk::Calls() {
    return S().calls;
}

void ProgressionSdk::Reset() {
    S() = State{};
}

} // namespace ZBAnalytics::Analytics
