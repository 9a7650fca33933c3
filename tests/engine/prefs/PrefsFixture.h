/*
 * Surrounds each test with a known state of the process-wide Prefs and Log. SetUp prepares the
 * path and the log capture but leaves opening the store to the test, which then calls the static
 * Prefs functions and compares their answers with m_log and with what RawDb reads from the file.
 * RawDb reports its own SQLite errors as non-fatal test failures.
 */
#pragma once
// Shared by the stored-preference tests: a fresh folder per test, the store closed around each test,
// the log captured (and kept off stderr), and a plain second SQLite connection to look at the file.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/platform/ScopedTempDir.h"

class EnginePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_temp.Path().empty());
        // Prefs is static and outlives a test, so values left in memory by an earlier one have to
        // go first.
        engine::Prefs::Close();
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        m_logId = engine::Log::Subscribe([this](const engine::LogRecord& r) { m_log.push_back(r); });
        m_file = m_temp.Path() / engine::Prefs::FILE_NAME;
    }
    void TearDown() override {
        // Closed while the subscription still stands. The subscriber captured this, so it must be
        // gone before the fixture is destroyed.
        engine::Prefs::Close();
        engine::Log::Unsubscribe(m_logId);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }

    // The pointers lead into m_log and become invalid when it is cleared or grows.
    std::vector<const engine::LogRecord*> LogOf(engine::LogType type) const {
        std::vector<const engine::LogRecord*> found;
        for (const auto& record : m_log) {
            if (record.type == type) {
                found.push_back(&record);
            }
        }
        return found;
    }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Comparing bits tells -0.0f from 0.0f, which == treats as equal.
    static uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

    testing_support::ScopedTempDir m_temp;
    std::filesystem::path m_file;
    std::vector<engine::LogRecord> m_log;
    int m_logId = 0;
};

// A second, independent connection to the store file, as another process would see it.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
    }
    ~RawDb() { sqlite3_close_v2(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        sqlite3_free(error);
    }
    // First column of the first row as text, or "<none>" when there is no row.
    std::string QueryText(const char* sql, std::string_view bind = {}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
            return "<error>";
        }
        // An empty bind leaves a parameter unset, which SQLite reads as NULL.
        if (!bind.empty()) {
            sqlite3_bind_text(stmt, 1, bind.data(), static_cast<int>(bind.size()), SQLITE_TRANSIENT);
        }
        std::string result = "<none>";
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // The text is fetched before its length, because the fetch may convert a number to
            // text and the length must be that of the result. Using the length keeps embedded NUL
            // bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        } else if (rc != SQLITE_DONE) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
        }
        // Ends the statement's read, so the next query sees commits made since.
        sqlite3_finalize(stmt);
        return result;
    }
    int Rows() { return std::stoi(QueryText("SELECT count(*) FROM prefs")); }

private:
    sqlite3* m_db = nullptr;
};
