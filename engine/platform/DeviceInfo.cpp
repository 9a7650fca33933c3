/*
 * Builds device facts from small text files below a configurable root and from uname, sysconf, SDL
 * and the C time functions. One shared State holds the root, the values set from outside and an
 * optional for each fact that is looked up once: the first call fills it, later calls return the
 * kept value. The processor count, the screen and the time zone are asked afresh on every call.
 * Changing the root replaces the whole State, so it has to come before the other setters, or their
 * values are lost.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/platform/Application.h"
#include "engine/platform/Md5.h"

namespace engine {
namespace {

// An empty optional means "not looked up yet", which is different from a lookup that found
// nothing: a frequency of 0 is kept and not tried again.
struct State {
    std::filesystem::path root = "/";
    std::optional<std::string> name, model, os, processor, identifier;
    std::optional<int> frequency, memory;
    int graphicsMemory = 0;
    int screenWidth = DeviceInfo::DEFAULT_SCREEN_WIDTH;
    int screenHeight = DeviceInfo::DEFAULT_SCREEN_HEIGHT;
    float screenDpi = DeviceInfo::DEFAULT_DPI;
    bool vibration = false;
};

State& S() {
    static State s_state;
    return s_state;
}

// The predicate takes unsigned char because std::isspace is undefined for negative char values,
// which UTF-8 bytes can be. For blank text the first erase leaves nothing and the second has no
// effect.
std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// The whole file below the system root; empty when it cannot be read.
std::string ReadSystemFile(const char* path) {
    // The leading slash has to go: joining an absolute path replaces the left side, so "/tmp/r" /
    // "/etc/hostname" would be "/etc/hostname" and leave the root.
    std::ifstream in(S().root / (path[0] == '/' ? path + 1 : path));
    if (!in) {
        return {};
    }
    std::ostringstream text;
    // Streamed to the end instead of sized first, as files in /proc report a size of 0.
    text << in.rdbuf();
    return text.str();
}

// The value after the first "key<blanks>:" line of a /proc style file (cpuinfo, meminfo).
std::string ProcField(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the first colon only, so the value may contain more of them. The key must
        // match in full once the blanks or tabs before the colon are trimmed.
        const size_t colon = line.find(':');
        if (colon != std::string::npos && Trim(line.substr(0, colon)) == key) {
            return Trim(line.substr(colon + 1));
        }
    }
    return {};
}

// A KEY=value line of /etc/os-release, without its quotes.
std::string OsReleaseField(const std::string& text, std::string_view key) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The match starts at column 0 and needs '=' straight after the key, so "NAME" does not
        // pick up a PRETTY_NAME line. The size test comes first so that line[key.size()] exists.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=') {
            std::string value = Trim(line.substr(key.size() + 1));
            // At least two characters are needed, or a lone quote would count as both the opening
            // and the closing one.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

// On failure the struct is all zeros, so each field reads as an empty string and callers can use
// it without a check.
struct utsname Uname() {
    struct utsname u {};
    if (::uname(&u) != 0) {
        u = {};
    }
    return u;
}

// Part of the text that deviceUniqueIdentifier hashes: changing either name changes the identifier
// of every machine.
std::string ApplicationId() {
    return std::string(Application::companyName()) + "." + Application::productName();
}

// A machine id is 32 hexadecimal digits; anything else (an empty file, "uninitialized") is no id.
std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const std::string id = Trim(ReadSystemFile(path));
        if (id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); })) {
            return id;
        }
    }
    return {};
}

// /etc/hostname, else the kernel's host name (only for the real system root); empty when unknown.
std::string HostName() {
    std::string host = Trim(ReadSystemFile("/etc/hostname"));
    // Below another root the real machine's name must not leak into the result.
    if (host.empty() && S().root == "/") {
        char buffer[256] = {};
        // One byte less than the zeroed buffer is offered, so a truncated name still ends in a
        // terminator.
        if (::gethostname(buffer, sizeof buffer - 1) == 0) {
            host = Trim(buffer);
        }
    }
    return host;
}

} // namespace

std::string DeviceInfo::deviceName() {
    State& s = S();
    if (!s.name) {
        const std::string host = HostName();
        s.name = host.empty() ? "localhost" : host;
    }
    return *s.name;
}

std::string DeviceInfo::deviceModel() {
    State& s = S();
    if (!s.model) {
        const std::string vendor = Trim(ReadSystemFile("/sys/class/dmi/id/sys_vendor"));
        const std::string product = Trim(ReadSystemFile("/sys/class/dmi/id/product_name"));
        // The outer Trim drops the joining blank when one part is missing. With both missing the
        // text is empty and the architecture is used, as in "x86_64 PC".
        std::string model = Trim(vendor + " " + product);
        s.model = model.empty() ? std::string(Uname().machine) + " PC" : model;
    }
    return *s.model;
}

DeviceType DeviceInfo::deviceType() {
    return DeviceType::Desktop;
}

std::string DeviceInfo::operatingSystem() {
    State& s = S();
    if (!s.os) {
        const std::string release = ReadSystemFile("/etc/os-release");
        std::string name = OsReleaseField(release, "PRETTY_NAME");
        if (name.empty()) {
            name = OsReleaseField(release, "NAME");
        }
        const struct utsname u = Uname();
        std::string kernel = Trim(std::string(u.sysname) + " " + u.release + " " + u.machine);
        s.os = name.empty() ? kernel : name + ", " + kernel;
    }
    return *s.os;
}

std::string DeviceInfo::processorType() {
    State& s = S();
    if (!s.processor) {
        std::string model = ProcField(ReadSystemFile("/proc/cpuinfo"), "model name");
        s.processor = model.empty() ? std::string(Uname().machine) : model;
    }
    return *s.processor;
}

int DeviceInfo::processorFrequency() {
    State& s = S();
    if (!s.frequency) {
        int mhz = 0;
        const std::string maxKhz = Trim(ReadSystemFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
        if (!maxKhz.empty()) {
            // The file is in kHz: 4200000 gives 4200. Text that is not a number gives 0 and falls
            // through to cpuinfo.
            mhz = static_cast<int>(std::strtol(maxKhz.c_str(), nullptr, 10) / 1000);
        }
        if (mhz <= 0) {
            const std::string cpuMhz = ProcField(ReadSystemFile("/proc/cpuinfo"), "cpu MHz");
            mhz = cpuMhz.empty() ? 0 : static_cast<int>(std::lround(std::strtod(cpuMhz.c_str(), nullptr)));
        }
        s.frequency = std::max(mhz, 0);
    }
    return *s.frequency;
}

int DeviceInfo::processorCount() {
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0) {
        return static_cast<int>(online);
    }
    // hardware_concurrency may return 0 when it does not know, hence the lower bound of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

int DeviceInfo::systemMemorySize() {
    State& s = S();
    if (!s.memory) {
        // "MemTotal:  24575012 kB"
        const std::string total = ProcField(ReadSystemFile("/proc/meminfo"), "MemTotal");
        // strtoll stops at the blank before "kB", and the division rounds down: 24575012 / 1024
        // gives 23999.
        int64_t megabytes = total.empty() ? 0 : std::strtoll(total.c_str(), nullptr, 10) / 1024;
        if (megabytes <= 0) {
            const long pages = ::sysconf(_SC_PHYS_PAGES);
            const long pageSize = ::sysconf(_SC_PAGESIZE);
            // Widened before multiplying, since bytes of memory overflow a 32-bit long from 2 GB
            // on.
            megabytes = pages > 0 && pageSize > 0 ? static_cast<int64_t>(pages) * pageSize / (1024 * 1024) : 0;
        }
        s.memory = static_cast<int>(std::min<int64_t>(megabytes, INT32_MAX));
    }
    return *s.memory;
}

int DeviceInfo::graphicsMemorySize() {
    return S().graphicsMemory;
}

void DeviceInfo::SetGraphicsMemorySize(int megabytes) {
    S().graphicsMemory = std::max(megabytes, 0);
}

// Starts from the configured values and replaces size and dpi separately, each only when SDL gives
// a usable answer, so a window on a display of unknown dpi still reports its real size.
ScreenInfo DeviceInfo::screen() {
    State& s = S();
    ScreenInfo info{s.screenWidth, s.screenHeight, s.screenDpi};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return info;
    }
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) {
        return info;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width > 0 && height > 0) {
        info.width = width;
        info.height = height;
    }
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative display index is SDL's error value and must not be passed on. Zero or infinite
    // dpi keeps the configured one.
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.0f &&
        std::isfinite(diagonal)) {
        info.dpi = diagonal;
    }
    return info;
}

void DeviceInfo::SetScreen(int width, int height, float dpi) {
    State& s = S();
    s.screenWidth = std::max(width, 0);
    s.screenHeight = std::max(height, 0);
    // The comparison is false for NaN as well, which therefore also gives DEFAULT_DPI.
    s.screenDpi = dpi > 0.0f ? dpi : DEFAULT_DPI;
}

bool DeviceInfo::supportsVibration() {
    return S().vibration;
}

void DeviceInfo::SetSupportsVibration(bool supported) {
    S().vibration = supported;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
    State& s = S();
    if (!s.identifier) {
        const std::string machine = MachineId();
        if (!machine.empty()) {
            s.identifier = Md5::HexLower(ApplicationId() + ":" + machine);
        } else {
            // A host without a name of its own is no identity to derive from.
            const std::string host = HostName();
            // The ":host:" tag keeps the two kinds of input apart: a host named like a machine id
            // still hashes to a different identifier. UNKNOWN_IDENTIFIER is kept like any other
            // result.
            s.identifier = host.empty() || host == "localhost" ? std::string(UNKNOWN_IDENTIFIER)
                                                               : Md5::HexLower(ApplicationId() + ":host:" + host);
        }
    }
    return *s.identifier;
}

int DeviceInfo::timeZoneOffsetHours() {
    return timeZoneOffsetHours(static_cast<int64_t>(std::time(nullptr)));
}

int DeviceInfo::timeZoneOffsetHours(int64_t epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC and includes daylight saving at that moment. Integer
    // division cuts towards zero: 19800 gives 5, -12600 gives -3.
    return static_cast<int>(local.tm_gmtoff / 3600);
}

void DeviceInfo::SetSystemRoot(const std::filesystem::path& root) {
    // Reset first: it puts the root back to "/" too, so the other order would undo the new root.
    ResetForTests();
    S().root = root.empty() ? std::filesystem::path("/") : root;
}

void DeviceInfo::ResetForTests() {
    State& s = S();
    // Assigned in place, so references from S() stay valid. The screen, graphics memory and
    // vibration settings return to their defaults as well.
    s = State{};
}

} // namespace engine
