/*
 * Samples a moving object's pose into frames, saves them as numbered files and loads such files
 * back for players. StartRecording, Record, RecordEvent and FinishRecording work on the shared
 * frame list, event queue and next grid time, and FinishRecording ends in SaveGhostData. For
 * random loads BuildRandomisedListOfFilenamesForLevel has to run first; LoadRandomGhostData then
 * takes the next name and passes it to LoadGhostData. Local files and web answers both end in
 * FinishLoad, which decodes them and calls back. The web fetcher and the shipped location are
 * shared by the whole program, not held per manager.
 */
#include "ghosts/GhostManager.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Paths.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "ghosts/GhostFile.h"

namespace ZBGameplay {
namespace {

// A function-local static is built on first use, so it can be set from other static setup code.
// Empty means no override.
std::string& ShippedOverride() {
    static std::string s_location;
    return s_location;
}

// GET through the engine's HTTP client, polled by the frame system the program installs (and by the
// waiting load itself, so a world without that system still finishes its loads).
engine::net::HttpClient& Client() {
    static engine::net::HttpClient s_client;
    return s_client;
}

void HttpFetch(const std::string& url, std::function<void(GhostManager::WebResponse)> done) {
    engine::net::HttpRequest request;
    request.method = "GET";
    request.url = url;
    Client().Send(std::move(request), [done = std::move(done)](const engine::net::HttpResponse& r) {
        GhostManager::WebResponse response;
        response.ok = r.Succeeded();
        response.body.assign(r.body.begin(), r.body.end());
        // Filled in even on success, as "HTTP status 200" for example, so a reader has to test ok
        // and not whether error is empty.
        response.error = !r.error.empty() ? r.error : "HTTP status " + std::to_string(r.status);
        done(std::move(response));
    });
}

GhostManager::WebFetcher& Fetcher() {
    static GhostManager::WebFetcher s_fetcher = HttpFetch;
    return s_fetcher;
}

bool IsUrl(std::string_view path) {
    return path.find("://") != std::string_view::npos;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// The error_code overload does not throw: a path that cannot be queried counts as no file.
bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The level's ghost files exist in the data folder or the shipped folder (when it is on disk).
bool AnyGhostFile(const std::string& name) {
    if (FileExists(GhostManager::WriteFolder() / name)) {
        return true;
    }
    const std::string shipped = GhostManager::ShippedFolder();
    // A URL cannot be looked up through the file system, so with a URL base only the data folder
    // decides the result.
    return !IsUrl(shipped) && FileExists(std::filesystem::path(shipped) / name);
}

GhostManager::GhostDataPtr EmptyGhost(const std::string& fileName) {
    auto data = std::make_shared<GhostManager::GhostData>();
    data->m_fileName = fileName;
    return data;
}

float LevelTime() {
    return engine::Time::timeSinceLevelLoad();
}

} // namespace

void GhostManager::SetWebFetcher(WebFetcher fetcher) {
    Fetcher() = std::move(fetcher);
}

void GhostManager::UseDefaultWebFetcher() {
    Fetcher() = HttpFetch;
}

// Without a registered manager the answer is false, so players may ask in a scene that has none.
bool GhostManager::RubberBandingOnPlay() {
    const GhostManager* manager = Instance();
    return manager != nullptr && manager->m_useRubberBandingOnPlay;
}

void GhostManager::Init() {
    m_record = false;
}

std::filesystem::path GhostManager::WriteFolder() {
    return engine::Paths::DataFolder() / "GhostData";
}

// Adds the closing slash here because PathFor joins the location and the file name as plain text.
// An empty string stays empty, since that is what switches the override off.
void GhostManager::SetShippedLocation(std::string folderOrUrl) {
    if (!folderOrUrl.empty() && folderOrUrl.back() != '/') {
        folderOrUrl += '/';
    }
    ShippedOverride() = std::move(folderOrUrl);
}

std::string GhostManager::ShippedFolder() {
    if (!ShippedOverride().empty()) {
        return ShippedOverride();
    }
    std::string folder = engine::Paths::StreamingAssetsFolder().string();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder + STORE_PATH;
}

std::string GhostManager::PathFor(const std::string& fileName) {
    // A file in the data folder hides a shipped one of the same name. The shipped path is returned
    // without checking that it exists, so a missing ghost shows up when it is opened.
    const std::filesystem::path written = WriteFolder() / fileName;
    if (FileExists(written)) {
        return written.string();
    }
    return ShippedFolder() + fileName;
}

// ---------------------------------------------------------------------------------------------
// Recording

void GhostManager::StartRecording(const glm::vec3& pos, const glm::quat& rot, float frameRate) {
    m_ghostDataList.clear();
    m_pendingEvents.clear();
    if (frameRate >= 0.0f) {
        m_frameRate = frameRate;
    }
    // A rate of 0 gives an endless frame: nothing after frame 0 is sampled, which is what it asks for.
    m_frameDuration = 1.0f / m_frameRate;
    const float now = LevelTime();
    m_lastRecordedPosition = Frame{pos, rot, 0};
    m_lastRecordedPositionTime = now;
    // Frame 0 is the starting pose itself, with no events; the first sampled frame is due one
    // frame duration later.
    m_ghostDataList.push_back(Frame{pos, rot, 0});
    m_record = true;
    m_nextFrameTime = now + m_frameDuration;
    m_recordingStartTime = now;
}

void GhostManager::Record(const glm::vec3& pos, const glm::quat& targetRotation) {
    if (!m_record) {
        return;
    }
    // Calls rarely land on the grid, so each due frame is interpolated between the previous pose
    // and this one. At 10 frames per second, with the last pose at 1.00, the next frame due at
    // 1.05 and now at 1.20, frames are written for 1.05 (t = 0.25) and 1.15 (t = 0.75), and 1.25
    // becomes the next one due. A second call at the same time has a span of 0 and writes nothing,
    // which also avoids dividing by it.
    const float now = LevelTime();
    const float span = now - m_lastRecordedPositionTime;
    while (m_nextFrameTime <= now && span > 0.0f) {
        const float t = (m_nextFrameTime - m_lastRecordedPositionTime) / span;
        Frame frame;
        frame.position = glm::mix(m_lastRecordedPosition.position, pos, t);
        frame.rotation = engine::Lerp(m_lastRecordedPosition.rotation, targetRotation, t);
        uint32_t mask = 0;
        for (int32_t e : m_pendingEvents) {
            // Events 1 and 3 give 2 + 8 = 10. The same event queued twice sets one bit, so repeats
            // within a frame are lost. The shift relies on RecordEvent having refused numbers
            // outside 0 to 23.
            mask |= 1u << static_cast<uint32_t>(e);
        }
        // Emptied inside the loop, so when one call writes several frames the events go to the
        // first of them and are not repeated in the rest.
        m_pendingEvents.clear();
        frame.frameEvent = static_cast<int32_t>(mask);
        m_ghostDataList.push_back(frame);
        // Advances from the previous due time and not from now, so late calls do not shift the
        // grid.
        m_nextFrameTime += m_frameDuration;
    }
    m_lastRecordedPosition = Frame{pos, targetRotation, 0};
    m_lastRecordedPositionTime = now;
}

void GhostManager::RecordEvent(int32_t recordedEvent) {
    // The limit comes from the file format, which stores the mask as a float.
    if (recordedEvent < 0 || recordedEvent > GhostFile::MAX_EVENT) {
        engine::Log::Error(
            fmt::format("Ghost event {} refused: events are 0 to {}", recordedEvent, GhostFile::MAX_EVENT));
        return;
    }
    m_pendingEvents.push_back(recordedEvent);
}

bool GhostManager::FinishRecording(int32_t levelNumber) {
    // Has to be set before SaveGhostData, which writes this value as the recording time.
    m_finishingTime = LevelTime() - m_recordingStartTime;
    // Stop here: a recording left running would grow its frames for the rest of the level.
    m_record = false;
    return SaveGhostData(levelNumber);
}

bool GhostManager::SaveGhostData(int32_t levelNumber) {
    auto data = std::make_shared<GhostData>();
    data->m_recordingTime = m_finishingTime;
    data->m_frameRate = m_frameRate;
    data->m_frames = m_ghostDataList;
    // The name is chosen before the file is created, because creating it would change the count
    // the name is built from.
    data->m_fileName = NextFileName(levelNumber);
    const std::filesystem::path folder = WriteFolder();
    std::error_code ec;
    // A failure here is not reported at once: if the folder is unusable, opening the file fails
    // below and ec supplies the message.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = folder / data->m_fileName;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        engine::Log::Error(fmt::format("{}: {}\n Cannot create file.", path.string(), ec ? ec.message() : ErrnoText()));
        return false;
    }
    const std::vector<uint8_t> bytes = GhostFile::Encode(*data);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so the test after it also catches a write that fails
    // only at this point, as on a full disk.
    file.close();
    if (!file) {
        engine::Log::Error(fmt::format("{}: {}\n Cannot write to file.", path.string(), ErrnoText()));
        return false;
    }
    // Replaced only after a complete write, so a failed save leaves the previous ghost in place.
    m_lastSaved = std::move(data);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Files

std::string GhostManager::GhostFileName(int32_t levelNum, int32_t ghostNum) {
    std::string name = fmt::format("{}_l{}_g{}", RECORDING_FILE_NAME, levelNum, ghostNum);
    engine::Log::Debug(name); // every name asked for, for tracing which ghosts a level looked at
    return name;
}

bool GhostManager::GhostFileExists(int32_t levelNum, int32_t ghostNum, std::string_view inputDir) {
    const std::string name = GhostFileName(levelNum, ghostNum);
    return AnyGhostFile(inputDir.empty() ? name : std::string(inputDir) + "/" + name);
}

std::string GhostManager::NextFileName(int32_t levelNumber) const {
    return GhostFileName(levelNumber, FileCount(levelNumber));
}

// Stops at the first gap: with ghosts 0, 1 and 3 present the result is 2, and NextFileName then
// fills number 2. Shipped files on disk count too, so a new recording does not take the name of
// one of them.
int32_t GhostManager::FileCount(int32_t level) const {
    int32_t count = 0;
    while (GhostFileExists(level, count)) {
        ++count;
    }
    return count;
}

void GhostManager::BuildRandomisedListOfFilenamesForLevel(int32_t levelNumber) {
    const int32_t n = FileCount(levelNumber);
    m_randomisedFileNames.clear();
    for (int32_t i = 0; i < n; ++i) {
        m_randomisedFileNames.push_back(GhostFileName(levelNumber, i));
    }
    // Fisher-Yates shuffle: slot i swaps with a slot from 0 to i, itself included, and is then
    // final. It relies on Range leaving out its upper bound; with i + 1 included, the first pass
    // could index past the end.
    for (int32_t i = n - 1; i >= 1; --i) {
        const int32_t j = engine::Random::Range(0, i + 1);
        std::swap(m_randomisedFileNames[static_cast<size_t>(i)], m_randomisedFileNames[static_cast<size_t>(j)]);
    }
    m_nextRandomFileNameIndex = 0;
}

std::string GhostManager::RandomGhostFilename() {
    if (m_randomisedFileNames.empty()) {
        return {};
    }
    if (m_nextRandomFileNameIndex < 0 ||
        m_nextRandomFileNameIndex >= static_cast<int32_t>(m_randomisedFileNames.size())) {
        m_nextRandomFileNameIndex = 0;
    }
    std::string name = m_randomisedFileNames[static_cast<size_t>(m_nextRandomFileNameIndex)];
    // Wraps round, so three names are handed out as 0, 1, 2, 0 and so on in the same shuffled
    // order until the list is built again.
    m_nextRandomFileNameIndex = (m_nextRandomFileNameIndex + 1) % static_cast<int32_t>(m_randomisedFileNames.size());
    return name;
}

// ---------------------------------------------------------------------------------------------
// Loading

void GhostManager::LoadRandomGhostData(LoadCallback callback) {
    const std::string name = RandomGhostFilename();
    if (name.empty()) {
        engine::Log::Error("No ghost files to load: the level has none, or its list was not built");
        if (callback) {
            callback(EmptyGhost({}));
        }
        return;
    }
    LoadGhostData(name, std::move(callback));
}

void GhostManager::LoadGhostData(const std::string& fileName, LoadCallback callback) {
    const std::string path = PathFor(fileName);
    if (IsUrl(path)) {
        StartRoutine(WebLoad(fileName, path, std::move(callback)));
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::Log::Error(fmt::format("{}: {}\n Cannot open file.", path, ErrnoText()));
        if (callback) {
            callback(EmptyGhost(fileName));
        }
        return;
    }
    // Read the header, then only as many frame bytes as its count asks for and the file has.
    std::vector<uint8_t> bytes(GhostFile::HEADER_SIZE);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Shrinks to what was really read, so a file shorter than the header skips the block below and
    // Decode reports it as cut.
    bytes.resize(static_cast<size_t>(file.gcount()));
    if (bytes.size() == GhostFile::HEADER_SIZE) {
        int32_t count = 0;
        std::memcpy(&count, bytes.data() + 16, sizeof(count));
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(path, ec);
        // ec is tested first because file_size returns a huge value on failure, which would
        // otherwise pass as the amount present.
        const size_t present =
            ec || size < GhostFile::HEADER_SIZE ? 0 : static_cast<size_t>(size - GhostFile::HEADER_SIZE);
        // A count of 10 asks for 320 bytes; if 100 follow the header, 100 are read, and Decode
        // then reports the count as too large. The allocation is therefore bounded by the file's
        // size, whatever its count claims.
        const size_t wanted = std::min(GhostFile::FrameBlockSize(count), present);
        bytes.resize(GhostFile::HEADER_SIZE + wanted);
        file.read(reinterpret_cast<char*>(bytes.data() + GhostFile::HEADER_SIZE), static_cast<std::streamsize>(wanted));
        bytes.resize(GhostFile::HEADER_SIZE + static_cast<size_t>(file.gcount()));
    }
    FinishLoad(fileName, bytes, callback);
}

void GhostManager::FinishLoad(const std::string& fileName, std::span<const uint8_t> bytes,
                              const LoadCallback& callback) {
    // A decoding error is logged but does not stop the callback, which gets the named ghost with
    // whatever Decode kept. Receivers must cope with an empty frame list.
    GhostDataPtr data = EmptyGhost(fileName);
    std::string error;
    if (!GhostFile::Decode(bytes, *data, error)) {
        engine::Log::Error(fmt::format("{}: {}\n Cannot read from file.", fileName, error));
    }
    if (callback) {
        callback(std::move(data));
    }
}

// Takes its arguments by value because the routine is suspended beyond the return of
// LoadGhostData, where references to the caller's strings would dangle.
engine::Routine GhostManager::WebLoad(std::string fileName, std::string url, LoadCallback callback) {
    if (!Fetcher()) {
        engine::Log::Error(fmt::format("{}: this program has no HTTP client to fetch it\n Cannot open file.", url));
        if (callback) {
            callback(EmptyGhost(fileName));
        }
        co_return;
    }
    // Shared with the fetcher's completion, which may come after this routine was stopped.
    auto response = std::make_shared<std::optional<WebResponse>>();
    // The fetcher must call done for failures as well, since the wait below ends only once an
    // answer is stored.
    Fetcher()(url, [response](WebResponse r) { *response = std::move(r); });
    // Polled each frame; a plain frame loop keeps the shared answer out of the awaited temporary.
    while (!response->has_value()) {
        co_await engine::NextFrame{};
        Client().Poll(); // harmless when the frame system polled it already
    }
    if (!(*response)->ok) {
        engine::Log::Error(fmt::format("{}: {}\n Cannot open file.", url, (*response)->error));
        if (callback) {
            callback(EmptyGhost(fileName));
        }
        co_return;
    }
    FinishLoad(fileName, (*response)->body, callback);
}

} // namespace ZBGameplay
