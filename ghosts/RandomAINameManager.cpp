/*
 * Hands out names for AI rivals from two lists that are read from content when a caller first
 * needs them. The lists, the loaded flag and the read index sit in one function-local static, so
 * every caller shares them. Reading or shuffling goes through EnsureLoaded first, and then Shuffle
 * or Draw works on that state.
 */
#include "ghosts/RandomAINameManager.h"

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "ghosts/AINameLists.h"

namespace ZBGameplay {
namespace {

void Shuffle(std::vector<std::string>& list) {
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 1; --i) {
        const int32_t j = engine::Random::Range(0, i);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

} // namespace

RandomAINameManager::State& RandomAINameManager::s() {
    static State s_state;
    return s_state;
}

void RandomAINameManager::EnsureLoaded() {
    State& state = s();
    if (state.loaded) {
        return;
    }
    // Set before the load, so a failed load leaves both lists empty and is not tried again until
    // Reload.
    state.loaded = true;
    if (const AINameLists* lists = engine::Resources::Load<AINameLists>(RESOURCE_PATH)) {
        state.m_nameList = lists->m_nameList;
        state.m_nameListRestricted = lists->m_nameListRestricted;
    }
}

void RandomAINameManager::Reload() {
    s() = State{};
    EnsureLoaded();
}

const std::vector<std::string>& RandomAINameManager::NameList() {
    EnsureLoaded();
    return s().m_nameList;
}

const std::vector<std::string>& RandomAINameManager::NameListRestricted() {
    EnsureLoaded();
    return s().m_nameListRestricted;
}

// The shared index is left alone: later draws go on from the same place in the new order.
void RandomAINameManager::ShuffleList(int32_t newSeed) {
    EnsureLoaded();
    if (newSeed > 0) {
        engine::Random::InitState(newSeed);
    }
    // Both shuffles use one random sequence, so swapping these two calls changes the result for a
    // given seed.
    Shuffle(s().m_nameList);
    Shuffle(s().m_nameListRestricted);
}

std::string RandomAINameManager::Draw(const std::vector<std::string>& list) {
    State& state = s();
    if (list.empty()) {
        engine::Log::Error("No AI names to draw from: the name list is empty");
        return {};
    }
    const int32_t size = static_cast<int32_t>(list.size());
    if (state.m_currentIndex < 0 || state.m_currentIndex >= size) {
        state.m_currentIndex = 0;
    }
    std::string name = list[static_cast<size_t>(state.m_currentIndex)];
    // With 255 names, index 254 is followed by 0.
    state.m_currentIndex = (state.m_currentIndex + 1) % size;
    return name;
}

std::string RandomAINameManager::GetRandomName() {
    EnsureLoaded();
    return Draw(s().m_nameList);
}

std::string RandomAINameManager::GetRandomNameRestricted() {
    EnsureLoaded();
    return Draw(s().m_nameListRestricted);
}

} // namespace ZBGameplay
