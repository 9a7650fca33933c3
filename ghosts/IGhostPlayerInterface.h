#pragma once
// What a ghost player drives: implemented by the controlled object's component (an AI rival's driving,
// a replay marker), which decides what to do with the poses and events it is given.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ZBGameplay {

class IGhostPlayerInterface {
public:
    virtual ~IGhostPlayerInterface() = default;
    // A recorded event number (0..23) is reached.
    virtual void TriggerEvent(int32_t recordedEvent) = 0;
    // Whether playback should advance now; the clock stands still while this is false.
    virtual bool IsMoving() = 0;
    // The end of the recording is reached.
    virtual void Finish() = 0;
    // The pose to take now.
    virtual void SetRecordData(const glm::vec3& position, const glm::quat& rotation) = 0;
};

} // namespace ZBGameplay
