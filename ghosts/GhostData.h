#pragma once
// One recorded ghost: a moving object's pose sampled at a fixed frame rate, with a bit mask of the
// gameplay events recorded since the previous sample. Frame k is at k / m_frameRate seconds.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ZBGameplay {

// One sample, 32 bytes when stored: position, rotation (x, y, z, w) and the event mask.
struct GhostFrame {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int32_t frameEvent = 0; // bit n: event n happened since the previous frame (n in 0..23)
};

struct GhostData {
    std::string m_fileName;       // the name it was saved under or loaded from
    float m_recordingTime = 0.0f; // seconds from the start of recording to its finish
    float m_frameRate = 0.0f;     // samples per second
    std::vector<GhostFrame> m_frames;
};

} // namespace ZBGameplay
