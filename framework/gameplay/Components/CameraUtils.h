#pragma once
// Screen-shape questions for layouts that differ on tall phones.

namespace ZBGameplay {

struct CameraUtils {
    static constexpr float STANDARD_ASPECT = 1.8f;
    // Height over width above 1.8 (1080 × 2340 yes, 1080 × 1920 no).
    static bool PlayingOnLargeDevice();
    static bool PlayingOnLargeDevice(int width, int height);
};

} // namespace ZBGameplay
