#pragma once
// Counts how the game is used: boots, sessions (returns from the background), plays, the install time
// and versions, and the time spent in sessions. Values live in the save bucket "BUCKET_USE_STATS" and
// reach disk when the save store saves. Times are epoch milliseconds (UTC) from a clock that tests can
// replace. Created once per run by the bootstrap, right after the save store; main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/CoreServicesFwd.h"

namespace engine {
class Canvas;
}

namespace ZBCore::Stats {

class UseStatsManager {
public:
    using Clock = std::function<int64_t()>;

    // The clock every use-statistics object reads; an empty clock restores the system clock.
    static void SetClock(Clock clock);
    static int64_t Now();

    // The session starts now.
    UseStatsManager();

    // Once per boot: install time, boot counts and install versions. `saveDataManager` may be null
    // (every read is then 0 and every write is dropped); it must outlive this object.
    void Initialise(SaveData::SaveDataManager* saveDataManager);
    // Pausing closes the session (time stamp, accumulated time) and sends "session_length" when the
    // session lasted 1001 ms or more; resuming counts a new session.
    void DoOnApplicationPause(bool paused);
    void RecordANewPlay();

    int32_t GetNumberOfBoots() const;
    // Boots of the current version after its first one (the first boot of a version reads 0).
    int32_t GetNumberOfBootsThisVersion() const;
    int32_t GetNumberOfSessions() const;
    int32_t GetNumberOfSessionsThisVersion() const;
    int64_t GetLastSessionFinishedTimeStamp() const;
    int64_t GetInstallTime() const;
    int32_t GetTotalNumberOfPlays() const;
    int32_t GetInterstitialsWatched() const;
    int32_t GetNumberOfPlaysThisBoot() const { return m_gamesPlayedThisBoot; }
    int64_t GetSessionStartTime() const { return m_sessionStartTime; }
    int64_t GetTimeSinceInstallTime() const;
    int64_t GetTimeSinceSessionStartTime() const;
    // Finished sessions plus the running one, in milliseconds.
    int64_t GetAccumulativeSessionTime() const;
    // The same in whole seconds, truncated towards zero.
    int64_t GetAccumulativeSessionTimeSeconds() const;
    // True when the first boot was of another version.
    bool GetHasBeenUpdated() const;
    // Whole 24-hour periods between the install time and now (device local time).
    int32_t NumberOfDaysSinceInstall() const;
    // Calendar days between the install date and today (device local time).
    int32_t NumberOfDaysSinceInstallIgnoringTime() const;

    // The names of the top-most pop-up and the top-most other element among the active children of
    // `canvas` ("" when there is none): a child wins over one kept before only with a higher sorting
    // layer, or the same layer and a higher sorting order, of the canvas it draws in.
    struct TopOfCanvas {
        std::string popUpName;
        std::string screenName;
    };
    static TopOfCanvas FindTopOfCanvas(engine::Canvas* canvas);

private:
    int32_t ReadInt(const char* key) const;
    int64_t ReadLong(const char* key) const;
    std::string ReadString(const char* key) const;
    void WriteInt(const char* key, int32_t value);
    void WriteLong(const char* key, int64_t value);
    void WriteString(const char* key, const std::string& value);
    void SendSessionLengthEvent(int64_t now) const;

    int32_t m_gamesPlayedThisBoot = 0;
    int64_t m_sessionStartTime = 0;
    SaveData::SaveDataManager* m_saveDataManager = nullptr;
};

} // namespace ZBCore::Stats
