#pragma once
// The running application: version, quit requests from the operating system (SIGINT, SIGTERM go
// through the same quit path as closing the window), the target frame rate, headless or windowed.

#include <string>

namespace engine {

class Application {
public:
    static const char* productName() { return "Patrol Day"; }
    static const char* companyName() { return "Patrol Day Studio"; }
    static const char* version() { return "0.1.0"; }

    // SIGINT and SIGTERM set a flag that the runner polls once per frame.
    static void InstallSignalHandlers();
    static bool quitSignalled();
    static void ClearQuitSignal();

    static bool isHeadless();
    static void SetHeadless(bool headless);
    // The frame rate the loop paces to; the same value as QualitySettings::targetFrameRate().
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // fps <= 0: the default (60)
};

}  // namespace engine
