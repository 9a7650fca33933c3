#include "engine/platform/Application.h"

#include <atomic>
#include <csignal>

#include "engine/render/QualitySettings.h"

namespace engine {
namespace {

std::atomic<bool> g_quitSignalled{false};
std::atomic<bool> g_suspendRequested{false};
bool g_headless = false;

extern "C" void OnQuitSignal(int) { g_quitSignalled.store(true); }
extern "C" void OnSuspendSignal(int) { g_suspendRequested.store(true); }

}  // namespace

void Application::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Ctrl+Z (or `kill -TSTP`): the game goes to the background through its pause path before it
    // stops, instead of stopping in the middle of a frame.
    struct sigaction suspend {};
    suspend.sa_handler = OnSuspendSignal;
    sigemptyset(&suspend.sa_mask);
    suspend.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &suspend, nullptr);
}

bool Application::TakeSuspendRequest() { return g_suspendRequested.exchange(false); }

void Application::StopUntilContinued() {
    // SIGSTOP cannot be caught: the process stops here and carries on once it is continued (SIGCONT,
    // the shell's `fg`).
    std::raise(SIGSTOP);
}

bool Application::quitSignalled() { return g_quitSignalled.load(); }
void Application::ClearQuitSignal() { g_quitSignalled.store(false); }
bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
// One value for the whole program: the quality settings hold it and the runner paces to it.
int Application::targetFrameRate() { return QualitySettings::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) {
    QualitySettings::Current().SetTargetFrameRate(fps > 0 ? fps : QualitySettings::Values{}.targetFrameRate);
}

}  // namespace engine
