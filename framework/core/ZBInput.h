#pragma once
// Per-finger pointer queries for gameplay code, answered by the core services' input controller
// through the hub's core access. Before the start-up sequence made the core access, or while there is
// no input controller, every query answers false.

namespace ZBCore {

class ZBInput {
public:
    ZBInput() = delete;

    // True in the frame the finger went down.
    static bool GetMouseButtonDown(int fingerIndex);
    // True while the finger is held.
    static bool GetMouseButton(int fingerIndex);
    // True in the frame the finger went up.
    static bool GetMouseButtonUp(int fingerIndex);
};

} // namespace ZBCore
