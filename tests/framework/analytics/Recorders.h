/*
 * Stands in for both kinds of analytics provider and writes what each one receives into a vector
 * owned by the test, which must outlive the provider because only a reference is kept. Events
 * arrive as a name with optional parameters, records as the finished key map. When both providers
 * are given the same journal, their notes form one sequence, so a test can check order across
 * them. Setting throws makes the logging calls fail before they note or store anything.
 */
#pragma once
// Providers for tests: a sender provider and a record provider that keep what they receive, may
// throw, and can tell each call to a journal (to check the order of a sequence).

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/analytics/BaseProvider.h"
#include "framework/analytics/Provider.h"

namespace testing_analytics {

using Journal = std::function<void(const std::string&)>;

struct Received {
    std::string name;
    ZBAnalytics::Analytics::ParamMap parameters;
    // Tells a null parameter pointer from an empty map; both leave parameters empty, so the map
    // alone could not show which one was passed.
    bool hadParameters = false;
};

class RecordingProvider : public ZBAnalytics::Analytics::Provider {
public:
    explicit RecordingProvider(std::vector<Received>& log, std::string name = "Recording", Journal journal = {})
        : Provider(std::move(name)), m_log(log), m_journal(std::move(journal)) {}
    void LogEventInternal(const std::string& eventName, const ZBAnalytics::Analytics::ParamMap* parameters) override {
        if (throws) {
            throw std::runtime_error("provider down");
        }
        Note("event " + eventName);
        m_log.push_back({eventName, parameters != nullptr ? *parameters : ZBAnalytics::Analytics::ParamMap{},
                         parameters != nullptr});
    }
    void SendProgressionEvent(int level, int, ZBAnalytics::Analytics::ProgressPhase,
                              ZBAnalytics::Analytics::ProgressState, int) override {
        if (throws) {
            throw std::runtime_error("provider down");
        }
        // Kept under a name built from the level, so level 4 is stored as "progression 4". The
        // other arguments are dropped and the journal is not told.
        m_log.push_back({"progression " + std::to_string(level), {}, false});
    }
    void FlushSession() override { Note("sender flush"); }
    bool throws = false;

private:
    void Note(const std::string& line) {
        // The journal is optional, and calling an empty std::function would throw
        // std::bad_function_call.
        if (m_journal) {
            m_journal(line);
        }
    }
    std::vector<Received>& m_log;
    Journal m_journal;
};

class RecordingRecords : public ZBAnalytics::Analytics::BaseProvider {
public:
    explicit RecordingRecords(std::vector<ZBCore::SaveData::JsonMap>& log, Journal journal = {})
        : m_log(log), m_journal(std::move(journal)) {}
    void StartSession() override {}
    void FlushSession() override {
        ++flushes;
        Note("records flush");
    }
    void LogEventInternal(ZBAnalytics::Analytics::BaseSchema& record) override {
        if (throws) {
            throw std::runtime_error("down");
        }
        Note("record " + record.EventName());
        // GetDataHastable also puts the submission stamps on the record, so the stored map holds
        // them as well as the record's own keys.
        m_log.push_back(record.GetDataHastable());
    }
    void AppSuspendHasBegun(bool suspend) override { Note(suspend ? "suspend true" : "suspend false"); }
    void DoOnApplicationQuit() override { Note("records quit"); }
    bool throws = false;
    int flushes = 0;

private:
    void Note(const std::string& line) {
        if (m_journal) {
            m_journal(line);
        }
    }
    std::vector<ZBCore::SaveData::JsonMap>& m_log;
    Journal m_journal;
};

} // namespace testing_analytics
