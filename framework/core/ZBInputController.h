#pragma once
// The core services' per-finger pointer state, read by the core access (and so by ZBInput). The
// engine reports one pointer, the mouse or the first touch: finger 0 is that pointer, and every other
// finger is never down. Down and up are true for the one frame in which they happened.

namespace ZBCore {

class ZBInputController {
public:
    bool GetMouseButtonDown(int fingerIndex) const;
    bool GetMouseButton(int fingerIndex) const;
    bool GetMouseButtonUp(int fingerIndex) const;
};

} // namespace ZBCore
