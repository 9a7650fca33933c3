#pragma once
// Random identifiers in the standard 36-character text form ("8-4-4-4-12" lower-case hexadecimal,
// version 4, variant 1). They come from the operating system's random source, not from the game's
// seeded generator: a seeded headless run must still make ids no other run made.

#include <cstdint>
#include <string>

namespace engine {

class Guid {
public:
    static std::string NewGuid();
    // A non-negative random number from the same source (for ids made of text and numbers).
    static uint32_t RandomNumber();
};

} // namespace engine
