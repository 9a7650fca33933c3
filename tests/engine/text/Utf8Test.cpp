// UTF-8 stepping: boundaries forwards and backwards agree, and malformed bytes count one each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

// Walks each text from both ends and expects the same list of boundaries, including 0 and the text
// size.
TEST(EngineUtf8, BoundariesForwardAndBackAgreeOnEveryKindOfSequence) {
    // The literal after \x80 is split because a hex escape would otherwise take the b as another
    // digit.
    const std::vector<std::string> texts = {"abc",
                                            "é",
                                            "aé€😀z",
                                            "\xC3",
                                            "a\x80"
                                            "b",
                                            "\xE2\x82",
                                            "\xF0\x9F\x98\x80\x80"};
    for (const std::string& t : texts) {
        std::vector<size_t> forward = {0};
        for (size_t i = 0; i < t.size();) {
            i = engine::Utf8::NextBoundary(t, i);
            forward.push_back(i);
        }
        std::vector<size_t> back = {t.size()};
        for (size_t i = t.size(); i > 0;) {
            i = engine::Utf8::PreviousBoundary(t, i);
            // Inserting at the front keeps the list ascending, so it compares directly with the
            // forward one.
            back.insert(back.begin(), i);
        }
        EXPECT_EQ(forward, back) << t;
        // Boundaries include both ends, so there is one more than there are codepoints.
        EXPECT_EQ(engine::Utf8::Count(t), forward.size() - 1) << t;
    }
    size_t i = 0;
    EXPECT_EQ(engine::Utf8::NextCodepoint("€", i), 0x20ACu);
    EXPECT_EQ(i, 3u);
    i = 0;
    // C3 announces two bytes, but the bracket cannot continue it. Just one byte is consumed,
    // leaving the bracket for the next call.
    EXPECT_EQ(engine::Utf8::NextCodepoint("\xC3(", i), engine::Utf8::REPLACEMENT);
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(engine::Utf8::Count("aé€😀z"), 5u);
}
