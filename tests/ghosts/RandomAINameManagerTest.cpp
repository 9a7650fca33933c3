#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "ghosts/GhostsRegistration.h"
#include "ghosts/RandomAINameManager.h"

using ZBGameplay::RandomAINameManager;

namespace {

class GhostsNames : public ::testing::Test {
protected:
    void SetUp() override {
        ZBGameplay::RegisterGhostsTypes();
        engine::Resources::SetContentRoot(PATROLDAY_TEST_CONTENT_DIR);
        RandomAINameManager::Reload();
    }
    void TearDown() override { RandomAINameManager::Reload(); }
};

bool HasNonAscii(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

TEST_F(GhostsNames, TheAuthoredListsHaveTheirGroupsInOrder) {
    const auto& plain = RandomAINameManager::NameList();
    const auto& restricted = RandomAINameManager::NameListRestricted();
    ASSERT_EQ(plain.size(), 255u);
    ASSERT_EQ(restricted.size(), 260u);
    struct Group {
        size_t first;
        size_t count;
        bool latin;
    };
    // English male, Han, hiragana, Hangul, nicknames, English female, Han, hiragana, Hangul, nicknames, two more.
    const Group plainGroups[] = {{0, 62, true},    {62, 20, false}, {82, 11, false},  {93, 10, false},
                                 {103, 24, true},  {127, 61, true}, {188, 20, false}, {208, 11, false},
                                 {219, 10, false}, {229, 24, true}, {253, 2, true}};
    for (const Group& g : plainGroups) {
        for (size_t i = g.first; i < g.first + g.count; ++i) {
            EXPECT_EQ(HasNonAscii(plain[i]), !g.latin) << i << " " << plain[i];
        }
    }
    // One Chinese male name has a trailing space; one Chinese female name is there twice.
    EXPECT_EQ(
        std::count_if(plain.begin() + 62, plain.begin() + 82, [](const std::string& n) { return n.back() == ' '; }), 1);
    EXPECT_EQ(std::set<std::string>(plain.begin() + 188, plain.begin() + 208).size(), 19u);
    EXPECT_EQ(plain[0], "Aiden");
    EXPECT_EQ(plain[61], "Zach");
    EXPECT_EQ(plain[62], "张伟");
    EXPECT_EQ(plain[82], "はると");
    EXPECT_EQ(plain[93], "민준");
    EXPECT_EQ(plain[127], "Abigail");
    EXPECT_EQ(plain[187], "Zoe");
    EXPECT_EQ(plain[188], "王芳");
    EXPECT_EQ(plain[253], "Manuel");
    EXPECT_EQ(plain[254], "Haruto");
    // The restricted list: the same names, the male nicknames without the first three, then handles.
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 62, restricted.begin()));
    EXPECT_TRUE(std::equal(plain.begin() + 106, plain.begin() + 127, restricted.begin() + 62));
    EXPECT_TRUE(std::equal(plain.begin() + 127, plain.begin() + 188, restricted.begin() + 83));
    EXPECT_TRUE(std::equal(plain.begin() + 229, plain.begin() + 255, restricted.begin() + 144));
    const std::regex latin("[A-Za-z0-9 ._]+");
    for (const std::string& n : restricted) {
        EXPECT_TRUE(std::regex_match(n, latin)) << n;
    }
    for (const char* handle : {"Jellybean", "Mr. 33", "Dr.Squid", "Alias77"}) {
        EXPECT_NE(std::find(restricted.begin() + 170, restricted.end(), handle), restricted.end()) << handle;
    }
    for (const char* nick : {"Baller", "Outlaw", "Viper"}) {
        EXPECT_NE(std::find(plain.begin() + 103, plain.begin() + 127, nick), plain.begin() + 127) << nick;
    }
}

TEST_F(GhostsNames, DrawsGoRoundTheListAndShareOneIndex) {
    const auto plain = RandomAINameManager::NameList();
    std::string last;
    for (int i = 0; i < 255; ++i) {
        last = RandomAINameManager::GetRandomName();
    }
    EXPECT_EQ(last, plain[254]);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), plain[0]);
    // Restricted draws move the same index past the plain list's end; the next plain draw wraps
    // before it reads.
    RandomAINameManager::Reload();
    for (int i = 0; i < 258; ++i) {
        RandomAINameManager::GetRandomNameRestricted();
    }
    EXPECT_EQ(RandomAINameManager::currentIndex(), 258);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), plain[0]);
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), RandomAINameManager::NameListRestricted()[1]);
}

TEST_F(GhostsNames, TheShuffleMovesEveryNameAndRepeatsForASeed) {
    const auto before = RandomAINameManager::NameList();
    RandomAINameManager::ShuffleList(42);
    const auto first = RandomAINameManager::NameList();
    // A permutation in which no name stays in its place (j is drawn below i).
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), before.begin()));
    size_t inPlace = 0;
    std::set<std::string> seen;
    for (size_t i = 0; i < first.size(); ++i) {
        // The repeated Chinese name may land where its twin was; nothing else can stay.
        inPlace += first[i] == before[i] && before[i] != "李娜" ? 1 : 0;
    }
    EXPECT_EQ(inPlace, 0u);
    RandomAINameManager::Reload();
    RandomAINameManager::ShuffleList(42);
    EXPECT_EQ(RandomAINameManager::NameList(), first);
    // A seed of 0 does not reseed: the order then depends on the generator's state.
    RandomAINameManager::Reload();
    RandomAINameManager::ShuffleList(0);
    EXPECT_TRUE(std::is_permutation(RandomAINameManager::NameList().begin(), RandomAINameManager::NameList().end(),
                                    before.begin()));
}

} // namespace
