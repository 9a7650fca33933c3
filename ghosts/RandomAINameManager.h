#pragma once
// Believable names for AI rivals, drawn in turn from two lists authored in content ("Ranking/AINames",
// read on first use): the plain list (255 names in mixed scripts) and the restricted one (260 in Latin
// script) for fonts or places that need it. Both draws share one index, which wraps against the list
// being read before it reads: a plain draw after restricted ones past 255 starts the plain list over.

#include <cstdint>
#include <string>
#include <vector>

namespace ZBGameplay {

class RandomAINameManager {
public:
    static constexpr const char* RESOURCE_PATH = "Ranking/AINames";

    // Seeds the engine's generator when newSeed > 0, then shuffles both lists in place: for i from n - 1
    // down to 1, j uniform in 0..i - 1, swap i and j (every name moves).
    static void ShuffleList(int32_t newSeed);
    // The name at the shared index, then the index moves on; "" (and an error) when the list is empty.
    static std::string GetRandomName();
    static std::string GetRandomNameRestricted();

    static const std::vector<std::string>& NameList();
    static const std::vector<std::string>& NameListRestricted();
    static int32_t currentIndex() { return s().m_currentIndex; }
    // Reads the lists from content again and sets the index to 0 (a new run, or a test).
    static void Reload();

private:
    struct State {
        bool loaded = false;
        int32_t m_currentIndex = 0;
        std::vector<std::string> m_nameList;
        std::vector<std::string> m_nameListRestricted;
    };
    static State& s();
    static void EnsureLoaded();
    static std::string Draw(const std::vector<std::string>& list);
};

} // namespace ZBGameplay
