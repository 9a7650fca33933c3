// The game's colours; README.md lists them with their roles. Every picture draws from these so
// screens, icons and faces read as one set.
#pragma once

#include <cstdint>

namespace genpictures::palette {

constexpr uint32_t POLICE_BLUE = 0x1E5EFF;
constexpr uint32_t POLICE_NAVY = 0x14307A; // uniforms, caps, dark blue details
constexpr uint32_t SIREN_RED = 0xFF3B30;
constexpr uint32_t WARNING_YELLOW = 0xFFC400;
constexpr uint32_t GOOD_GREEN = 0x2ECC71;
constexpr uint32_t MEDIUM_AMBER = 0xFF9500;
constexpr uint32_t BAD_RED = 0xE53935;
constexpr uint32_t INK = 0x1C1C28;
constexpr uint32_t PAPER = 0xFFFFFF;
constexpr uint32_t SKY = 0x5AC8FA;   // water, glass, sky
constexpr uint32_t GOLD = 0xFFB300;  // coins and badges, the dark side of WARNING_YELLOW
constexpr uint32_t SHADE = 0xC9CFDB; // the cool grey under white buttons and panels
constexpr uint32_t BLUSH = 0xFF7A8A;

} // namespace genpictures::palette
