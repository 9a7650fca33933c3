/*
 * Compares screen height over width with a fixed limit, using the current screen or a given size.
 */
#include "framework/gameplay/Components/CameraUtils.h"

#include "engine/input/Input.h"

namespace ZBGameplay {

bool CameraUtils::PlayingOnLargeDevice() {
    return PlayingOnLargeDevice(engine::Input::screenWidth(), engine::Input::screenHeight());
}

bool CameraUtils::PlayingOnLargeDevice(int width, int height) {
    // Testing width first avoids dividing by zero.
    return width > 0 && static_cast<float>(height) / static_cast<float>(width) > STANDARD_ASPECT;
}

} // namespace ZBGameplay
