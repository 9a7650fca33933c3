/*
 * Checks the game's content records: their built-in defaults, how they load from JSON and how the
 * enumerations map to names and text. The loading tests write small files into a ContentDir, ask
 * for a config instance or a single record, and follow the pointers from config to levels, rounds,
 * missions and drivers. Config instances are shared state held between accesses, so these tests
 * start with a ContentDir, which resets the caches. The remaining tests fill records or case
 * tables in memory and need no files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "game/Consts.h"
#include "game/GameEnums.h"
#include "game/content/AssetsConfig.h"
#include "game/content/DriverScriptable.h"
#include "game/content/GameplayConfig.h"
#include "game/content/LevelScriptable.h"
#include "game/content/ProgressSettingsScriptable.h"
#include "game/content/RoundScriptable.h"
#include "tests/common/LogCapture.h"
#include "tests/common/ShippedContent.h"
#include "tests/game/ContentDir.h"

using game_tests::ContentDir;

namespace {

// Used for a config built in code and for one loaded from a file with no fields, so both routes
// are held to the same defaults.
void ExpectGameplayConfigDefaults(const GameplayConfig& c) {
    EXPECT_EQ(c.loopLevels, 1);
    EXPECT_TRUE(c.levels.empty());
    EXPECT_FLOAT_EQ(c.displayScanUIDuration, 2.0f);
    EXPECT_FLOAT_EQ(c.hideUIAlpha, 0.5f);
    EXPECT_EQ(c.letGoSettings, nullptr);
    EXPECT_EQ(c.finedSettings, nullptr);
    EXPECT_EQ(c.arrestSettings, nullptr);
    EXPECT_EQ(c.crashedProgress, 0.0f);
    EXPECT_EQ(c.crashedCoinReward, 0);
    EXPECT_EQ(c.escapedProgress, 0.0f);
    EXPECT_EQ(c.escapedCoinReward, 0);
    EXPECT_TRUE(c.letGoTexts.empty());
    EXPECT_TRUE(c.arrestedTexts.empty());
    EXPECT_TRUE(c.finedTexts.empty());
    EXPECT_EQ(c.crashForce, 0.0f);
    EXPECT_FLOAT_EQ(c.correctTargetBonus, 1.5f);
    EXPECT_FLOAT_EQ(c.speedMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(c.scanDuration, 1.0f);
}

} // namespace

// These values are what a content file gets for any field it leaves out, so changing a default
// changes every record that relies on it.
TEST(GameContent, FreshRecordsHoldTheirDefaults) {
    ExpectGameplayConfigDefaults(GameplayConfig{});

    const RoundScriptable round;
    EXPECT_EQ(round.speedLimit, 30);
    EXPECT_FLOAT_EQ(round.carSpawnSpeed, 0.5f);
    EXPECT_EQ(round.mission, nullptr);
    EXPECT_TRUE(round.drivers.empty());
    // The OR is false only when all three flags are false, so one check covers them.
    EXPECT_FALSE(round.showScannerFTUE || round.showPulloverFTUE || round.showSpikesFTUE);
    EXPECT_FALSE(round.HasMissionIntro());

    const DriverScriptable driver;
    EXPECT_EQ(driver.sprite, nullptr);
    EXPECT_EQ(driver.speed, 0);
    EXPECT_EQ(driver.carName, "fill_this_in");
    EXPECT_EQ(driver.investigationType, InvestigationType::NONE);
    EXPECT_EQ(driver.letGoText, "Oh no! You let the crook go!");
    EXPECT_EQ(driver.finedText, "Fined");
    EXPECT_EQ(driver.arrestedText, "Arrested");

    const DisplayText line;
    EXPECT_EQ(line.colour, engine::Color::White());

    const AssetsConfig assets;
    // A zero mask selects no layer, so a config without this field matches no cars by layer.
    EXPECT_EQ(assets.CarsLayer.value, 0u);
    EXPECT_FALSE(assets.PoliceCar);
    EXPECT_EQ(assets.PoliceDriver, nullptr);

    const ProgressSettingsScriptable table;
    EXPECT_EQ(table.letGoProgress + table.fineProgress + table.arrestProgress, 0.0f);
    // A bitwise OR of integers is zero only if each one is zero, so rewards of opposite sign could
    // not hide each other here.
    EXPECT_EQ(table.letGoReward | table.finedReward | table.arrestedReward, 0);
    EXPECT_STREQ(Consts::TAG_CAR, "AICar");
}

TEST(GameContent, RecordsLoadFromJsonWithReferencesAndKeepUnwrittenDefaults) {
    ContentDir content;
    content.Write("resources/Config/GameplayConfig.json", R"({"type": "GameplayConfig", "fields": {
        "levels": ["Levels/Monday"], "letGoSettings": "Tables/LetGo", "finedTexts": ["Pay up"]}})");
    content.Write("resources/Tables/LetGo.json",
                  R"({"type": "ProgressSettingsScriptable", "fields": {"letGoProgress": 0.25, "finedReward": -20}})");
    content.Write("resources/Levels/Monday.json",
                  R"({"type": "LevelScriptable", "fields": {"rounds": ["Rounds/R1"]}})");
    // The same driver is listed twice on purpose, to see whether both entries resolve to one
    // record.
    content.Write("resources/Rounds/R1.json", R"({"type": "RoundScriptable", "fields": {
        "speedLimit": 50, "mission": "Missions/Chase", "drivers": ["Drivers/Ann", "Drivers/Ann"], "showSpikesFTUE": true}})");
    content.Write("resources/Missions/Chase.json",
                  R"({"type": "MissionScriptable", "fields": {"missionType": "COP_CHASE", "missionText": "Go"}})");
    content.Write("resources/Drivers/Ann.json", R"({"type": "DriverScriptable", "fields": {
        "speed": 44, "driverTypes": ["NORMAL", "FIRE"], "investigationType": "ARREST",
        "driverInformations": [{"text": "Wanted", "colour": "#FF0000FF"}]}})");

    // This single access finds the config under Config and brings in everything it refers to; no
    // other record is loaded by hand.
    const GameplayConfig* config = GameplayConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->speedMultiplier, 2.0f); // not in the file: default
    ASSERT_NE(config->letGoSettings, nullptr);
    EXPECT_FLOAT_EQ(config->letGoSettings->letGoProgress, 0.25f);
    // Rewards may be negative: the -20 in the table has to arrive with its sign.
    EXPECT_EQ(config->letGoSettings->finedReward, -20);
    EXPECT_EQ(config->finedTexts, std::vector<std::string>{"Pay up"});
    ASSERT_EQ(config->levels.size(), 1u);
    ASSERT_EQ(config->levels[0]->rounds.size(), 1u);
    const RoundScriptable* round = config->levels[0]->rounds[0];
    EXPECT_EQ(round->speedLimit, 50);
    EXPECT_FLOAT_EQ(round->carSpawnSpeed, 0.5f);
    EXPECT_TRUE(round->showSpikesFTUE);
    // This round has a mission with a text, in contrast to the fresh round above, which has none
    // and reports no intro.
    EXPECT_TRUE(round->HasMissionIntro());
    ASSERT_NE(round->mission, nullptr);
    EXPECT_EQ(round->mission->missionType, MissionType::COP_CHASE);
    // A repeated reference still counts as its own entry, so the list keeps its length of 2 even
    // though both pointers are equal.
    ASSERT_EQ(round->drivers.size(), 2u);
    EXPECT_EQ(round->drivers[0], round->drivers[1]); // shared, not copied
    const DriverScriptable* ann = round->drivers[0];
    EXPECT_EQ(ann->speed, 44);
    EXPECT_EQ(ann->carName, "fill_this_in");
    EXPECT_EQ(ann->driverTypes, (std::vector<CarType>{CarType::NORMAL, CarType::FIRE}));
    EXPECT_EQ(ann->investigationType, InvestigationType::ARREST);
    // The colour survives the round trip: "#FF0000FF" is parsed into a colour and written out
    // again as the same eight digits, with a line break after the entry.
    EXPECT_EQ(ann->GetDriverInformationsString(), "<color=#FF0000FF>Wanted</color>\n");
}

TEST(GameContent, LoadingIsStrictAboutFieldNamesAndEnumerationNames) {
    // Pairs the body of a record's fields with a piece of text that the resulting error has to
    // contain.
    struct Case {
        const char* fields;
        const char* expected; // part of the error
    };
    // One case for each kind of mistake: an unknown field name, a value of the wrong number type,
    // a reference to a record that does not exist, and a number where a reference belongs.
    const Case cases[] = {
        {R"({"speedlimit": 40})", "speedlimit"}, // field names are case sensitive
        {R"({"speedLimit": 40.5})", "integer"},  // a 32-bit int field takes no fraction
        {R"({"drivers": ["Drivers/Missing"]})", "Missing"},
        {R"({"mission": 3})", "record path"},
    };
    // Each case gets its own ContentDir because they all write to the same path; a result kept
    // from the case before would hide the new file.
    for (const Case& c : cases) {
        ContentDir content;
        content.Write("resources/Rounds/R.json",
                      std::string(R"({"type": "RoundScriptable", "fields": )") + c.fields + "}");
        std::string error;
        // LoadRecord reports failure through a null result plus a message. The two checks after it
        // require that message to name both the mistake and the file, so a content author can find
        // the spot.
        EXPECT_EQ(engine::Resources::LoadRecord("Rounds/R", typeid(RoundScriptable), error), nullptr) << c.fields;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("R.json"), std::string::npos) << error;
    }
    ContentDir content;
    // FINED is a valid name in GameStates and RoundResults, but the field takes InvestigationType,
    // where the name is FINE. Names are therefore looked up in the field's own enumeration, and
    // the error lists the ones allowed.
    content.Write("resources/Drivers/D.json",
                  R"({"type": "DriverScriptable", "fields": {"investigationType": "FINED"}})");
    std::string error;
    EXPECT_EQ(engine::Resources::LoadRecord("Drivers/D", typeid(DriverScriptable), error), nullptr);
    EXPECT_NE(error.find("one of NONE, LET_GO, FINE, ARREST"), std::string::npos) << error;
}

TEST(GameContent, ConfigInstanceLoadsOnceFromConfigAndTheSetterReplacesIt) {
    ContentDir content;
    // Only records of the asked type count; the first by path wins.
    content.Write("resources/Config/A_Assets.json", R"({"type": "AssetsConfig", "fields": {"CarsLayer": 256}})");
    content.Write("resources/Config/B_Tuning.json", R"({"type": "GameplayConfig", "fields": {"scanDuration": 3}})");
    content.Write("resources/Config/C_Tuning.json", R"({"type": "GameplayConfig", "fields": {"scanDuration": 4}})");
    content.Write("resources/Elsewhere/Tuning.json", R"({"type": "GameplayConfig", "fields": {"scanDuration": 9}})");

    // A_Assets sorts first but has another type, so B_Tuning wins with 3 over C_Tuning with 4. The
    // file under Elsewhere is ignored because it lies outside Config.
    const GameplayConfig* first = GameplayConfig::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->scanDuration, 3.0f);
    ASSERT_NE(AssetsConfig::Instance(), nullptr);
    // 256 is the mask with only bit 8 set; the file stores the mask itself, not a layer number.
    EXPECT_EQ(AssetsConfig::Instance()->CarsLayer.value, 256u);

    // Later accesses are a field read: a new file does not change the held record.
    content.Write("resources/Config/A_Tuning.json", R"({"type": "GameplayConfig", "fields": {"scanDuration": 7}})");
    // A_Tuning would now sort before B_Tuning, so a fresh search would return another record;
    // getting the same pointer proves that no search took place.
    EXPECT_EQ(GameplayConfig::Instance(), first);

    // The setter keeps the address it is given, and this record lives on the stack. It has to be
    // replaced or cleared before the test ends, which the later call with null does.
    GameplayConfig replacement;
    replacement.scanDuration = 5.0f;
    GameplayConfig::SetInstance(&replacement);
    EXPECT_EQ(GameplayConfig::Instance(), &replacement);

    // Clearing the held record makes the next access load again.
    GameplayConfig::SetInstance(nullptr);
    // The new search sees A_Tuning, the first GameplayConfig by path, so the value is 7 and not
    // the 3 held earlier.
    ASSERT_NE(GameplayConfig::Instance(), nullptr);
    EXPECT_FLOAT_EQ(GameplayConfig::Instance()->scanDuration, 7.0f);
}

// A failed search is not remembered: the first access yields null, and once the file exists the
// next one finds it without a reset in between.
TEST(GameContent, ConfigInstanceIsNoneWithoutRecordsAndRetriesOnTheNextAccess) {
    ContentDir content;
    EXPECT_EQ(GameplayConfig::Instance(), nullptr);
    EXPECT_EQ(AssetsConfig::Instance(), nullptr);
    content.Write("resources/Config/GameplayConfig.json", R"({"type": "GameplayConfig", "fields": {}})");
    ASSERT_NE(GameplayConfig::Instance(), nullptr);
    // The file names its type but sets no field, so each value checked here comes from the
    // record's own defaults.
    ExpectGameplayConfigDefaults(*GameplayConfig::Instance());
}

// The shipped values themselves are checked with the levels (tests/content/LevelsContentTest.cpp).
TEST(GameContent, ShippedConfigIsFoundUnderConfig) {
    ContentDir content; // only to reset caches; point at the build's content below
    testing_common::RegisterShippedContentTypes(); // the drivers name their car templates
    // Has to follow the ContentDir above, which sets up its own content folder; in the other order
    // the shipped files would not be the ones searched.
    engine::Resources::SetContentRoot(PATROLDAY_TEST_CONTENT_DIR);
    const GameplayConfig* config = GameplayConfig::Instance();
    ASSERT_NE(config, nullptr);
    // The path is relative to the resources folder and has no file ending, the same form that
    // references between records use.
    EXPECT_EQ(config->resourcePath(), "Config/GameplayConfig");
    const AssetsConfig* assets = AssetsConfig::Instance();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->resourcePath(), "Config/AssetsConfig");
}

// Either reason is enough on its own: a car type other than NORMAL, or a verdict of FINE or
// ARREST.
TEST(GameContent, DriverHasIssueOnAFaultOrAFineOrArrestVerdict) {
    struct Case {
        std::vector<CarType> types;
        InvestigationType verdict;
        bool hasIssue;
    };
    // The first three rows have neither reason, and an empty type list counts as no fault. The
    // next two have only the verdict, and the last four only the fault. NORMAL next to
    // BROKEN_EXHAUST still gives an issue, so a NORMAL entry does not cancel a fault.
    const Case cases[] = {
        {{CarType::NORMAL}, InvestigationType::LET_GO, false},
        {{CarType::NORMAL}, InvestigationType::NONE, false},
        {{}, InvestigationType::LET_GO, false},
        {{CarType::NORMAL}, InvestigationType::FINE, true},
        {{CarType::NORMAL}, InvestigationType::ARREST, true},
        {{CarType::NORMAL, CarType::BROKEN_EXHAUST}, InvestigationType::LET_GO, true},
        {{CarType::FIRE}, InvestigationType::NONE, true},
        {{CarType::HEADLIGHTS}, InvestigationType::LET_GO, true},
        {{CarType::HAZARD_LIGHTS}, InvestigationType::LET_GO, true},
    };
    for (const Case& c : cases) {
        DriverScriptable driver;
        driver.driverTypes = c.types;
        driver.investigationType = c.verdict;
        // The message names the verdict and the number of types, because the row itself would not
        // show up in a failed comparison of two booleans.
        EXPECT_EQ(driver.HasIssue(), c.hasIssue) << EnumName(c.verdict) << " with " << c.types.size() << " types";
    }
}

TEST(GameContent, DriverInformationsBecomeColourTaggedLines) {
    DriverScriptable driver;
    // With no entries the result is an empty string, without even a line break.
    EXPECT_EQ(driver.GetDriverInformationsString(), "");
    // The three entries cover a plain colour, full white, and the edge cases: an empty text still
    // produces its own tagged line, and an alpha of 0 is written as 00 rather than left out.
    driver.driverInformations = {
        {"Speeding", engine::Color(1.0f, 0.0f, 0.0f, 1.0f)},
        {"Clean licence", engine::Color::White()},
        {"", engine::Color(0.0f, 0.5f, 1.0f, 0.0f)}, // 0.5 * 255 = 127.5 rounds to even: 128 (0x80)
    };
    EXPECT_EQ(driver.GetDriverInformationsString(), "<color=#FF0000FF>Speeding</color>\n"
                                                    "<color=#FFFFFFFF>Clean licence</color>\n"
                                                    "<color=#0080FF00></color>\n");
}

// Names matter because content files refer to values by them, and numbers are pinned so that
// inserting or reordering a value is noticed.
TEST(GameContent, EnumerationsKeepTheirValuesAndNames) {
    // Holds the name and number as the code gives them, next to the number expected; the expected
    // name comes from the separate list below.
    struct Case {
        std::string name;
        int32_t value;
        int32_t expectedValue;
    };
    // GameStates is covered in full, 0 to 10; the other enumerations are sampled.
    // CharacterID::NONE is 1, unlike RoundResults::NONE or a usual zero for "nothing", so code
    // must not treat 0 as no character.
    const Case cases[] = {
        {EnumName(GameStates::INTRO), static_cast<int32_t>(GameStates::INTRO), 0},
        {EnumName(GameStates::COP_SCENE), static_cast<int32_t>(GameStates::COP_SCENE), 1},
        {EnumName(GameStates::INVESTIGATION_SCENE), static_cast<int32_t>(GameStates::INVESTIGATION_SCENE), 2},
        {EnumName(GameStates::ROUND_COMPLETE), static_cast<int32_t>(GameStates::ROUND_COMPLETE), 3},
        {EnumName(GameStates::ROUND_FAILED), static_cast<int32_t>(GameStates::ROUND_FAILED), 4},
        {EnumName(GameStates::LEVEL_COMPLETE), static_cast<int32_t>(GameStates::LEVEL_COMPLETE), 5},
        {EnumName(GameStates::LET_GO), static_cast<int32_t>(GameStates::LET_GO), 6},
        {EnumName(GameStates::FINED), static_cast<int32_t>(GameStates::FINED), 7},
        {EnumName(GameStates::ARRESTED), static_cast<int32_t>(GameStates::ARRESTED), 8},
        {EnumName(GameStates::MISSION_FAILED), static_cast<int32_t>(GameStates::MISSION_FAILED), 9},
        {EnumName(GameStates::MISSION_INTRO), static_cast<int32_t>(GameStates::MISSION_INTRO), 10},
        {EnumName(InvestigationType::ARREST), static_cast<int32_t>(InvestigationType::ARREST), 3},
        {EnumName(RoundResults::CRASHED_INTO), static_cast<int32_t>(RoundResults::CRASHED_INTO), 5},
        {EnumName(RoundResults::SPIKED), static_cast<int32_t>(RoundResults::SPIKED), 7},
        {EnumName(CarType::HAZARD_LIGHTS), static_cast<int32_t>(CarType::HAZARD_LIGHTS), 4},
        {EnumName(MissionType::COP_CHASE), static_cast<int32_t>(MissionType::COP_CHASE), 1},
        {EnumName(CharacterType::AI), static_cast<int32_t>(CharacterType::AI), 1},
        {EnumName(CharacterID::NONE), static_cast<int32_t>(CharacterID::NONE), 1},
        {EnumName(Emoji::UNHAPPY), static_cast<int32_t>(Emoji::UNHAPPY), 6},
        {EnumName(FTUETypes::SCAN_BUTTON), static_cast<int32_t>(FTUETypes::SCAN_BUTTON), 5},
        {EnumName(RatingTypes::BAD), static_cast<int32_t>(RatingTypes::BAD), 1},
    };
    // Matched to the cases by position, so a row added above needs its name at the same place
    // here.
    const char* expectedNames[] = {"INTRO",
                                   "COP_SCENE",
                                   "INVESTIGATION_SCENE",
                                   "ROUND_COMPLETE",
                                   "ROUND_FAILED",
                                   "LEVEL_COMPLETE",
                                   "LET_GO",
                                   "FINED",
                                   "ARRESTED",
                                   "MISSION_FAILED",
                                   "MISSION_INTRO",
                                   "ARREST",
                                   "CRASHED_INTO",
                                   "SPIKED",
                                   "HAZARD_LIGHTS",
                                   "COP_CHASE",
                                   "AI",
                                   "NONE",
                                   "UNHAPPY",
                                   "SCAN_BUTTON",
                                   "BAD"};
    // An assertion rather than an expectation, because the loop indexes both arrays with one
    // counter and would read past the shorter one if they differed.
    ASSERT_EQ(std::size(cases), std::size(expectedNames));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].name, expectedNames[i]);
        EXPECT_EQ(cases[i].value, cases[i].expectedValue) << expectedNames[i];
    }
    // Every declared value of every enumeration has a distinct name (content names them).
    EXPECT_EQ(engine::EnumNames<GameStates>::Get().size(), 11u);
    // Adding or removing a value changes these counts, which makes this the place where a
    // forgotten name shows up.
    EXPECT_EQ(engine::EnumNames<RoundResults>::Get().size(), 8u);
    EXPECT_EQ(engine::EnumNames<Emoji>::Get().size(), 7u);
    EXPECT_EQ(engine::EnumNames<FTUETypes>::Get().size(), 6u);
    // A number with no declared value is turned into its digits instead of failing, so it can
    // still be printed in a message.
    EXPECT_EQ(EnumName(static_cast<GameStates>(42)), "42");
}

// The display text is the name in lower case with underscores turned into spaces: CRASHED_INTO
// becomes "crashed into".
TEST(GameContent, RoundResultsDisplayAsLowerCaseWords) {
    // All eight results are listed, the same number the enumeration test expects, so a new result
    // needs a row here as well.
    const std::pair<RoundResults, const char*> cases[] = {
        {RoundResults::NONE, "none"},
        {RoundResults::LET_GO, "let go"},
        {RoundResults::FINED, "fined"},
        {RoundResults::ARRESTED, "arrested"},
        {RoundResults::ESCAPED, "escaped"},
        {RoundResults::CRASHED_INTO, "crashed into"},
        {RoundResults::PULLED_OVER, "pulled over"},
        {RoundResults::SPIKED, "spiked"},
    };
    for (const auto& [result, text] : cases) {
        EXPECT_EQ(EnumDisplayText(result), text);
    }
}
