#pragma once
// What the machine the game runs on is: name, model, operating system, processor, memory, the screen
// the game draws to, vibration, a per-application device identifier and the local time zone. Read
// from the real machine (/proc, /sys, /etc, uname, SDL); the debug menu's device page and analytics
// ask here. Main thread only. Every text query is read once and kept for the run (ResetForTests drops
// the kept values).
//
// The device identifier is never the raw machine id: it is the MD5 of the application's id and the
// machine id (/etc/machine-id, else /var/lib/dbus/machine-id), so two applications on one machine get
// unrelated identifiers. Without a machine id it falls back to the MD5 of the application's id and the
// host name (stable for the machine's name), and without either it is UNKNOWN_IDENTIFIER ("n/a").

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Kind of device, in the order phone engines usually number them.
enum class DeviceType : int32_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

struct ScreenInfo {
    int width = 0;    // pixels the game draws
    int height = 0;   // pixels
    float dpi = 0.0f; // dots per inch of the display
};

class DeviceInfo {
public:
    // Dots per inch assumed when the display does not say (headless runs, the offscreen driver, a
    // display without a physical size): the desktop's logical 96.
    static constexpr float DEFAULT_DPI = 96.0f;
    static constexpr int DEFAULT_SCREEN_WIDTH = 540;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 960;
    static constexpr const char* UNKNOWN_IDENTIFIER = "n/a";

    static std::string deviceName();      // the host name; "localhost" when it has none
    static std::string deviceModel();     // firmware vendor and product ("LENOVO 20XW"); else "<arch> PC"
    static DeviceType deviceType();       // Desktop
    static std::string operatingSystem(); // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18 x86_64"
    static std::string processorType();   // the CPU's model name; else the architecture
    static int processorFrequency();      // MHz (the highest the CPU reports); 0 when unknown
    static int processorCount();          // logical processors online, at least 1
    static int systemMemorySize();        // MB of physical memory
    static int graphicsMemorySize();      // MB of video memory when the renderer could learn it, else 0
    static void SetGraphicsMemorySize(int megabytes);

    // The window's drawable size and its display's dpi when a GL window is current; otherwise the
    // configured size (SetScreen; 540 × 960 by default) at DEFAULT_DPI.
    static ScreenInfo screen();
    // The size a run without a window pretends to draw (the configured window size); dpi ≤ 0 keeps
    // DEFAULT_DPI.
    static void SetScreen(int width, int height, float dpi = 0.0f);

    // Whether the device has a vibration motor. A desktop has none; a haptics layer that drives a real
    // motor says so with SetSupportsVibration.
    static bool supportsVibration();
    static void SetSupportsVibration(bool supported);

    // See the header comment; 32 lower-case hexadecimal digits or UNKNOWN_IDENTIFIER.
    static std::string deviceUniqueIdentifier();
    // Local time minus UTC at `epochSeconds` (now when omitted), in whole hours towards zero (+5:30 → 5).
    static int timeZoneOffsetHours();
    static int timeZoneOffsetHours(int64_t epochSeconds);

    // Tests: read /etc, /proc and /sys below `root` instead of "/"; an empty path restores "/". Drops
    // every kept value.
    static void SetSystemRoot(const std::filesystem::path& root);
    static void ResetForTests();
};

} // namespace engine
