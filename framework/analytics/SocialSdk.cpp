/*
 * Stands in for a social SDK by logging each app event or activation and then keeping it in a
 * bounded queue. The queue and the initialised flag live in one function-local state that all the
 * static methods share. Logging an event does not require Init first.
 */
#include "framework/analytics/SocialSdk.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace ZBAnalytics::Analytics {
namespace {

struct State {
    bool initialized = false;
    std::deque<SocialSdk::AppEvent> calls;
};

State& S() {
    static State s_state;
    return s_state;
}

// Adds at the back and trims from the front, so with a limit of 256 the 257th call pushes out the
// first.
void Keep(SocialSdk::AppEvent event) {
    auto& calls = S().calls;
    calls.push_back(std::move(event));
    while (calls.size() > SocialSdk::MAX_CALLS) {
        calls.pop_front();
    }
}

} // namespace

void SocialSdk::Init(const std::function<void()>& completion) {
    // Set before the callback runs, so a completion that asks IsInitialized gets true.
    S().initialized = true;
    engine::Log::Debug("Social SDK: initialised (desktop: calls are logged, not sent)");
    if (completion) {
        completion();
    }
}

bool SocialSdk::IsInitialized() {
    return S().initialized;
}

void SocialSdk::ActivateApp() {
    engine::Log::Debug("Social SDK: app activated");
    AppEvent event;
    event.activation = true;
    Keep(std::move(event));
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const std::map<std::string, ParamValue>& parameters) {
    std::string line = fmt::format("Social SDK: app event {}", name);
    for (const auto& [key, value] : parameters) {
        line += fmt::format(" {}={}", key, ParamValueText(value));
    }
    engine::Log::Debug(line);
    Keep({name, valueToSum, parameters, false});
}

// Refers to the live queue, so later calls and Reset change what the caller sees; copy it to keep
// a snapshot.
const std::deque<SocialSdk::AppEvent>& SocialSdk::Calls() {
    return S().calls;
}

void SocialSdk::Reset() {
    S() = State{};
}

} // namespace ZBAnalytics::Analytics
