#pragma once
// The recorder and library of ghosts. Recording samples the pose the owner hands in onto a fixed frame
// grid of level time; finishing writes the ghost to "Track_l<level>_g<ghost>" in the data folder's
// "GhostData/". Loading finds a ghost in the data folder first, then among the shipped ones in
// "<streaming assets>/GhostData/"; a streaming folder reached by URL ("://") is read through the web
// fetcher when the program has one. Scene singleton; times are seconds since the level loaded, scaled.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/routine/Routine.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "ghosts/GhostData.h"

namespace ZBGameplay {

class GhostManager : public ZBCore::Utils::MonoSingleton<GhostManager> {
public:
    static constexpr const char* STORE_PATH = "GhostData/";
    static constexpr const char* RECORDING_FILE_NAME = "Track";
    static constexpr int32_t FRAME_SIZE = 8;

    using Frame = GhostFrame;
    using GhostData = ZBGameplay::GhostData;
    using GhostDataPtr = std::shared_ptr<GhostData>;
    using LoadCallback = std::function<void(GhostDataPtr)>;

    // The seam to an HTTP client: fetch `url` and call `done` on the main thread on a later frame.
    struct WebResponse {
        bool ok = false;
        std::vector<uint8_t> body;
        std::string error; // the client's text when !ok
    };
    using WebFetcher = std::function<void(const std::string& url, std::function<void(WebResponse)> done)>;
    // The engine's HTTP client (GET) by default; an empty fetcher means none (a URL load then fails).
    static void SetWebFetcher(WebFetcher fetcher);
    static void UseDefaultWebFetcher();

    static void Reflect(auto& t) {
        t.Field("m_frameRate", &GhostManager::m_frameRate)
            .Field("m_useRubberBandingOnPlay", &GhostManager::m_useRubberBandingOnPlay);
    }

    // For players: whether they should rubber-band (the authored flag of the registered manager).
    static bool RubberBandingOnPlay();

    void Init() override;

    // Starts a new recording at this pose, dropping any earlier one. A rate of 0 or more becomes the
    // manager's rate; a negative one keeps the current rate.
    void StartRecording(const glm::vec3& pos, const glm::quat& rot, float frameRate);
    // The owner's current pose, typically every physics step; samples fall on the frame grid.
    void Record(const glm::vec3& pos, const glm::quat& targetRotation);
    // Queues an event (0..23) for the next written frame; others are refused with an error.
    void RecordEvent(int32_t recordedEvent);
    // Stops recording and saves it for the level; false when the file could not be written.
    bool FinishRecording(int32_t levelNumber);
    bool SaveGhostData(int32_t levelNumber);

    // "Track_l3_g0" for level 3, ghost 0 (also logged).
    static std::string GhostFileName(int32_t levelNum, int32_t ghostNum);
    // Whether the ghost exists in the data folder or among the shipped ones (+ "/" + inputDir).
    static bool GhostFileExists(int32_t levelNum, int32_t ghostNum, std::string_view inputDir = {});
    // The lowest ghost number of the level with no file.
    std::string NextFileName(int32_t levelNumber) const;
    // The level's ghosts counted from 0 up to the first missing number.
    int32_t FileCount(int32_t level) const;

    void BuildRandomisedListOfFilenamesForLevel(int32_t levelNumber);
    // The next ghost of the shuffled list; with an empty list an error is logged and the callback
    // gets an empty ghost (no frames).
    void LoadRandomGhostData(LoadCallback callback);
    // A local file calls back before this returns; a URL on a later frame. A file that cannot be opened
    // or read calls back too, with what could be read (no frames when nothing usable), after an error.
    void LoadGhostData(const std::string& fileName, LoadCallback callback);

    // Where recordings are written, and where shipped ghosts are read from.
    static std::filesystem::path WriteFolder();
    static std::string ShippedFolder();
    // Reads shipped ghosts from another folder or a URL base ("https://cdn.example/ghosts/"), for a build
    // whose streaming assets are served; empty goes back to "<streaming assets>/GhostData/".
    static void SetShippedLocation(std::string folderOrUrl);
    // The file (or URL) a ghost name is read from.
    static std::string PathFor(const std::string& fileName);

    bool isRecording() const { return m_record; }
    float finishingTime() const { return m_finishingTime; }
    const std::vector<Frame>& recordedFrames() const { return m_ghostDataList; }
    const std::vector<std::string>& randomisedFileNames() const { return m_randomisedFileNames; }
    // The last ghost saved (name and data), for the caller that wants to keep racing it.
    const GhostDataPtr& lastSaved() const { return m_lastSaved; }

    float m_frameRate = 30.0f;
    bool m_useRubberBandingOnPlay = false;

private:
    std::string RandomGhostFilename();
    void FinishLoad(const std::string& fileName, std::span<const uint8_t> bytes, const LoadCallback& callback);
    engine::Routine WebLoad(std::string fileName, std::string url, LoadCallback callback);

    bool m_record = false;
    std::vector<int32_t> m_pendingEvents;
    std::vector<Frame> m_ghostDataList;
    float m_nextFrameTime = 0.0f;
    float m_frameDuration = 0.0f;
    Frame m_lastRecordedPosition;
    float m_lastRecordedPositionTime = 0.0f;
    float m_finishingTime = -1.0f;
    float m_recordingStartTime = 0.0f;
    std::vector<std::string> m_randomisedFileNames;
    int32_t m_nextRandomFileNameIndex = 0;
    GhostDataPtr m_lastSaved;
};

} // namespace ZBGameplay
