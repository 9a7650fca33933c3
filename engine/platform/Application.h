#pragma once
// The running application: version, quit requests from the operating system (SIGINT, SIGTERM go
// through the same quit path as closing the window), suspension (SIGTSTP goes through the pause path),
// the target frame rate, headless or windowed.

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
    // SIGTSTP asks the game to go to the background: the runner takes the request once per frame,
    // pauses the game, stops the process (StopUntilContinued) and resumes it once it is continued.
    static bool TakeSuspendRequest();
    static void StopUntilContinued();

    static bool isHeadless();
    static void SetHeadless(bool headless);
    // The frame rate the loop paces to; the same value as QualitySettings::targetFrameRate().
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // fps <= 0: the default (60)
};

}  // namespace engine
