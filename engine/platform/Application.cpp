#include "engine/platform/Application.h"

#include <atomic>
#include <csignal>

#include "engine/render/QualitySettings.h"

namespace engine {
namespace {

std::atomic<bool> g_quitSignalled{false};
bool g_headless = false;

extern "C" void OnQuitSignal(int) { g_quitSignalled.store(true); }

}  // namespace

void Application::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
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
