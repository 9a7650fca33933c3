#pragma once
// What the virtual joystick and the offset control drive: offsets in screen widths (times the control's
// factor), and when a drag starts and stops.

#include <glm/glm.hpp>

namespace ZBGameplay {

class IJoyControllable {
public:
    virtual ~IJoyControllable() = default;
    virtual void ControlChanged(glm::vec2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

class IOffsetControllable {
public:
    virtual ~IOffsetControllable() = default;
    virtual void ControlChanged(glm::vec2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

} // namespace ZBGameplay
