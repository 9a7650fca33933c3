/*
 * Keeps counts of boots, sessions and plays, and the install and session times, in the save store,
 * and reports session lengths to analytics. Initialise must be given the store before the figures
 * mean anything; without one, reads give 0 or empty text and writes do nothing. Pause and resume
 * drive the session figures: a pause closes the running session and sends its event, and a resume
 * starts the next. Times are epoch milliseconds from one replaceable clock, converted to local
 * time only for counting days.
 */
#include "framework/core/Stats/UseStatsManager.h"

#include <chrono>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/analytics/Param.h"
#include "framework/core/AppVersion.h"
#include "framework/core/SaveData/BucketUseStats.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/Umbrella.h"

namespace ZBCore::Stats {

namespace {

using Bucket = SaveData::BucketUseStats;

constexpr int64_t MS_PER_DAY = 24LL * 60 * 60 * 1000;
// Shorter pauses are not worth an analytics event (a focus flicker, a permission dialog).
constexpr int64_t MIN_REPORTED_SESSION_MS = 1001;

// One clock shared by all instances. The function-local static is created on first use, so it is
// ready even for a manager constructed during static initialisation.
UseStatsManager::Clock& ClockSlot() {
    static UseStatsManager::Clock s_clock;
    return s_clock;
}

int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day last, so January and February belong
    // to the year before.
    y -= m <= 2 ? 1 : 0;
    // Shifting negative years by 399 makes the division round down: year -1 falls in era -1 with
    // yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // For months after February, adding -3 to an unsigned wraps round and gives m - 3, as
    // intended.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to 1970-01-01. That date itself
    // gives y 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The local calendar date of an epoch-millisecond time, as days since 1970-01-01, and the local
// wall-clock time in milliseconds since that local midnight.
struct LocalTime {
    int64_t day = 0;
    int64_t msOfDay = 0;
};

LocalTime ToLocal(int64_t epochMs) {
    // Rounds down before 1970 as well: -1 ms becomes second -1, which leaves 999 ms for msOfDay
    // instead of a negative rest.
    const int64_t seconds = epochMs >= 0 ? epochMs / 1000 : (epochMs - 999) / 1000;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    LocalTime out;
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    out.day = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                            static_cast<unsigned>(local.tm_mday));
    out.msOfDay = (static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
                  (epochMs - seconds * 1000);
    return out;
}

} // namespace

// An empty clock brings back the system time, because Now tests the clock before calling it.
void UseStatsManager::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

int64_t UseStatsManager::Now() {
    const Clock& clock = ClockSlot();
    return clock ? clock() : SystemNowMs();
}

// The first session is measured from construction, not from Initialise.
UseStatsManager::UseStatsManager() : m_sessionStartTime(Now()) {}

void UseStatsManager::Initialise(SaveData::SaveDataManager* saveDataManager) {
    // Must come before the reads and writes below, which go through this pointer.
    m_saveDataManager = saveDataManager;
    // 0 stands for not yet recorded. Later boots leave the time alone, but saved text that cannot
    // be parsed also reads as 0 and is replaced by the current time.
    if (ReadLong(Bucket::STATS_INSTALL_TIME) == 0) {
        WriteLong(Bucket::STATS_INSTALL_TIME, Now());
    }
    // Both counts go up before the version check, which may then reset the second one. The order
    // gives the first boot of a version 0 and the next boot 1.
    WriteInt(Bucket::STATS_BOOT_COUNT, ReadInt(Bucket::STATS_BOOT_COUNT) + 1);
    WriteInt(Bucket::STATS_BOOT_COUNT_THIS_VERSION, ReadInt(Bucket::STATS_BOOT_COUNT_THIS_VERSION) + 1);
    const std::string version = ApplicationVersion();
    if (ReadString(Bucket::CURRENT_INSTALL_VERSION) != version) {
        // The first boot of a version leaves its boot count at 0, not 1.
        WriteInt(Bucket::STATS_SESSION_COUNT_THIS_VERSION, 0);
        WriteInt(Bucket::STATS_BOOT_COUNT_THIS_VERSION, 0);
        WriteString(Bucket::CURRENT_INSTALL_VERSION, version);
    }
    // Written once and then left alone, so GetHasBeenUpdated can compare it with the running
    // version.
    if (ReadString(Bucket::ORIGINAL_INSTALL_VERSION).empty()) {
        WriteString(Bucket::ORIGINAL_INSTALL_VERSION, version);
    }
}

void UseStatsManager::DoOnApplicationPause(bool paused) {
    const int64_t now = Now();
    if (paused) {
        WriteLong(Bucket::STATS_SESSION_FINISHED_TIME_STAMP, now);
        // A session started at 1000 and paused at 61000 adds 60000. The start time moves only on
        // resume, so the sum relies on pauses and resumes alternating.
        WriteLong(Bucket::ACCUMULATIVE_SESSION_TIME,
                  ReadLong(Bucket::ACCUMULATIVE_SESSION_TIME) + (now - m_sessionStartTime));
        SendSessionLengthEvent(now);
    } else {
        // A session is counted when the app resumes; Initialise counts none.
        WriteInt(Bucket::STATS_SESSION_COUNT, ReadInt(Bucket::STATS_SESSION_COUNT) + 1);
        WriteInt(Bucket::STATS_SESSION_COUNT_THIS_VERSION, ReadInt(Bucket::STATS_SESSION_COUNT_THIS_VERSION) + 1);
        m_sessionStartTime = now;
    }
}

void UseStatsManager::RecordANewPlay() {
    // This counter lives in memory only, while the total below is saved.
    ++m_gamesPlayedThisBoot;
    WriteInt(Bucket::TOTAL_NUMBER_OF_PLAYS, ReadInt(Bucket::TOTAL_NUMBER_OF_PLAYS) + 1);
    // CORE EVENT (new play recorded): raised here once the core event hub exists; nothing listens yet.
}

int32_t UseStatsManager::GetNumberOfBoots() const {
    return ReadInt(Bucket::STATS_BOOT_COUNT);
}
int32_t UseStatsManager::GetNumberOfBootsThisVersion() const {
    return ReadInt(Bucket::STATS_BOOT_COUNT_THIS_VERSION);
}
int32_t UseStatsManager::GetNumberOfSessions() const {
    return ReadInt(Bucket::STATS_SESSION_COUNT);
}
int32_t UseStatsManager::GetNumberOfSessionsThisVersion() const {
    return ReadInt(Bucket::STATS_SESSION_COUNT_THIS_VERSION);
}
int64_t UseStatsManager::GetLastSessionFinishedTimeStamp() const {
    return ReadLong(Bucket::STATS_SESSION_FINISHED_TIME_STAMP);
}
int64_t UseStatsManager::GetInstallTime() const {
    return ReadLong(Bucket::STATS_INSTALL_TIME);
}
int32_t UseStatsManager::GetTotalNumberOfPlays() const {
    return ReadInt(Bucket::TOTAL_NUMBER_OF_PLAYS);
}
int32_t UseStatsManager::GetInterstitialsWatched() const {
    return ReadInt(Bucket::INTERSTITIALS_WATCHED);
}
int64_t UseStatsManager::GetTimeSinceInstallTime() const {
    return Now() - GetInstallTime();
}
int64_t UseStatsManager::GetTimeSinceSessionStartTime() const {
    return Now() - m_sessionStartTime;
}

int64_t UseStatsManager::GetAccumulativeSessionTime() const {
    // The saved total grows only on a pause, so the running session is added here without being
    // stored.
    return ReadLong(Bucket::ACCUMULATIVE_SESSION_TIME) + (Now() - m_sessionStartTime);
}

int64_t UseStatsManager::GetAccumulativeSessionTimeSeconds() const {
    return GetAccumulativeSessionTime() / 1000;
}

bool UseStatsManager::GetHasBeenUpdated() const {
    // Meaningful only after Initialise, since an original version not yet stored reads as empty
    // and differs from any real version.
    return ReadString(Bucket::ORIGINAL_INSTALL_VERSION) != ApplicationVersion();
}

int32_t UseStatsManager::NumberOfDaysSinceInstall() const {
    // Local date-times on both sides, so a daylight-saving change between them shifts the count as
    // the player's clock does.
    const LocalTime now = ToLocal(Now());
    const LocalTime install = ToLocal(GetInstallTime());
    // Counts full days. Installed on day 10 at 18:00 and asked on day 11 at 09:00, the difference
    // is 24 h - 9 h = 15 h, which divides to 0.
    const int64_t diff = (now.day - install.day) * MS_PER_DAY + (now.msOfDay - install.msOfDay);
    return static_cast<int32_t>(diff / MS_PER_DAY);
}

int32_t UseStatsManager::NumberOfDaysSinceInstallIgnoringTime() const {
    // Counts midnights passed, so the same example gives 1.
    return static_cast<int32_t>(ToLocal(Now()).day - ToLocal(GetInstallTime()).day);
}

int32_t UseStatsManager::ReadInt(const char* key) const {
    // The empty braces are a SubKey without text, so each statistic is stored under its plain key.
    return m_saveDataManager ? m_saveDataManager->GetInt(key, {}, 0) : 0;
}

int64_t UseStatsManager::ReadLong(const char* key) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(key, {}, 0) : 0;
}

std::string UseStatsManager::ReadString(const char* key) const {
    return m_saveDataManager ? m_saveDataManager->GetString(key, {}, "") : std::string();
}

void UseStatsManager::WriteInt(const char* key, int32_t value) {
    if (m_saveDataManager) {
        m_saveDataManager->SetInt(key, {}, value);
    }
}

void UseStatsManager::WriteLong(const char* key, int64_t value) {
    if (m_saveDataManager) {
        m_saveDataManager->SetLong(key, {}, value);
    }
}

void UseStatsManager::WriteString(const char* key, const std::string& value) {
    if (m_saveDataManager) {
        m_saveDataManager->SetString(key, {}, value);
    }
}

// Finds two winners in one pass over the direct children, the topmost pop-up and the topmost other
// object. A name stays empty when there is no match.
UseStatsManager::TopOfCanvas UseStatsManager::FindTopOfCanvas(engine::Canvas* canvas) {
    TopOfCanvas top;
    if (canvas == nullptr) {
        return top;
    }
    struct Kept {
        engine::GameObject* object = nullptr;
        int32_t layer = 0;
        int32_t order = 0;
    };
    Kept popUp;
    Kept other;
    const engine::Transform& root = canvas->transform();
    // Last child first: among equals the later sibling (drawn on top) is kept.
    for (int i = root.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = root.GetChild(i)->gameObject();
        if (!child.activeSelf()) {
            continue;
        }
        const engine::Canvas* childCanvas = child.GetComponentInParent<engine::Canvas>();
        if (childCanvas == nullptr) {
            continue;
        }
        Kept& kept = child.GetComponent<UI::PopUpBase>() != nullptr ? popUp : other;
        const int32_t layer = childCanvas->m_sortingLayerValue;
        const int32_t order = childCanvas->m_sortingOrder;
        // The layer decides before the order: layer 2 with order 0 beats layer 1 with order 50.
        // The comparisons are strict, so a tie leaves the earlier find in place.
        if (kept.object == nullptr || layer > kept.layer || (layer == kept.layer && order > kept.order)) {
            kept = {&child, layer, order};
        }
    }
    top.popUpName = popUp.object != nullptr ? popUp.object->name() : "";
    top.screenName = other.object != nullptr ? other.object->name() : "";
    return top;
}

void UseStatsManager::SendSessionLengthEvent(int64_t now) const {
    const int64_t length = now - m_sessionStartTime;
    // 1000 ms is dropped and 1001 ms is sent. A negative length, possible when the clock was set
    // back, is dropped too.
    if (length < MIN_REPORTED_SESSION_MS) {
        return;
    }
    AnalyticsAccess* analytics = Umbrella::Instance().Analytics();
    if (analytics == nullptr) {
        return;
    }
    using ZBAnalytics::Analytics::Param;
    std::vector<Param> params{Param("start_time", m_sessionStartTime), Param("end_time", now),
                              Param("session_length", length), Param("ad_showing", false)};
    const CoreAccess* core = Umbrella::Instance().Core();
    // Without a core access the canvas is null, both names come back empty, and the event goes out
    // without those parameters.
    const TopOfCanvas top = FindTopOfCanvas(core != nullptr ? core->GetCanvas() : nullptr);
    if (!top.popUpName.empty()) {
        params.emplace_back("pop_up_name", top.popUpName);
    }
    if (!top.screenName.empty()) {
        params.emplace_back("screen_name", top.screenName);
    }
    analytics->SendEvent("session_length", params);
}

} // namespace ZBCore::Stats
