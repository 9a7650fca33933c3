#pragma once
// The game's enumerations, with the names that content, logs ("STATE: COP_SCENE") and the summary
// lines use. Values are fixed: saved data and authored content store some of them as numbers.

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/EnumNames.h"

// The game's current phase.
enum class GameStates : int32_t {
    INTRO = 0,
    COP_SCENE = 1,
    INVESTIGATION_SCENE = 2,
    ROUND_COMPLETE = 3,
    ROUND_FAILED = 4,
    LEVEL_COMPLETE = 5,
    LET_GO = 6,
    FINED = 7,
    ARRESTED = 8,
    MISSION_FAILED = 9,
    MISSION_INTRO = 10,
};

// A driver's correct verdict.
enum class InvestigationType : int32_t { NONE = 0, LET_GO = 1, FINE = 2, ARREST = 3 };

// How a driver's round ended; shown in summary lines as lower-case words (EnumDisplayText).
enum class RoundResults : int32_t {
    NONE = 0,
    LET_GO = 1,
    FINED = 2,
    ARRESTED = 3,
    ESCAPED = 4,
    CRASHED_INTO = 5,
    PULLED_OVER = 6,
    SPIKED = 7,
};

// Visible car faults.
enum class CarType : int32_t { NORMAL = 0, BROKEN_EXHAUST = 1, FIRE = 2, HEADLIGHTS = 3, HAZARD_LIGHTS = 4 };

enum class MissionType : int32_t { NONE = 0, COP_CHASE = 1 };

// Whose pull-over point is meant.
enum class CharacterType : int32_t { PLAYER = 0, AI = 1 };

// Which spawn point is meant.
enum class CharacterID : int32_t { PLAYER = 0, NONE = 1 };

// Names of the reaction faces (the reaction display picks faces by result, not by this value).
enum class Emoji : int32_t {
    NONE = 0,
    THINKING = 1,
    SMUG = 2,
    VERY_HAPPY = 3,
    IN_TROUBLE = 4,
    SWEARING = 5,
    UNHAPPY = 6
};

// First-time tutorials.
enum class FTUETypes : int32_t { NONE = 0, SCAN = 1, PULL_OVER = 2, SPIKES = 3, SCAN_TARGET = 4, SCAN_BUTTON = 5 };

// How a verdict is judged.
enum class RatingTypes : int32_t { GOOD = 0, BAD = 1 };

template <> struct engine::EnumNames<GameStates> {
    static std::vector<std::pair<const char*, GameStates>> Get() {
        return {{"INTRO", GameStates::INTRO},
                {"COP_SCENE", GameStates::COP_SCENE},
                {"INVESTIGATION_SCENE", GameStates::INVESTIGATION_SCENE},
                {"ROUND_COMPLETE", GameStates::ROUND_COMPLETE},
                {"ROUND_FAILED", GameStates::ROUND_FAILED},
                {"LEVEL_COMPLETE", GameStates::LEVEL_COMPLETE},
                {"LET_GO", GameStates::LET_GO},
                {"FINED", GameStates::FINED},
                {"ARRESTED", GameStates::ARRESTED},
                {"MISSION_FAILED", GameStates::MISSION_FAILED},
                {"MISSION_INTRO", GameStates::MISSION_INTRO}};
    }
};

template <> struct engine::EnumNames<InvestigationType> {
    static std::vector<std::pair<const char*, InvestigationType>> Get() {
        return {{"NONE", InvestigationType::NONE},
                {"LET_GO", InvestigationType::LET_GO},
                {"FINE", InvestigationType::FINE},
                {"ARREST", InvestigationType::ARREST}};
    }
};

template <> struct engine::EnumNames<RoundResults> {
    static std::vector<std::pair<const char*, RoundResults>> Get() {
        return {{"NONE", RoundResults::NONE},
                {"LET_GO", RoundResults::LET_GO},
                {"FINED", RoundResults::FINED},
                {"ARRESTED", RoundResults::ARRESTED},
                {"ESCAPED", RoundResults::ESCAPED},
                {"CRASHED_INTO", RoundResults::CRASHED_INTO},
                {"PULLED_OVER", RoundResults::PULLED_OVER},
                {"SPIKED", RoundResults::SPIKED}};
    }
};

template <> struct engine::EnumNames<CarType> {
    static std::vector<std::pair<const char*, CarType>> Get() {
        return {{"NORMAL", CarType::NORMAL},
                {"BROKEN_EXHAUST", CarType::BROKEN_EXHAUST},
                {"FIRE", CarType::FIRE},
                {"HEADLIGHTS", CarType::HEADLIGHTS},
                {"HAZARD_LIGHTS", CarType::HAZARD_LIGHTS}};
    }
};

template <> struct engine::EnumNames<MissionType> {
    static std::vector<std::pair<const char*, MissionType>> Get() {
        return {{"NONE", MissionType::NONE}, {"COP_CHASE", MissionType::COP_CHASE}};
    }
};

template <> struct engine::EnumNames<CharacterType> {
    static std::vector<std::pair<const char*, CharacterType>> Get() {
        return {{"PLAYER", CharacterType::PLAYER}, {"AI", CharacterType::AI}};
    }
};

template <> struct engine::EnumNames<CharacterID> {
    static std::vector<std::pair<const char*, CharacterID>> Get() {
        return {{"PLAYER", CharacterID::PLAYER}, {"NONE", CharacterID::NONE}};
    }
};

template <> struct engine::EnumNames<Emoji> {
    static std::vector<std::pair<const char*, Emoji>> Get() {
        return {{"NONE", Emoji::NONE},
                {"THINKING", Emoji::THINKING},
                {"SMUG", Emoji::SMUG},
                {"VERY_HAPPY", Emoji::VERY_HAPPY},
                {"IN_TROUBLE", Emoji::IN_TROUBLE},
                {"SWEARING", Emoji::SWEARING},
                {"UNHAPPY", Emoji::UNHAPPY}};
    }
};

template <> struct engine::EnumNames<FTUETypes> {
    static std::vector<std::pair<const char*, FTUETypes>> Get() {
        return {{"NONE", FTUETypes::NONE},
                {"SCAN", FTUETypes::SCAN},
                {"PULL_OVER", FTUETypes::PULL_OVER},
                {"SPIKES", FTUETypes::SPIKES},
                {"SCAN_TARGET", FTUETypes::SCAN_TARGET},
                {"SCAN_BUTTON", FTUETypes::SCAN_BUTTON}};
    }
};

template <> struct engine::EnumNames<RatingTypes> {
    static std::vector<std::pair<const char*, RatingTypes>> Get() {
        return {{"GOOD", RatingTypes::GOOD}, {"BAD", RatingTypes::BAD}};
    }
};

// The value's name as declared ("COP_SCENE"); a value without a name reads as its decimal number
// ("12"), so a log line still shows what was there.
template <class E> std::string EnumName(E value) {
    for (const auto& [name, v] : engine::EnumNames<E>::Get()) {
        if (v == value) {
            return name;
        }
    }
    return std::to_string(static_cast<int64_t>(value));
}

// The display form of a value: its name in lower case with underscores as spaces
// (RoundResults::CRASHED_INTO reads "crashed into").
template <class E> std::string EnumDisplayText(E value) {
    std::string text = EnumName(value);
    for (char& c : text) {
        c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}
