/*
 * Checks the behaviour of Prefs in normal use and when its file cannot be written: typed values,
 * pending changes, flushes and their return values. Most tests change values through Prefs, which
 * keeps them in memory, then flush and look from two sides: through Prefs, often after Close and
 * Open so that the answer comes from disk, and through a RawDb connection that sees what was
 * committed. ChangeCounter adds the number of commits, which shows whether a flush was one
 * transaction or none.
 */
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "tests/engine/prefs/PrefsFixture.h"

using engine::Prefs;

namespace {

// Header bytes 24..27: SQLite's file change counter, bumped once per committed write transaction in
// rollback-journal mode.
uint32_t BigEndian32(const unsigned char* bytes) {
    // Each byte is widened before its shift, so a first byte of 128 or more does not land in the
    // sign bit of an int. The bytes 0, 0, 16, 0 give 4096.
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// Commits the store has seen, counted from the file: the header's change counter (one per commit with
// the rollback journal) plus the commit frames of the current write-ahead log (one per checkpoint since
// the log was last folded in; frames left from an earlier log carry other salts).
uint32_t ChangeCounter(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char bytes[4] = {};
    in.seekg(24);
    in.read(reinterpret_cast<char*>(bytes), 4);
    uint32_t commits = BigEndian32(bytes);
    // Without a log, or with one shorter than its header, the change counter is the whole answer.
    std::ifstream log(file.string() + "-wal", std::ios::binary);
    unsigned char header[32] = {};
    if (!log.read(reinterpret_cast<char*>(header), sizeof(header))) {
        return commits;
    }
    // A frame is a 24-byte header followed by one page, so the page size from the log's header is
    // needed to skip from frame to frame.
    const uint32_t pageSize = BigEndian32(header + 8);
    unsigned char frame[24] = {};
    while (pageSize > 0 && log.read(reinterpret_cast<char*>(frame), sizeof(frame))) {
        // Bytes 8 to 15 of a frame must repeat the salts in the log's header, or the frame is left
        // from an earlier log. Bytes 4 to 7 are non-zero in the last frame of a transaction, so a
        // commit that wrote three pages adds three frames but counts once.
        if (std::equal(frame + 8, frame + 16, header + 16) && BigEndian32(frame + 4) != 0) {
            ++commits;
        }
        log.seekg(pageSize, std::ios::cur);
    }
    return commits;
}

}  // namespace

TEST_F(EnginePrefs, TypedValuesRoundTripAndOtherKindsReadAsTheDefault) {
    struct Case {
        const char* label;
        std::function<void(std::string_view)> set;
        const char* kind;      // as written in the file's kind column
        const char* typeOf;    // SQLite's storage class of the value
        std::string asString;  // GetString(key, "<none>")
        int32_t asInt;         // GetInt(key, -7)
        float asFloat;         // GetFloat(key, -7.5f), compared bit for bit
    };
    // The length is passed because construction from a plain C string would stop at the NUL. Six
    // bytes: a, NUL, b and one three-byte UTF-8 character.
    const std::string binaryText("a\0b\xE2\x82\xAC", 6);
    const std::vector<Case> cases = {
        {"text", [](auto k) { Prefs::SetString(k, "hello"); }, "string", "text", "hello", -7, -7.5f},
        {"empty text", [](auto k) { Prefs::SetString(k, ""); }, "string", "text", "", -7, -7.5f},
        {"text with NUL and UTF-8", [&](auto k) { Prefs::SetString(k, binaryText); }, "string", "text", binaryText, -7,
         -7.5f},
        {"int zero", [](auto k) { Prefs::SetInt(k, 0); }, "int", "integer", "<none>", 0, -7.5f},
        {"int min", [](auto k) { Prefs::SetInt(k, INT32_MIN); }, "int", "integer", "<none>", INT32_MIN, -7.5f},
        {"int max", [](auto k) { Prefs::SetInt(k, INT32_MAX); }, "int", "integer", "<none>", INT32_MAX, -7.5f},
        {"float tenth", [](auto k) { Prefs::SetFloat(k, 0.1f); }, "float", "real", "<none>", -7, 0.1f},
        {"negative zero", [](auto k) { Prefs::SetFloat(k, -0.0f); }, "float", "real", "<none>", -7, -0.0f},
        {"float max", [](auto k) { Prefs::SetFloat(k, std::numeric_limits<float>::max()); }, "float", "real", "<none>",
         -7, std::numeric_limits<float>::max()},
        {"infinity", [](auto k) { Prefs::SetFloat(k, -std::numeric_limits<float>::infinity()); }, "float", "real",
         "<none>", -7, -std::numeric_limits<float>::infinity()},
        {"smallest denormal", [](auto k) { Prefs::SetFloat(k, std::numeric_limits<float>::denorm_min()); }, "float",
         "real", "<none>", -7, std::numeric_limits<float>::denorm_min()},
    };
    // The first key carries a quote and an SQL statement. It must come back as an ordinary key,
    // which would fail if keys were pasted into the SQL text.
    auto keyOf = [](size_t i) { return i == 0 ? std::string("x'); DROP TABLE prefs; --") : fmt::format("case/{}", i); };
    auto expectAll = [&](const char* stage) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const std::string key = keyOf(i);
            EXPECT_TRUE(Prefs::HasKey(key)) << stage << ": " << c.label;
            EXPECT_EQ(Prefs::GetString(key, "<none>"), c.asString) << stage << ": " << c.label;
            EXPECT_EQ(Prefs::GetInt(key, -7), c.asInt) << stage << ": " << c.label;
            EXPECT_EQ(FloatBits(Prefs::GetFloat(key, -7.5f)), FloatBits(c.asFloat)) << stage << ": " << c.label;
        }
    };

    ASSERT_TRUE(Prefs::Open(m_file));
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].set(keyOf(i));
    }
    expectAll("before the flush");
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(m_file));
    expectAll("after reopening");

    // Reads the columns past Prefs, so a value stored under the wrong kind or storage class is
    // found even if Prefs itself could read it back.
    RawDb raw(m_file);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(raw.QueryText("SELECT kind FROM prefs WHERE key = ?", keyOf(i)), cases[i].kind) << cases[i].label;
        EXPECT_EQ(raw.QueryText("SELECT typeof(value) FROM prefs WHERE key = ?", keyOf(i)), cases[i].typeOf)
            << cases[i].label;
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EnginePrefs, ChangingKindAndDeletingReachTheFile) {
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::SetInt("volume", 3);
    Prefs::SetInt("gone", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetString("volume", "loud");
    Prefs::DeleteKey("gone");
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    EXPECT_EQ(Prefs::GetString("volume"), "loud");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_EQ(Prefs::GetString("volume"), "loud");
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // The change from int to string replaced the row of "volume" and did not add a second.
    EXPECT_EQ(RawDb(m_file).Rows(), 1);
}

TEST_F(EnginePrefs, CloseWithoutSaveLosesChangesAndReopenAfterSaveKeepsThem) {
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::SetInt("kept", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::HasPendingChanges());
    Prefs::SetInt("lost", 2);
    Prefs::SetInt("kept", 5);
    // Three unsaved changes are pending now: a new key, a new value for "kept" and the removal of
    // everything. Close drops them together, so the reopened store shows 1, not 5 or a missing
    // key.
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::HasPendingChanges());
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_FALSE(Prefs::HasKey("kept")) << "Close empties the in-memory view";
    EXPECT_FALSE(Prefs::HasPendingChanges());

    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_EQ(Prefs::GetInt("kept", -1), 1);
    EXPECT_FALSE(Prefs::HasKey("lost"));
}

TEST_F(EnginePrefs, NothingReachesTheFileBeforeSaveAndSaveIsOneTransaction) {
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::SetInt("old/0", 0);
    Prefs::SetInt("old/1", 1);
    ASSERT_TRUE(Prefs::Save());
    // Stays open throughout, so its queries show what has been committed at that moment.
    RawDb raw(m_file);
    ASSERT_EQ(raw.Rows(), 2);

    for (int i = 0; i < 50; ++i) {
        Prefs::SetString(fmt::format("new/{}", i), fmt::format("value {}", i));
    }
    Prefs::SetInt("old/1", 11);
    Prefs::DeleteKey("old/0");
    EXPECT_EQ(raw.Rows(), 2) << "pending values are in memory only";
    EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'old/1'"), "1");

    // Checkpoints, whose commits stay countable in the log (a full save folds the log into the store).
    const uint32_t before = ChangeCounter(m_file);
    ASSERT_TRUE(Prefs::SaveCheckpoint());
    EXPECT_EQ(ChangeCounter(m_file), before + 1) << "fifty-two changes, one commit";
    // Two old rows plus fifty new ones, less the deleted old/0. The update of old/1 adds none.
    EXPECT_EQ(raw.Rows(), 51);
    EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'old/1'"), "11");
    EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'new/49'"), "value 49");

    // The order of the calls must survive the flush: "after" is set once everything is deleted, so
    // it remains as the one row.
    Prefs::DeleteAll();
    Prefs::SetFloat("after", 2.5f);
    EXPECT_EQ(raw.Rows(), 51);
    ASSERT_TRUE(Prefs::SaveCheckpoint());
    EXPECT_EQ(ChangeCounter(m_file), before + 2);
    EXPECT_EQ(raw.Rows(), 1);
    EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'after'"), "2.5");
}

TEST_F(EnginePrefs, RewritingTheSameValueLeavesNothingToFlush) {
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::SetString("bucket", "same");
    Prefs::SetFloat("zero", 0.0f);
    ASSERT_TRUE(Prefs::Save());
    const uint32_t before = ChangeCounter(m_file);
    Prefs::SetString("bucket", "same");
    Prefs::SetFloat("zero", 0.0f);
    EXPECT_FALSE(Prefs::HasPendingChanges());
    // Succeeds without a commit, as nothing is pending.
    ASSERT_TRUE(Prefs::SaveCheckpoint());
    EXPECT_EQ(ChangeCounter(m_file), before);
    // In C++ -0.0f == 0.0f is true, so a plain comparison of old and new value would drop this
    // change.
    Prefs::SetFloat("zero", -0.0f);
    EXPECT_TRUE(Prefs::HasPendingChanges()) << "-0 is another value than 0";
}

TEST_F(EnginePrefs, NeverOpenedStoreWorksInMemory) {
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("level", 4);
    Prefs::SetString("name", "Kim");
    EXPECT_EQ(Prefs::GetInt("level"), 4);
    EXPECT_TRUE(Prefs::HasKey("name"));
    EXPECT_TRUE(Prefs::HasPendingChanges());
    // With no Open attempted, Save reports success and clears the pending mark although there is
    // no file. After a failed Open the same call must return false, as
    // OpenInAMissingFolderFailsAndFlushesReportFailure checks.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::HasPendingChanges());
    EXPECT_EQ(Prefs::GetString("name"), "Kim");
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EnginePrefs, NanIsRefusedAndTheKeyKeepsItsValue) {
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::SetFloat("speed", 1.5f);
    // SQLite turns a bound NaN into NULL, so it could not come back as the float that was set. The
    // refusal is logged once and 1.5 stays.
    Prefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
    ASSERT_EQ(LogOf(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(Prefs::Save()) << "the refused value must not poison the flush";
}

TEST_F(EnginePrefs, OpenInAMissingFolderFailsAndFlushesReportFailure) {
    const auto file = m_temp.Path() / "missing" / engine::Prefs::FILE_NAME;
    // SQLite can create a missing file but not the folder it belongs in.
    EXPECT_FALSE(Prefs::Open(file));
    EXPECT_FALSE(Prefs::IsOpen());
    ASSERT_EQ(LogOf(engine::LogType::Error).size(), 1u);
    EXPECT_NE(m_log.back().message.find(file.string()), std::string::npos) << m_log.back().message;
    Prefs::SetInt("coins", 10);
    EXPECT_EQ(Prefs::GetInt("coins"), 10);
    EXPECT_FALSE(Prefs::Save()) << "nothing was written, so the flush must not report success";
    EXPECT_TRUE(Prefs::HasPendingChanges());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(EnginePrefs, FlushOnAFullDiskFailsKeepsChangesAndLeavesTheFileWhole) {
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::SetString("small", "before");
    ASSERT_TRUE(Prefs::Save());
    {
        // A file-size limit makes every write past it fail with EFBIG, the way a full disk fails them.
        struct LimitGuard {
            rlimit old{};
            void (*oldHandler)(int) = SIG_DFL;
            LimitGuard() {
                getrlimit(RLIMIT_FSIZE, &old);
                // By default SIGXFSZ ends the process at the first write past the limit. Ignored,
                // it lets the write return an error that the store can handle.
                oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                rlimit limited = old;
                // Lowers the soft limit alone, so the destructor can raise it again without
                // privileges. The 256 KiB value below cannot fit under 64 KiB.
                limited.rlim_cur = 64 * 1024;
                setrlimit(RLIMIT_FSIZE, &limited);
            }
            ~LimitGuard() {
                setrlimit(RLIMIT_FSIZE, &old);
                std::signal(SIGXFSZ, oldHandler);
            }
        } guard;
        // The new "small" would fit by itself, but it shares a transaction with "big". When that
        // fails neither may land: the file keeps "before" and one row, while memory keeps both
        // changes for a later Save.
        Prefs::SetString("small", "after");
        Prefs::SetString("big", std::string(256 * 1024, 'b'));
        EXPECT_FALSE(Prefs::Save());
    }
    ASSERT_EQ(LogOf(engine::LogType::Error).size(), 1u);
    EXPECT_NE(m_log.back().message.find(m_file.string()), std::string::npos) << m_log.back().message;
    EXPECT_TRUE(Prefs::HasPendingChanges());
    EXPECT_EQ(Prefs::GetString("small"), "after");
    {
        RawDb raw(m_file);
        EXPECT_EQ(raw.QueryText("SELECT value FROM prefs WHERE key = 'small'"), "before");
        EXPECT_EQ(raw.Rows(), 1);
    }
    ASSERT_TRUE(Prefs::Save()) << "with room again the pending changes go out";
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_EQ(Prefs::GetString("small"), "after");
    EXPECT_EQ(Prefs::GetString("big").size(), 256u * 1024u);
}

TEST_F(EnginePrefs, FileDeletedUnderTheStoreIsWrittenAfreshAtTheNextSave) {
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::SetInt("flushed", 1);
    ASSERT_TRUE(Prefs::Save());
    // On POSIX systems an open file stays writable after its name is removed. A commit through the
    // old connection could therefore succeed into a file that no path leads to, so Save has to
    // notice that the path no longer names its file.
    std::filesystem::remove(m_file);
    Prefs::SetInt("pending", 2);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(LogOf(engine::LogType::Error).empty());
    ASSERT_EQ(LogOf(engine::LogType::Warning).size(), 1u);
    EXPECT_NE(LogOf(engine::LogType::Warning)[0]->message.find("deleted or replaced"), std::string::npos);
    EXPECT_FALSE(Prefs::HasPendingChanges());
    EXPECT_TRUE(std::filesystem::exists(m_file));

    // Also with nothing new to write: a store that vanished is put back.
    std::filesystem::remove(m_file);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::exists(m_file));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_EQ(Prefs::GetInt("flushed"), 1) << "the whole store is rewritten, not just the last changes";
    EXPECT_EQ(Prefs::GetInt("pending"), 2);
}
