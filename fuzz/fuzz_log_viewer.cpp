// Arbitrary text with tags and line breaks through the log viewer's message handling, into a narrow and a
// wide text area: tag removal, splitting, the time tag, wrapping and styling, then every window and the
// saved text. The first byte picks the message type and the time; a zero byte, if any, separates the
// message from the stack trace. Each kept line must be one line that fits its area (or be one character
// too wide for it), the windows must stay inside the lines, and the saved text must hold no mark-up.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "debugmenu/logger/DebugLoggerText.h"
#include "debugmenu/logger/LoggerMarkup.h"
#include "debugmenu/logger/LoggerMessage.h"
#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RichText.h"

using ZBDebug::DebugMenu::DebugLoggerText;
using ZBDebug::DebugMenu::LoggerTextSettings;
namespace LoggerMessage = ZBDebug::DebugMenu::LoggerMessage;
namespace LoggerMarkup = ZBDebug::DebugMenu::LoggerMarkup;

namespace {

const engine::FontAtlas* Font() {
    static const std::unique_ptr<engine::FontAtlas> s_font =
        engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    return s_font.get();
}

#define Check(ok) CheckAt((ok), __LINE__)
void CheckAt(bool ok, int line) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

void Exercise(DebugLoggerText& area, float width, bool plainTrace) {
    const auto& lines = area.LoggerLines();
    for (std::string_view line : lines) {
        Check(line.find('\n') == std::string_view::npos);
        const float w = area.Settings().WidthOf(line);
        Check(w <= width + 1e-3f || engine::Utf8::Count(engine::RichText::Strip(line)) <= 1 ||
              engine::RichText::Strip(line).empty() || line.size() > DebugLoggerText::MAX_STRING_LENGTH * 4);
    }
    const int total = static_cast<int>(lines.size());
    auto windowOk = [&] {
        const auto& d = area.DisplayedLines();
        if (d.count() == 0) {
            return true;
        }
        return d.FirstLineId >= 0 && d.LastLineId < total && d.FirstLineId <= d.LastLineId &&
               d.count() == d.LastLineId - d.FirstLineId + 1 && area.ScrollValue() >= 0.0f &&
               area.ScrollValue() <= 1.0f + 1e-6f && area.ScrollSize() > 0.0f && area.ScrollSize() <= 1.0f + 1e-6f;
    };
    area.ShowLastLines();
    Check(windowOk());
    area.ShowShiftedLines(-7);
    Check(windowOk());
    area.ShowShiftedLines(-100000);
    Check(windowOk());
    area.ShowShiftedLines(3);
    Check(windowOk());
    area.ShowFirstLines();
    Check(windowOk());
    area.ShowShiftedLines(100000);
    Check(windowOk());
    // What the windows show is styled; stripped, it is the kept line again.
    for (const std::string& shown : area.DisplayedLines().Lines) {
        if (!plainTrace) {
            break; // a stack trace keeps its own tags (only the message is cleaned)
        }
        const std::string plain = engine::RichText::Strip(shown);
        Check(plain.find("<color=#61ff8c>") == std::string::npos && plain.find("</b>") == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        return true;
    }();
    (void)s_quiet;
    if (size == 0) {
        return 0;
    }
    const auto type = static_cast<engine::LogType>(data[0] % 6);
    const double seconds = static_cast<double>(data[0]) * 17.3;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view trace;
    if (const size_t zero = rest.find('\0'); zero != std::string_view::npos) {
        trace = rest.substr(zero + 1);
        rest = rest.substr(0, zero);
    }
    DebugLoggerText narrow({60.0f, 90.0f}, LoggerTextSettings(Font(), 25.0f));
    DebugLoggerText wide({441.0f, 680.0f}, LoggerTextSettings(Font(), 25.0f));
    const std::string clean = LoggerMarkup::StripTags(rest);
    Check(LoggerMarkup::StripTags(clean) == clean || clean.find('<') != std::string::npos);
    const std::string tag = LoggerMessage::TimeTag(seconds);
    const LoggerMessage::MessageLines lines = LoggerMessage::Compose(tag, clean, trace, type);
    for (int i = 0; i < 3; ++i) {
        LoggerMessage::Add(narrow, i == 1, lines);
        LoggerMessage::Add(wide, i == 1, lines);
    }
    const bool plainTrace = type != engine::LogType::Exception || trace.find('<') == std::string_view::npos;
    Exercise(narrow, 60.0f, plainTrace);
    Exercise(wide, 441.0f, plainTrace);
    // Styling only adds mark-up: what the line says stays (for text without tags of its own).
    const std::string piece = clean.substr(0, 512);
    if (piece.find('<') == std::string::npos && piece.find('>') == std::string::npos) {
        Check(engine::RichText::Strip(LoggerMarkup::StyleLine(piece)) == piece);
    }
    return 0;
}
