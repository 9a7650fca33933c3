#include "engine/platform/Application.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

std::atomic<bool> g_quitSignalled{false};
bool g_headless = false;
int g_targetFrameRate = -1;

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
int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }

}  // namespace engine
