// Runs the real executable on bad input of every kind a player, an author or a damaged disk can give it:
// broken content, corrupted saved values, and out-of-range numbers on the command line and in input
// scripts. Each case asserts the exit code and that the one message names the file (or flag) and the
// JSON path (or key, or line).
#include <gtest/gtest.h>

#include "tests/common/GameProcess.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

using RunResult = testing_common::GameRun;
using testing_common::Quote;
using testing_common::ReadFile;
using testing_common::ReadSaveBucket;
using testing_common::RunGame;

constexpr const char* GAMEPLAY_BUCKET = "BUCKET_GAMEPLAYSUBMODULE";
// The row where the game is expected to keep the old bucket when it could not be read properly.
// The test on corrupted saves checks that it exists exactly in the cases that call for it.
constexpr const char* BACKUP_KEY = "BUCKET_GAMEPLAYSUBMODULE.unreadable-backup";

// Gives each test an empty directory named after the process and the test, removed again when the
// test ends. The cases inside one test share it, so each test decides which files and saves are
// reused.
class AppBadInput : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / fmt::format("patrolday-badinput-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

// A copy of the shipped content in which one file at a time is changed and put back.
class ContentCopy {
public:
    explicit ContentCopy(const fs::path& root) : m_root(root) {
        // Needed before the copy, because fs::copy with only the recursive option reports an error
        // when a target file already exists.
        fs::remove_all(root);
        fs::copy(PATROLDAY_TEST_CONTENT_DIR, root, fs::copy_options::recursive);
    }
    const fs::path& root() const { return m_root; }
    // Changes `file` (under resources/) by `edit` until the next call.
    void Change(const std::string& file, const std::function<void(std::string&)>& edit) {
        // Puts the previous file back first, so the content never holds more than one change and a
        // refusal can only come from the current case.
        Restore();
        m_changed = m_root / "resources" / file;
        // The original is read before anything is written, since Restore has no other source for
        // it.
        m_original = ReadFile(m_changed);
        std::string text = m_original;
        edit(text);
        // Binary mode writes the text byte for byte. The temporary stream closes at the end of the
        // statement, so the game sees the complete file.
        std::ofstream(m_changed, std::ios::binary | std::ios::trunc) << text;
    }
    // Does nothing while no file is changed. Clearing the path afterwards makes a second call in a
    // row harmless to the content.
    void Restore() {
        if (!m_changed.empty()) {
            std::ofstream(m_changed, std::ios::binary | std::ios::trunc) << m_original;
            m_changed.clear();
        }
    }

private:
    fs::path m_root;
    // The file that currently differs from the shipped one; empty means the copy is unchanged.
    fs::path m_changed;
    std::string m_original;
};

// An edit of the file's JSON.
std::function<void(std::string&)> Json(std::function<void(nlohmann::json&)> change) {
    // The callback is captured by value because the returned function outlives this call's
    // parameter.
    return [change](std::string& text) {
        nlohmann::json j = nlohmann::json::parse(text);
        change(j);
        // Writes the whole file anew, so its layout and key order may differ from the shipped
        // file. The expected messages name JSON paths, which are not affected by that.
        text = j.dump(1);
    };
}

// A raw edit, for what JSON libraries would not write (a number past double).
std::function<void(std::string&)> Replace(std::string from, std::string to) {
    // Both strings are captured by value, as the function runs long after Replace has returned.
    // Only the first occurrence is changed.
    return [from, to](std::string& text) {
        const size_t at = text.find(from);
        // Fails the test when the shipped file no longer contains the text. It leaves only this
        // function, so Change still carries on and writes the unedited text.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
}

// One row of the stored preferences written with SQLite itself, as another tool or a damaged disk would.
void WriteRow(const fs::path& file, const std::string& key, const std::string& kind,
              const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3* db = nullptr;
    // Opening creates the database file if it is missing, but not its directory, which must exist
    // already.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Lets a test plant a row before the game has ever run. The table restricts the kind column to
    // three words but gives the value column no type, so text, a number or a BLOB is stored as
    // bound, whatever the kind says.
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                 "('int','float','string')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // OR REPLACE makes a second write to the same key overwrite the first instead of failing on
    // the primary key.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", -1, &stmt,
                                 nullptr),
              SQLITE_OK);
    // Parameters count from 1, matching ?1 to ?3 in the statement. SQLITE_TRANSIENT has SQLite
    // take its own copy of the text.
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
    // The callback must bind parameter 3. Left unbound it would be NULL, and the NOT NULL rule
    // would make the step below fail.
    bindValue(stmt);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
    // The statement has to go before the connection: sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Stores the text unparsed as the gameplay bucket, with the kind "string", so a test decides every
// character the game will read.
void WriteBucketText(const fs::path& file, const std::string& json) {
    WriteRow(file, GAMEPLAY_BUCKET, "string",
             [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, json.c_str(), -1, SQLITE_TRANSIENT); });
}

// The text stored under `key`, read with SQLite itself; empty when absent.
std::string StoredText(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string text;
    // Read-only, so looking for a key can neither create a missing file nor alter the save. If
    // opening or preparing fails, the result stays empty, just as for an absent key.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // SQLite returns a null pointer for an SQL NULL, and a std::string must not be built
            // from one.
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
                // The text belongs to the statement, so it is copied before the statement is
                // finalized.
                text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
        }
        // Also reached when preparing failed; finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
    }
    // Runs even after a failed open, because SQLite usually hands out a connection then too, and
    // it must be released.
    sqlite3_close(db);
    return text;
}

} // namespace

TEST_F(AppBadInput, ContentMutationsAreRefusedAtStartWithTheFileChainAndTheJsonPath) {
    // Neighbouring cases aim at different checks. 1e309 is too large for a double and fails in
    // parsing, while 1e39 fits a double but not a 32-bit float. Likewise 3000000000 is beyond a
    // 32-bit integer, while 2000000000 fits one and is stopped by the allowed range of the reward.
    const struct {
        const char* name;
        // Relative to the resources folder of the copied content, as Change expects.
        const char* file;
        std::function<void(std::string&)> edit;
        // For a file reached through others, the parts follow the chain of references. The driver
        // without a car model is reached from the config through levels[3], rounds[0] and
        // drivers[5], and then comes the faulty field itself.
        std::vector<std::string> message; // every part must be in the one error line
    } cases[] = {
        {"past double",
         "Config/GameplayConfig.json",
         Replace("\"scanDuration\": 1", "\"scanDuration\": 1e309"),
         {"Config/GameplayConfig.json: (root): ", "number overflow parsing '1e309'"}},
        {"past float",
         "Config/GameplayConfig.json",
         Json([](auto& j) { j["fields"]["scanDuration"] = 1e39; }),
         {"Config/GameplayConfig.json: fields.scanDuration: number 1e+39 is out of range for a 32-bit float"}},
        {"past int32",
         "Progress/Fined.json",
         Json([](auto& j) { j["fields"]["finedReward"] = 3000000000LL; }),
         {"Config/GameplayConfig.json: fields.finedSettings: ",
          "Progress/Fined.json: fields.finedReward: integer 3000000000 is out of range"}},
        {"reward range",
         "Progress/Fined.json",
         Json([](auto& j) { j["fields"]["finedReward"] = 2000000000; }),
         {"Progress/Fined.json: fields.finedReward: 2000000000 is out of range: must be from -1000000 to 1000000"}},
        {"driver without carModel",
         "Drivers/BannedBernie.json",
         Json([](auto& j) { j["fields"].erase("carModel"); }),
         {"Config/GameplayConfig.json: fields.levels[3]: ", "Levels/Level04.json: fields.rounds[0]: ",
          "Rounds/Day04_Round1.json: fields.drivers[5]: ", "Drivers/BannedBernie.json: fields.carModel: required"}},
        {"driver without fields",
         "Drivers/BannedBernie.json",
         Json([](auto& j) { j.erase("fields"); }),
         {"Drivers/BannedBernie.json: fields.carModel: required"}},
        {"null driver",
         "Rounds/Day01_Round1.json",
         Json([](auto& j) { j["fields"]["drivers"][0] = nullptr; }),
         {"Rounds/Day01_Round1.json: fields.drivers[0]: null where a driver record is required"}},
        {"no drivers",
         "Rounds/Day01_Round1.json",
         Json([](auto& j) { j["fields"]["drivers"] = nlohmann::json::array(); }),
         {"Rounds/Day01_Round1.json: fields.drivers: must not be empty"}},
        {"missing driver",
         "Rounds/Day01_Round1.json",
         Json([](auto& j) { j["fields"]["drivers"][0] = "Drivers/NoSuchDriver"; }),
         {"Rounds/Day01_Round1.json: fields.drivers[0]: ", "Drivers/NoSuchDriver.json: cannot open file"}},
        {"no rounds",
         "Levels/Level01.json",
         Json([](auto& j) { j["fields"]["rounds"] = nlohmann::json::array(); }),
         {"Levels/Level01.json: fields.rounds: must not be empty"}},
        {"no levels",
         "Config/GameplayConfig.json",
         Json([](auto& j) { j["fields"]["levels"] = nlohmann::json::array(); }),
         {"Config/GameplayConfig.json: fields.levels: must not be empty"}},
        {"no road scenes",
         "Scenes/RoadScenes.json",
         Json([](auto& j) { j["fields"]["levels"] = nlohmann::json::array(); }),
         {"Scenes/RoadScenes.json: fields.levels: must not be empty"}},
        {"no verdict table",
         "Config/GameplayConfig.json",
         Json([](auto& j) { j["fields"]["letGoSettings"] = nullptr; }),
         {"Config/GameplayConfig.json: fields.letGoSettings: required"}},
        {"loop past the levels",
         "Config/GameplayConfig.json",
         Json([](auto& j) { j["fields"]["loopLevels"] = 11; }),
         {"Config/GameplayConfig.json: fields.loopLevels: 11 is out of range"}},
        {"cars never spawn",
         "Rounds/Day01_Round1.json",
         Json([](auto& j) { j["fields"]["carSpawnSpeed"] = 0; }),
         {"Rounds/Day01_Round1.json: fields.carSpawnSpeed: 0 is out of range"}},
        {"car never arrives",
         "Drivers/BannedBernie.json",
         Json([](auto& j) { j["fields"]["speed"] = 0; }),
         {"Drivers/BannedBernie.json: fields.speed: 0 is out of range"}},
        {"unnamed verdict",
         "Drivers/BannedBernie.json",
         Json([](auto& j) { j["fields"]["investigationType"] = 99; }),
         {"Drivers/BannedBernie.json: fields.investigationType: expected one of"}},
        {"missing sound",
         "Audio/SoundList.json",
         Json([](auto& j) { j["fields"]["ButtonPositive"]["audioClip"] = "Audio/NoSuchSound"; }),
         {"Audio/SoundList.json: fields.ButtonPositive.audioClip: 'Audio/NoSuchSound'"}},
        {"missing animation clip",
         "Animations/Car/CarBody.json",
         Json([](auto& j) { j["animatorController"]["layers"][0]["states"][0]["clip"] = "Animations/Car/Nope"; }),
         {"Animations/Car/CarBody.json: animatorController.layers[0].states[0].clip: ",
          "Animations/Car/Nope.json: cannot open file"}},
    };
    ContentCopy content(m_dir / "content");
    for (const auto& c : cases) {
        // Undoes the previous case before applying this one, so the order of the table does not
        // matter.
        content.Change(c.file, c.edit);
        // Logging is turned off, so the refusal must reach the output without the help of the log
        // level.
        const RunResult run =
            RunGame("--headless --frames 5 --log-level none --content-dir " + Quote(content.root().string()) +
                    " --data-dir " + Quote((m_dir / "data").string()));
        EXPECT_EQ(run.exitCode, 2) << c.name << "\n" << run.output;
        // The parts are searched one at a time, so the text between them can change without
        // breaking a case.
        for (const std::string& part : c.message) {
            EXPECT_NE(run.output.find(part), std::string::npos) << c.name << ": " << part << "\n" << run.output;
        }
        // All cases use the same data directory and nothing clears it in between, so a save
        // written by one case would make the later ones fail as well.
        EXPECT_FALSE(fs::exists(m_dir / "data" / "prefs.sqlite3")) << c.name << ": nothing ran, nothing was saved";
    }
}

TEST_F(AppBadInput, CorruptedSavedValuesAreReadDefensivelyLoggedAndKeptUnderTheBackupKey) {
    // The expected balance in the case at the limit. The saved 9223372036854775800 is only 7 below
    // this value, so a day's earnings would run past it, and the balance must stop at the maximum
    // instead of wrapping round to a negative number.
    constexpr int64_t INT64_MAX_VALUE = std::numeric_limits<int64_t>::max();
    // Two groups of damage are told apart. A value of the right type but outside its range is
    // expected to be replaced with no backup, while a value of the wrong type or a bucket that
    // cannot be read must also leave a backup.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> write;
        // An empty list is a claim of its own: the run must then print no warning whatsoever.
        std::vector<std::string> log; // parts of the warning: the bucket, the key, what was wrong
        bool backedUp;
        int64_t moneyAfterADay; // the balance after one played day (-1: not checked)
        // A finished day moves the level up by one, so a level that fell back to 0 ends at 1, and
        // a readable 2 ends at 3 even with an oversized number beside it. A saved 2147483647 has
        // no 32-bit successor, so there the result must be 2147483646.
        int levelAfterADay;
    } cases[] = {
        {"level below 0",
         [](const fs::path& f) { WriteBucketText(f, R"({"progress_manager_level": -5})"); },
         {"Saved level -5 is below 0; starting from level 0"},
         false,
         -1,
         1},
        {"level at the limit",
         [](const fs::path& f) { WriteBucketText(f, R"({"progress_manager_level": 2147483647})"); },
         {"Saved level 2147483647 is past the last day"},
         false,
         -1,
         2147483646},
        {"balance at the limit",
         [](const fs::path& f) { WriteBucketText(f, R"({"simple_bank_money": "9223372036854775800"})"); },
         {},
         false,
         INT64_MAX_VALUE,
         1},
        {"balance saved as a number",
         [](const fs::path& f) { WriteBucketText(f, R"({"simple_bank_money": 1250})"); },
         {"Save bucket \"BUCKET_GAMEPLAYSUBMODULE\": \"simple_bank_money\" holds a whole number where a 64-bit "
          "decimal text belongs"},
         true,
         -1,
         1},
        {"level saved as text",
         [](const fs::path& f) { WriteBucketText(f, R"({"progress_manager_level": "3"})"); },
         {"\"progress_manager_level\" holds text where a 32-bit whole number belongs"},
         true,
         -1,
         1},
        {"level saved as a decimal",
         [](const fs::path& f) { WriteBucketText(f, R"({"progress_manager_level": 3.5})"); },
         {"\"progress_manager_level\" holds a decimal number where a 32-bit whole number belongs"},
         true,
         -1,
         1},
        {"bucket as a BLOB",
         [](const fs::path& f) {
             // The kind claims text while the value is a BLOB, and this mismatch is what the game
             // has to notice. The length is passed explicitly, as a BLOB has no terminator.
             WriteRow(f, GAMEPLAY_BUCKET, "string",
                      [](sqlite3_stmt* s) { sqlite3_bind_blob(s, 3, "\x01\x02\xff", 3, SQLITE_TRANSIENT); });
         },
         {"Save bucket \"BUCKET_GAMEPLAYSUBMODULE\" could not be read (stored as a BLOB under kind \"string\""},
         true,
         -1,
         1},
        {"bucket of kind int",
         [](const fs::path& f) {
             // Here kind and value agree with each other; the row is wrong only because a bucket
             // has to be text.
             WriteRow(f, GAMEPLAY_BUCKET, "int", [](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, 5); });
         },
         {"Save bucket \"BUCKET_GAMEPLAYSUBMODULE\" could not be read (stored as an int"},
         true,
         -1,
         1},
        {"a number past float beside the level",
         [](const fs::path& f) { WriteBucketText(f, R"({"other": 1E+40, "progress_manager_level": 2})"); },
         {},
         false,
         -1,
         3},
    };
    for (const auto& c : cases) {
        // The case name doubles as the directory name, so names must be unique and usable as file
        // names. Each case thereby starts from its own planted save. The names contain spaces, so
        // the path needs Quote below.
        const fs::path data = m_dir / c.name;
        fs::create_directories(data);
        // The row must be in place before the game starts, and the directory made just above must
        // exist for SQLite to create the file.
        c.write(data / "prefs.sqlite3");
        const RunResult run =
            RunGame("--headless --autoplay --days 1 --seed 1 --log-level warning --data-dir " + Quote(data.string()));
        // A damaged save does not stop the game, in contrast to damaged content, which ends the
        // run with exit code 2.
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("autoplay: 1 day complete"), std::string::npos) << c.name << "\n" << run.output;
        for (const std::string& part : c.log) {
            EXPECT_NE(run.output.find(part), std::string::npos) << c.name << ": " << part << "\n" << run.output;
        }
        if (c.log.empty()) {
            EXPECT_EQ(run.output.find("[WARN]"), std::string::npos) << c.name << "\n" << run.output;
        }
        // Compares presence with expectation, so a missing backup and an unwanted one both fail.
        EXPECT_EQ(!StoredText(data / "prefs.sqlite3", BACKUP_KEY).empty(), c.backedUp) << c.name;
        const auto bucket = ReadSaveBucket(data / "prefs.sqlite3", GAMEPLAY_BUCKET);
        // Ends the test if no bucket can be read, because the lines below dereference it.
        ASSERT_TRUE(bucket.has_value()) << c.name;
        // The default of -1 is not an expected level in any case, so a missing key fails the
        // check.
        EXPECT_EQ(bucket->value("progress_manager_level", -1), c.levelAfterADay) << c.name;
        if (c.moneyAfterADay >= 0) {
            // Read as text, the form in which the game stores the balance; a balance saved as a
            // plain number would not pass.
            EXPECT_EQ(bucket->value("simple_bank_money", std::string()), std::to_string(c.moneyAfterADay)) << c.name;
        }
    }
}

TEST_F(AppBadInput, OutOfRangeNumbersOnTheCommandLineAreRefusedWithThePlainBound) {
    // Covers values below and above the bounds as well as text that is no number.
    // 99999999999999999999 does not even fit 64 bits, yet the answer must name the bound
    // 9223372036854775807 and not call it malformed. The same holds for the seed, whose limit is
    // the largest unsigned 32-bit number.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frames 0", "--frames must be at least 1"},
        {"--frames -3", "--frames must be at least 1"},
        {"--frames 99999999999999999999", "--frames must be at most 9223372036854775807"},
        {"--frames 12abc", "--frames expects a whole number, not \"12abc\""},
        {"--seconds 1e400", "--seconds expects a number, not \"1e400\""},
        {"--seconds 0", "--seconds must be at least 0.001"},
        {"--fixed-dt 0", "--fixed-dt must be at least 0.0001"},
        {"--fixed-dt 2", "--fixed-dt must be at most 1"},
        {"--fixed-dt 1/0", "--fixed-dt expects a number or a fraction like 1/60, not \"1/0\""},
        {"--fixed-dt nan", "--fixed-dt expects a number or a fraction like 1/60"},
        {"--seed 99999999999", "--seed must be at most 4294967295"},
        {"--autoplay --days 1001", "--days must be at most 1000"},
        {"--window 10x10", "--window must be at least 64"},
        {"--window 540x99999999999999999999", "--window must be at most 16384"},
        {"--screenshot 99999999999999999999:x.png", "--screenshot must be at most 9223372036854775807"},
        {"--screenshot 0:x.png", "--screenshot must be at least 1"},
        {"--screenshot x.png", "--screenshot expects FRAME:FILE"},
    };
    for (const auto& c : cases) {
        const RunResult run =
            RunGame(std::string("--headless ") + c.args + " --data-dir " + Quote((m_dir / "d").string()));
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        // Keeps the answer to a bad value short; an output that also carried the full usage text
        // would go past this limit.
        EXPECT_LT(run.output.size(), 200u) << "one line, not the whole usage: " << c.args << "\n" << run.output;
    }
    // The fraction form is exactly the headless step.
    EXPECT_EQ(
        RunGame("--headless --fixed-dt 1/60 --frames 3 --scene EngineSmoke --data-dir " + Quote((m_dir / "d").string()))
            .exitCode,
        0);
}

TEST_F(AppBadInput, InputScriptNumbersAreRangeCheckedWithTheLineAndABomIsAccepted) {
    const struct {
        const char* script;
        // The missing button is well-formed script, so that run gets past parsing and ends with 2
        // because the click could not be carried out.
        int exitCode;
        const char* message;
    } cases[] = {
        {"f99999999999999999999 UP\n", 2, "input.txt:1: a frame must be at most f1000000000000"},
        {"f12x UP\n", 2, "input.txt:1: expected a frame number after 'f'"},
        {"# fine\n1e400 UP\n", 2, "input.txt:2: expected a time in seconds"},
        {"99999999999 UP\n", 2, "input.txt:1: a time must be from 0 to 31536000 seconds"},
        {"0x10 UP\n", 2, "input.txt:1: expected a time in seconds"},
        {"0.5 DOWN 1e9 0\n", 2, "input.txt:1: X and Y must be from -100000 to 100000 pixels"},
        {"0.5 DOWN nan 0\n", 2, "input.txt:1: expected 'DOWN X Y'"},
        {"\xEF\xBB\xBF# a script saved with a byte-order mark\nf3 QUIT\n", 0, ""},
        {"f2 CLICK No/Such/Button\nf4 QUIT\n", 2, "input.txt:1: CLICK No/Such/Button:"},
    };
    for (const auto& c : cases) {
        // The same name is used for every case because the expected messages contain it; opening
        // the file again replaces the previous script.
        const fs::path script = m_dir / "input.txt";
        // Binary mode keeps the byte-order mark and the line ends exactly as written in the table.
        std::ofstream(script, std::ios::binary) << c.script;
        // Ten frames are enough for the scripts that run, as their QUIT comes at frame 3 or 4.
        const RunResult run = RunGame("--headless --scene EngineSmoke --frames 10 --input-script " +
                                      Quote(script.string()) + " --data-dir " + Quote((m_dir / "d").string()));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << "\n" << run.output;
    }
}

TEST_F(AppBadInput, AScreenshotNeverTakenEndsTheRunWithExit2AfterItPlayed) {
    // The run lasts 5 frames and the picture is due at frame 10, so the request can only be found
    // unfulfilled once the run has ended.
    const RunResult late =
        RunGame("--headless --scene EngineSmoke --frames 5 --screenshot 10:" + Quote((m_dir / "late.png").string()) +
                    " --data-dir " + Quote((m_dir / "d").string()),
                /*draws=*/true);
    EXPECT_EQ(late.exitCode, 2) << late.output;
    EXPECT_NE(late.output.find("late.png: the run ended at frame 5, before that frame"), std::string::npos)
        << late.output;

    // The folders in the first path do not exist, so writing at frame 2 fails. The second picture
    // is due one frame later and goes to an existing folder, which shows whether the run carried
    // on after the failure.
    const RunResult unwritable = RunGame("--headless --scene EngineSmoke --frames 5 --screenshot 2:" +
                                             Quote((m_dir / "no" / "such" / "folder.png").string()) +
                                             " --screenshot 3:" + Quote((m_dir / "fine.png").string()) +
                                             " --data-dir " + Quote((m_dir / "d").string()),
                                         /*draws=*/true);
    // One failed picture decides the exit code, even though the other one was written.
    EXPECT_EQ(unwritable.exitCode, 2) << unwritable.output;
    EXPECT_NE(unwritable.output.find("folder.png: cannot write the screenshot of frame 2"), std::string::npos)
        << unwritable.output;
    EXPECT_TRUE(fs::exists(m_dir / "fine.png")) << "the rest of the run still played";
}
