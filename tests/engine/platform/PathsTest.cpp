/*
 * Tests how the engine chooses its data, content and streaming folders from environment variables
 * and explicit overrides. ScopedEnv changes a variable for one scope, while the EnginePaths
 * fixture clears the overrides around each test and collects log records. Both restore
 * process-wide state, so that one test's folders do not leak into the next.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/ScopedTempDir.h"

namespace {

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = getenv(name)) {
            // The text is copied, since the setenv or unsetenv in Apply may invalidate the
            // pointer.
            m_old = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(m_old); }

private:
    // No value removes the variable, while an empty string sets it to empty. The tests need both,
    // and the destructor uses the first to restore a variable that did not exist.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(m_name, value->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    // Kept as a bare pointer, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

class EnginePaths : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps expected errors off the console; the subscriber below still receives them, as the
        // blocked-folder test shows.
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        m_logId = engine::Log::Subscribe([this](const engine::LogRecord& r) { m_log.push_back(r); });
        ResetOverrides();
    }
    void TearDown() override {
        ResetOverrides();
        // The subscriber captures this, so it has to go before the fixture is destroyed.
        engine::Log::Unsubscribe(m_logId);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }
    static void ResetOverrides() {
        engine::Paths::SetDataFolder({});
        engine::Paths::SetContentFolder({});
        engine::Paths::SetStreamingAssetsFolder({});
    }

    std::vector<engine::LogRecord> m_log;
    int m_logId = 0;
};

}  // namespace

TEST_F(EnginePaths, DataFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* label;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"xdg set", "/srv/xdg", "/srv/xdg/patrolday"},
        {"xdg unset", std::nullopt, "/home/officer/.local/share/patrolday"},
        {"xdg empty", "", "/home/officer/.local/share/patrolday"},
        {"xdg relative is invalid", "relative/data", "/home/officer/.local/share/patrolday"},
    };
    ScopedEnv home("HOME", "/home/officer");
    for (const Case& c : cases) {
        // Declared inside the loop, so each case restores the variable before the next one sets
        // it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::Paths::DataFolder(), std::filesystem::path(c.expected)) << c.label;
    }
}

TEST_F(EnginePaths, DataFolderOverrideWinsIsMadeAbsoluteAndEmptyRestoresDefault) {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
    engine::Paths::SetDataFolder("/tmp/custom-data");
    EXPECT_EQ(engine::Paths::DataFolder(), std::filesystem::path("/tmp/custom-data"));
    // A relative override is resolved against the working directory and its ".." folded away,
    // leaving "data" directly below it.
    engine::Paths::SetDataFolder("saves/../data");
    EXPECT_EQ(engine::Paths::DataFolder(), std::filesystem::current_path() / "data");
    engine::Paths::SetDataFolder({});
    EXPECT_EQ(engine::Paths::DataFolder(), std::filesystem::path("/srv/xdg/patrolday"));
}

TEST_F(EnginePaths, EnsureDataFolderCreatesParentsAndReportsAFileInTheWay) {
    testing_support::ScopedTempDir temp;
    ASSERT_FALSE(temp.Path().empty());
    const auto nested = temp.Path() / "a" / "b" / "patrolday";
    engine::Paths::SetDataFolder(nested);
    EXPECT_TRUE(engine::Paths::EnsureDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(engine::Paths::EnsureDataFolder()) << "an existing folder is fine";
    EXPECT_TRUE(m_log.empty());

    const auto blocked = temp.Path() / "file";
    // A regular file now has the name the folder should get, so creation must fail with one logged
    // error that names the path.
    std::ofstream(blocked) << "x";
    engine::Paths::SetDataFolder(blocked);
    EXPECT_FALSE(engine::Paths::EnsureDataFolder());
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].type, engine::LogType::Error);
    EXPECT_NE(m_log[0].message.find(blocked.string()), std::string::npos) << m_log[0].message;
}

TEST_F(EnginePaths, StreamingAssetsFollowContentFolderUnlessSetApart) {
    engine::Paths::SetContentFolder("/opt/patrolday/content");
    EXPECT_EQ(engine::Paths::ContentFolder(), std::filesystem::path("/opt/patrolday/content"));
    EXPECT_EQ(engine::Paths::StreamingAssetsFolder(), std::filesystem::path("/opt/patrolday/content/streaming"));
    engine::Paths::SetStreamingAssetsFolder("/mnt/ghosts");
    EXPECT_EQ(engine::Paths::StreamingAssetsFolder(), std::filesystem::path("/mnt/ghosts"));
    // Once set apart, the streaming folder ignores changes of the content folder.
    engine::Paths::SetContentFolder("/elsewhere");
    EXPECT_EQ(engine::Paths::StreamingAssetsFolder(), std::filesystem::path("/mnt/ghosts"));
    // Clearing the override derives the folder again from the current content folder,
    // "/elsewhere", not from the one in force when the override was set.
    engine::Paths::SetStreamingAssetsFolder({});
    EXPECT_EQ(engine::Paths::StreamingAssetsFolder(), std::filesystem::path("/elsewhere/streaming"));
}
