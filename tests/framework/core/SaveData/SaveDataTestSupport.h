#pragma once
// Shared set-up of the save-store tests: an empty in-memory preferences store, a log capture and
// helpers that read a bucket's stored entry the way the loader does.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/SaveData/BucketBase.h"
#include "framework/core/SaveData/Compression.h"
#include "framework/core/SaveData/JsonSerializer.h"
#include "framework/core/SaveData/ProjectSaveDataInterface.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Umbrella.h"

class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        m_logListener = engine::Log::Subscribe([this](const engine::LogRecord& record) { m_log.push_back(record); });
    }

    void TearDown() override {
        engine::Log::Unsubscribe(m_logListener);
        ZBCore::Umbrella::Shutdown();
        engine::Prefs::Close();
    }

    // Counts the log records of `type` whose text contains every one of `parts`.
    int CountLog(engine::LogType type, std::initializer_list<std::string> parts) const {
        int count = 0;
        for (const engine::LogRecord& record : m_log) {
            bool all = record.type == type;
            for (const std::string& part : parts) {
                all = all && record.message.find(part) != std::string::npos;
            }
            count += all ? 1 : 0;
        }
        return count;
    }

    // The values of a bucket entry in the normal form; fails the test for any other form.
    static ZBCore::SaveData::JsonMap StoredBucketData(const std::string& bucketKey) {
        using namespace ZBCore::SaveData;
        const std::string text = engine::Prefs::GetString(bucketKey);
        EXPECT_EQ(text.rfind(R"({"version":"0.0.1.0", "compressed":true, "data":")", 0), 0u) << text;
        const std::optional<JsonValue> outer = JsonSerializer::JsonDecode(text);
        if (!outer || !outer->AsMap() || !outer->AsMap()->Find("data") || !outer->AsMap()->Find("data")->AsString()) {
            ADD_FAILURE() << "not a bucket entry: " << text;
            return {};
        }
        const std::optional<std::string> json =
            Compression::DecompressStringGZip(*outer->AsMap()->Find("data")->AsString());
        const std::optional<JsonValue> inner = json ? JsonSerializer::JsonDecode(*json) : std::nullopt;
        if (!inner || !inner->AsMap()) {
            ADD_FAILURE() << "payload unreadable: " << text;
            return {};
        }
        return *inner->AsMap();
    }

    static std::optional<std::string> StoredBucketJson(const std::string& bucketKey) {
        using namespace ZBCore::SaveData;
        const std::optional<JsonValue> outer = JsonSerializer::JsonDecode(engine::Prefs::GetString(bucketKey));
        if (!outer || !outer->AsMap() || !outer->AsMap()->Find("data")) {
            return std::nullopt;
        }
        return Compression::DecompressStringGZip(*outer->AsMap()->Find("data")->AsString());
    }

    ProjectSaveDataInterface m_project;
    std::vector<engine::LogRecord> m_log;
    int m_logListener = 0;
};
