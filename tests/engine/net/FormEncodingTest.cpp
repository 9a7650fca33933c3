/*
 * Checks that form encoding round-trips JSON punctuation and raw UTF-8 bytes, emits only permitted
 * characters, and that decoding reads hex digits of either case.
 */
#include <gtest/gtest.h>

#include "engine/net/FormEncoding.h"

namespace {

TEST(NetFormEncoding, DecodeUndoesEncodeAndRefusesBrokenEscapes) {
    const std::string text = "{\"a\":\"x y/z+%&=\\u00e9\", \"b\":[1, 2]}\xc3\xa9";
    const std::string encoded = engine::net::FormEncode(text);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*-._+%"),
              std::string::npos)
        << encoded;
    EXPECT_EQ(engine::net::FormEncode("a b*-._~"), "a+b*-._%7E");
    EXPECT_EQ(engine::net::FormDecode(encoded), text);
    EXPECT_EQ(engine::net::FormDecode("a+b%41%4a%4A"), "a bAJJ");
    // Truncated or non-hex escapes refuse the whole text, so "abc%" yields no value instead of a
    // partial "abc".
    for (const char* bad : {"%", "%4", "%G1", "abc%"}) {
        EXPECT_FALSE(engine::net::FormDecode(bad).has_value()) << bad;
    }
}

} // namespace
