#pragma once
// Turns a drag that starts on a touch area into the finger's offset from where the press began, in
// screen widths, for one registered controllable. Nothing is reported until the finger first leaves the
// dead zone; afterwards small offsets are reported too. Init() subscribes to the touch areas.

#include "framework/gameplay/Controls/DragControl.h"
#include "framework/gameplay/Controls/IJoyControllable.h"

namespace ZBGameplay {

class OffsetControl : public DragControl<OffsetControl, IOffsetControllable> {
public:
    static void Reflect(auto& t) {
        t.Field("m_deadZone", &OffsetControl::m_deadZone).Field("m_factor", &OffsetControl::m_factor);
    }

    void Update() override;
};

} // namespace ZBGameplay
