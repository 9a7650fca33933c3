/*
 * Checks what a preference store holds after its process was killed or its file was damaged. The
 * kill tests fork a child that works through Prefs and reports progress as bytes on a pipe; the
 * parent waits for them, kills and reaps the child, then opens the same file and expects one whole
 * saved state. The gtest checks run in the parent, because a forked child has its own copy of the
 * memory and can report back only by bytes and exit status. The remaining tests prepare a file by
 * hand and check what Open keeps, skips or moves aside.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <regex>

#include <fmt/format.h>

#include "tests/engine/prefs/KillingVfs.h"
#include "tests/engine/prefs/PrefsFixture.h"

using engine::Prefs;

namespace {

// A child process that runs `body` and never returns into the test runner. The parent gets the read
// end of a pipe the child writes progress bytes to.
struct Child {
    pid_t pid = -1;
    int readFd = -1;

    explicit Child(const std::function<void(int writeFd)>& body) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            body(fds[1]);
            // _exit rather than a return: destructors and exit handlers inherited from the test
            // runner must not run a second time in the child.
            _exit(0);
        }
        // The parent has to drop its copy of the write end. Otherwise the pipe would stay open
        // after the child's death, and read would block forever instead of returning 0.
        close(fds[1]);
        readFd = fds[0];
    }
    ~Child() {
        if (readFd >= 0) {
            close(readFd);
        }
        // Also reached when an ASSERT leaves the test early, so a child waiting in pause() does
        // not outlive it. The check matters: kill with pid -1 would signal every process this user
        // may signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Blocks until the child has written `count` bytes; false when it exited first.
    bool WaitForBytes(int count) {
        for (int i = 0; i < count; ++i) {
            char c = 0;
            if (read(readFd, &c, 1) != 1) {
                return false;
            }
        }
        return true;
    }
    // Kills the child and returns its wait status.
    int Kill() {
        // Works on a child that has already ended too: it stays a zombie until waitpid reaps it,
        // and the status is then its own exit code or signal. Needs pid > 0, which the tests
        // assert first.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

void Signal(int fd) {
    const char byte = 'x';
    if (write(fd, &byte, 1) != 1) {
        _exit(20);
    }
}

} // namespace

TEST_F(EnginePrefs, FlushSurvivesSigkill) {
    Child child([&](int fd) {
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another. SetUp has closed the parent's store.
        if (!Prefs::Open(m_file)) {
            _exit(10);
        }
        Prefs::SetString("name", "Officer Kim");
        Prefs::SetInt("level", 7);
        Prefs::SetFloat("volume", 0.25f);
        if (!Prefs::Save()) {
            _exit(11);
        }
        Prefs::SetInt("level", 8); // not flushed: must not be seen
        Signal(fd);
        // Waits for the kill. Returning would end the child through _exit(0), and the check for a
        // death by SIGKILL could fail.
        for (;;) {
            pause();
        }
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.WaitForBytes(1)) << "the child failed before its flush";
    const int status = child.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_EQ(Prefs::GetString("name"), "Officer Kim");
    EXPECT_EQ(Prefs::GetInt("level"), 7);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_TRUE(m_log.empty());
}

// Steps a kill through every write, sync and delete of a second flush (`secondFlush`: a full save or a
// checkpoint) until one runs to its end; after each kill the store must hold one whole batch.
static void StepKillThroughSecondFlush(const std::filesystem::path& file, const std::vector<engine::LogRecord>& log,
                                       bool (*secondFlush)()) {
    constexpr int KEYS = 20;
    // Puts the batch number into the label and all twenty keys, so a mixture shows: the label
    // "batch 2" beside a key/3 of 1 would be half a flush. The extra key belongs to batch 1, which
    // makes the second flush contain a delete as well.
    auto writeBatch = [](int batch) {
        for (int k = 0; k < KEYS; ++k) {
            Prefs::SetInt(fmt::format("key/{}", k), batch);
        }
        Prefs::SetString("label", fmt::format("batch {}", batch));
        if (batch == 2) {
            Prefs::DeleteKey("only in batch 1");
        } else {
            Prefs::SetInt("only in batch 1", 1);
        }
    };
    bool completed = false;
    int killedInside = 0;
    // Step the kill through every write, sync and delete of the second flush until one runs to its end.
    for (int n = 1; n <= 200 && !completed; ++n) {
        // Every step starts without a file. A journal or log left by the previous kill must go
        // too, or SQLite could take it as belonging to the new store.
        std::filesystem::remove(file);
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::filesystem::remove(file.string() + suffix);
        }
        Child child([&](int fd) {
            if (!testing_support::InstallKillingVfs() || !Prefs::Open(file)) {
                _exit(10);
            }
            writeBatch(1);
            if (!Prefs::Save()) {
                _exit(11);
            }
            writeBatch(2);
            // Armed this late because batch 1 is now on disk and batch 2 still in memory: n counts
            // the file changes of the second flush, not those of Open or the first Save.
            testing_support::KillBeforeNthChange(n);
            if (!secondFlush()) {
                _exit(12);
            }
            Signal(fd);
        });
        ASSERT_GT(child.pid, 0);
        completed = child.WaitForBytes(1);
        const int status = child.Kill();
        if (!completed) {
            // Tells the intended kill from a failed step, which would show as exit code 10, 11 or
            // 12. A completed run is not checked, since it may end by its own _exit(0) or by the
            // parent's kill, whichever comes first.
            ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status) << " at n=" << n;
            ++killedInside;
        }

        ASSERT_TRUE(Prefs::Open(file)) << "n=" << n;
        const std::string label = Prefs::GetString("label");
        ASSERT_TRUE(label == "batch 1" || label == "batch 2") << "n=" << n << " label=" << label;
        // The label decides which batch to expect, and the other keys must agree with it. After a
        // kill both batches are allowed, since it can strike before the commit, or after it but
        // before the flush returns.
        const int batch = label == "batch 1" ? 1 : 2;
        if (completed) {
            EXPECT_EQ(batch, 2) << "a flush that returned is on disk";
        }
        for (int k = 0; k < KEYS; ++k) {
            EXPECT_EQ(Prefs::GetInt(fmt::format("key/{}", k), -1), batch) << "n=" << n << " key " << k;
        }
        EXPECT_EQ(Prefs::HasKey("only in batch 1"), batch == 1) << "n=" << n;
        EXPECT_TRUE(log.empty()) << "n=" << n << ": " << (log.empty() ? "" : log[0].message);
        Prefs::Close();
    }
    EXPECT_TRUE(completed);
    // Guards against an empty pass: if no kill struck, n = 1 would complete and the loop would end
    // with nothing tested.
    EXPECT_GE(killedInside, 3) << "the flush should have several points to be killed at";
}

TEST_F(EnginePrefs, KillAtEveryPointInsideAFlushLeavesOneWholeState) {
    StepKillThroughSecondFlush(m_file, m_log, &Prefs::Save);
}

TEST_F(EnginePrefs, KillAtEveryPointInsideACheckpointLeavesOneWholeState) {
    StepKillThroughSecondFlush(m_file, m_log, &Prefs::SaveCheckpoint);
}

// Kills an endless write loop at an uncontrolled moment, without the killing VFS. The child may be
// several batches further by then, so the checks use a lower bound instead of an exact number.
TEST_F(EnginePrefs, KillDuringRepeatedFlushesLeavesOneWholeBatch) {
    constexpr int KEYS = 20;
    constexpr int FLUSHES_BEFORE_KILL = 5;
    int lastBatch = 0;
    // Each round the child carries on from what the previous kill left, so recovery is tested too.
    for (int round = 0; round < 3; ++round) {
        Prefs::Close();
        Child child([&](int fd) {
            if (!Prefs::Open(m_file)) {
                _exit(10);
            }
            int batch = Prefs::GetInt("batch", 0);
            for (;;) {
                ++batch;
                for (int k = 0; k < KEYS; ++k) {
                    Prefs::SetInt(fmt::format("key/{}", k), batch);
                }
                Prefs::SetString("label", fmt::format("batch {}", batch));
                Prefs::SetInt("batch", batch);
                if (!Prefs::Save()) {
                    _exit(11);
                }
                Signal(fd);
            }
        });
        ASSERT_GT(child.pid, 0);
        ASSERT_TRUE(child.WaitForBytes(FLUSHES_BEFORE_KILL)) << "round " << round;
        child.Kill();

        ASSERT_TRUE(Prefs::Open(m_file)) << "round " << round;
        const int batch = Prefs::GetInt("batch", -1);
        // From lastBatch 0 the first round must show 5 or more. If it shows 7, the next round must
        // reach 12.
        EXPECT_GE(batch, lastBatch + FLUSHES_BEFORE_KILL) << "round " << round;
        for (int k = 0; k < KEYS; ++k) {
            EXPECT_EQ(Prefs::GetInt(fmt::format("key/{}", k), -1), batch) << "round " << round << " key " << k;
        }
        EXPECT_EQ(Prefs::GetString("label"), fmt::format("batch {}", batch));
        lastBatch = batch;
    }
    EXPECT_TRUE(LogOf(engine::LogType::Warning).empty()) << "an interrupted flush is not corruption";
}

TEST_F(EnginePrefs, InvalidFilesAreMovedAsideWithTheirBytesAndTheStoreStartsEmpty) {
    // A store of several pages, so that cutting it loses pages the header still counts.
    auto validStore = [](const std::filesystem::path& file) {
        Prefs::Open(file);
        // 300 values of 100 bytes come to 30000 bytes without their keys, so the cut at 20000
        // below does remove part of the file.
        for (int i = 0; i < 300; ++i) {
            Prefs::SetString(fmt::format("key/{}", i), std::string(100, 'v'));
        }
        Prefs::Save();
        Prefs::Close();
        return ReadBytes(file);
    };
    struct Case {
        const char* label;
        std::function<std::string(const std::filesystem::path&)> make; // writes the file, returns its bytes
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const auto& file) {
             std::string bytes = "this is not a database";
             uint32_t x = 12345;
             for (int i = 0; i < 3000; ++i) {
                 x = x * 1664525u + 1013904223u;
                 bytes.push_back(static_cast<char>(x >> 24));
             }
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"truncated store",
         [&](const auto& file) {
             const std::string bytes = validStore(file).substr(0, 20000);
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"only the first bytes of a header",
         [&](const auto& file) {
             // An SQLite header is 100 bytes long, so a cut at 50 falls inside it.
             const std::string bytes = validStore(file).substr(0, 50);
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"prefs table of another shape",
         [](const auto& file) {
             {
                 // A well-formed SQLite database, but its prefs table lacks the kind column. The
                 // inner scope closes the connection before the bytes are read.
                 RawDb raw(file);
                 raw.Exec("CREATE TABLE prefs(key TEXT, value TEXT)");
                 raw.Exec("INSERT INTO prefs VALUES('a', 'b')");
             }
             return ReadBytes(file);
         }},
    };
    const std::regex asideName(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto folder = m_temp.Path() / fmt::format("case{}", i);
        std::filesystem::create_directory(folder);
        const auto file = folder / engine::Prefs::FILE_NAME;
        const std::string original = c.make(file);
        ASSERT_FALSE(original.empty()) << c.label;
        m_log.clear();

        ASSERT_TRUE(Prefs::Open(file)) << c.label;
        EXPECT_TRUE(Prefs::IsOpen()) << c.label;
        EXPECT_FALSE(Prefs::HasKey("key/0")) << c.label;
        EXPECT_FALSE(Prefs::HasKey("a")) << c.label;

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (std::regex_match(entry.path().filename().string(), asideName)) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u) << c.label;
        EXPECT_EQ(ReadBytes(aside[0]), original) << c.label;
        const auto warnings = LogOf(engine::LogType::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.label;
        EXPECT_NE(warnings[0]->message.find(file.string()), std::string::npos) << warnings[0]->message;
        EXPECT_NE(warnings[0]->message.find(aside[0].string()), std::string::npos) << warnings[0]->message;
        EXPECT_TRUE(LogOf(engine::LogType::Error).empty()) << c.label;

        // The replacement must be a working store: a value has to survive a save and a reopening.
        // Clearing the log in between limits the last check to messages of that second Open.
        Prefs::SetInt("fresh", 1);
        ASSERT_TRUE(Prefs::Save()) << c.label;
        Prefs::Close();
        m_log.clear();
        ASSERT_TRUE(Prefs::Open(file)) << c.label;
        EXPECT_EQ(Prefs::GetInt("fresh"), 1) << c.label;
        EXPECT_TRUE(m_log.empty()) << c.label << ": the new store is sound";
        Prefs::Close();
    }
}

// Both files go bad under the same name, quite possibly within one second, so the time in the
// copy's name cannot be what keeps the two apart.
TEST_F(EnginePrefs, ASecondBadFileNeverOverwritesTheFirstCopy) {
    WriteBytes(m_file, "first bad file, long enough to be read as a header by SQLite: ................");
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::Close();
    WriteBytes(m_file, "second bad file, long enough to be read as a header by SQLite: ...............");
    ASSERT_TRUE(Prefs::Open(m_file));
    Prefs::Close();

    std::vector<std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(m_temp.Path())) {
        if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
            contents.push_back(ReadBytes(entry.path()));
        }
    }
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].substr(0, 5), "first");
    EXPECT_EQ(contents[1].substr(0, 6), "second");
}

// A missing table is not damage, unlike a prefs table of another shape: Open adds it in place
// without a message, and the foreign table stays.
TEST_F(EnginePrefs, ADatabaseWithoutOurTableGetsItAndKeepsTheRest) {
    {
        RawDb raw(m_file);
        raw.Exec("CREATE TABLE other(x)");
        raw.Exec("INSERT INTO other VALUES(42)");
    }
    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_TRUE(m_log.empty());
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    RawDb raw(m_file);
    EXPECT_EQ(raw.QueryText("SELECT x FROM other"), "42");
    EXPECT_EQ(raw.Rows(), 1);
}

TEST_F(EnginePrefs, RowsThatDoNotFitTheirKindAreSkippedWithAWarning) {
    {
        RawDb raw(m_file);
        // The value column has no declared type, so SQLite keeps the type it is given, and the
        // CHECK limits the kind but not whether the value fits it. That lets 'three' stand in an
        // int row.
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                 "('int','float','string')), value NOT NULL)");
        // Four of the six rows do not fit: 'three' is text, 10000000000 is above the int32 limit
        // of 2147483647, 5 is a number in a string row, and 1e300 is above the float limit of
        // about 3.4e38.
        raw.Exec("INSERT INTO prefs VALUES ('good', 'int', 3), ('text as int', 'int', 'three'), "
                 "('too big', 'int', 10000000000), ('number as string', 'string', 5), "
                 "('double out of range', 'float', 1e300), ('whole float', 'float', 2)");
    }
    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_EQ(Prefs::GetInt("good"), 3);
    EXPECT_EQ(Prefs::GetFloat("whole float"), 2.0f) << "an integral float written by hand still reads";
    for (const char* bad : {"text as int", "too big", "number as string", "double out of range"}) {
        EXPECT_FALSE(Prefs::HasKey(bad)) << bad;
    }
    EXPECT_EQ(LogOf(engine::LogType::Warning).size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(m_file)) << "a few bad rows do not make the file corrupt";
    // Skipped rows stay in the file; opening the store does not delete them.
    EXPECT_EQ(RawDb(m_file).Rows(), 6);
}

// A checkpoint is kept by a killed process although it was not synced, and an outside reader finds it;
// a full save puts everything into the store's own file, and Close leaves it as the one file of a
// rollback journal.
TEST_F(EnginePrefs, ACheckpointSurvivesSigkillAndASaveLeavesItInTheStoresOwnFile) {
    const std::filesystem::path log = m_file.string() + "-wal";
    Child child([&](int fd) {
        if (!Prefs::Open(m_file)) {
            _exit(10);
        }
        Prefs::SetString("name", "Officer Kim");
        if (!Prefs::Save()) {
            _exit(11);
        }
        Prefs::SetInt("level", 7);
        if (!Prefs::SaveCheckpoint()) {
            _exit(12);
        }
        Prefs::SetInt("level", 8); // not flushed: must not be seen
        Signal(fd);
        for (;;) {
            pause();
        }
    });
    ASSERT_GT(child.pid, 0);
    ASSERT_TRUE(child.WaitForBytes(1)) << "the child failed before its checkpoint";
    child.Kill();
    // Checked before a connection opens the store again: when the last one closes, SQLite normally
    // folds the log into the store and removes it.
    ASSERT_TRUE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0)
        << "the checkpoint went to the log, not through a synced commit";
    {
        RawDb outside(m_file);
        EXPECT_EQ(outside.QueryText("SELECT value FROM prefs WHERE key = ?1", "level"), "7");
    }

    ASSERT_TRUE(Prefs::Open(m_file));
    EXPECT_EQ(Prefs::GetString("name"), "Officer Kim");
    EXPECT_EQ(Prefs::GetInt("level"), 7);

    // Only the store's own file, as a copy or a backup tool would take it: its journal mode and a value.
    const auto storeAlone = [&](std::string_view key) {
        const std::filesystem::path copy = m_temp.Path() / "copy.sqlite3";
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(copy.string() + suffix);
        }
        std::filesystem::copy_file(m_file, copy);
        RawDb outside(copy);
        const std::string mode = outside.QueryText("PRAGMA journal_mode");
        return mode + " " + outside.QueryText("SELECT value FROM prefs WHERE key = ?1", key);
    };
    Prefs::SetInt("level", 9);
    ASSERT_TRUE(Prefs::SaveCheckpoint());
    // The 7 reached the store's own file when the child's log was folded in; the 9 is still beside
    // it in the log.
    EXPECT_EQ(storeAlone("level"), "wal 7") << "a checkpoint is in the log only";
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(storeAlone("level"), "wal 9") << "a full save puts every checkpoint into the store's own file";

    Prefs::SetInt("level", 10);
    ASSERT_TRUE(Prefs::SaveCheckpoint());
    // No Save comes before this Close: 10 was committed by the checkpoint alone. Close has to
    // bring it into the store's file and switch the mode from wal to delete, SQLite's name for a
    // rollback journal that is removed after the commit.
    Prefs::Close();
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(storeAlone("level"), "delete 10") << "Close keeps what the checkpoints committed, in one file";
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? "" : m_log[0].message);
}
