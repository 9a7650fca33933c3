/*
 * Passes the drag offset times m_factor on; CurrentOffset has already ruled out a null
 * controllable.
 */
#include "framework/gameplay/Controls/OffsetControl.h"

namespace ZBGameplay {

void OffsetControl::Update() {
    glm::vec2 offset(0.0f);
    if (CurrentOffset(offset)) {
        controllable()->ControlChanged(offset * m_factor);
    }
}

} // namespace ZBGameplay
