/*
 * Turns the engine's device information into lines of text. Sections gathers titles with name and
 * value pairs, and AddTextStringsToList flattens them into the page's text list with a font size
 * for each kind of line. The values are read when the list is built and are not followed
 * afterwards.
 */
#include "debugmenu/pages/DeviceInfoDebugPage.h"

#include <fmt/format.h>

#include "engine/platform/DeviceInfo.h"
#include "engine/text/TextFormat.h"

namespace ZBDebug::DebugMenu {
namespace {

const char* DeviceTypeName(engine::DeviceType type) {
    switch (type) {
    case engine::DeviceType::Handheld:
        return "Handheld";
    case engine::DeviceType::Console:
        return "Console";
    case engine::DeviceType::Desktop:
        return "Desktop";
    // Unknown is listed instead of a default label, so a compiler that checks enum switches can
    // point out a newly added type. Values outside the cases also end at the return below.
    case engine::DeviceType::Unknown:
        break;
    }
    return "Unknown";
}

ZorbelDebugMenu::DebugTextConfig LineOf(std::string text, int size) {
    ZorbelDebugMenu::DebugTextConfig c;
    c.m_textString = std::move(text);
    c.m_fontSize = size;
    c.m_color = engine::Color::Black();
    c.m_alignment = engine::TextAnchor::MiddleCenter;
    return c;
}

} // namespace

std::vector<DeviceInfoDebugPage::Section> DeviceInfoDebugPage::Sections() {
    using engine::DeviceInfo;
    const engine::ScreenInfo screen = DeviceInfo::screen();
    // Dividing as floats keeps the fraction: 1920 by 1080 gives about 1.78. A height of 0 gives 0
    // instead of a division by zero.
    const float aspect =
        screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 0.0f;
    return {
        {"Device",
         {{"Device Name", DeviceInfo::deviceName()},
          {"Device Model", DeviceInfo::deviceModel()},
          {"Device Type", DeviceTypeName(DeviceInfo::deviceType())},
          {"OS", DeviceInfo::operatingSystem()}}},
        {"Processor",
         {{"Processor Type", DeviceInfo::processorType()},
          {"Processor Frequency", std::to_string(DeviceInfo::processorFrequency())},
          {"Processor Count", std::to_string(DeviceInfo::processorCount())}}},
        {"Graphics",
         {{"Graphics Mem", std::to_string(DeviceInfo::graphicsMemorySize())},
          {"System Mem", std::to_string(DeviceInfo::systemMemorySize())},
          {"Supports Haptics", DeviceInfo::supportsVibration() ? "True" : "False"}}},
        {"Screen",
         {{"Screen Width", std::to_string(screen.width)},
          {"Screen Height", std::to_string(screen.height)},
          {"Screen DPI", engine::TextFormat::FormatFloat(screen.dpi)},
          {"Aspect Ratio", engine::TextFormat::FormatFloat(aspect)}}},
    };
}

// Each section adds a blank spacer, a title and its lines. Four sections with 14 values between
// them make 22 text entries.
void DeviceInfoDebugPage::AddTextStringsToList() {
    SetAutomaticallyGridXSize();
    SetGridYPosition(26.0f);
    for (const Section& section : Sections()) {
        m_debugText.push_back(LineOf("", 20));
        m_debugText.push_back(LineOf(section.title, 24));
        for (const auto& [name, value] : section.lines) {
            // An empty value still gets its line, with nothing after the colon.
            m_debugText.push_back(LineOf(fmt::format("{}: {}", name, value), 14));
        }
    }
}

} // namespace ZBDebug::DebugMenu
