/*
 * Turns the command line into an Options value, or into an exit code with a message. CLI11 matches
 * the flags: switches, paths and names go straight into the Options fields, while numbers, the
 * window size and the screenshot requests first land in local strings. Once the parse succeeds,
 * small helpers convert those strings, check their bounds and throw CLI::ValidationError on bad
 * text. Conversion runs inside the same try block as the parse, so both kinds of failure end in
 * the catch clauses that choose the exit code.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "framework/analytics/AnalyticsSettings.h"

namespace app {
namespace {

// Drops spaces and tabs at both ends; other whitespace stays and makes the number parsers fail.
// The result points into the caller's text, so that text must outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// A whole number in [min, max]; the message names the flag and the bound that was crossed, never the
// type's own range.
int64_t ParseWhole(const std::string& flag, const std::string& text, int64_t min, int64_t max) {
    const std::string_view digits = Trim(text);
    const char* begin = digits.data();
    const char* end = digits.data() + digits.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over here.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    int64_t value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // On overflow from_chars still moves ptr past the whole number, so a number that is too long
    // counts as all digits and gets a bound message below, while "12x" stops at the x and is
    // refused as not whole.
    const bool allDigits = begin != end && ptr == end;
    if (!allDigits || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw CLI::ValidationError(fmt::format("{} expects a whole number, not \"{}\"", flag, text));
    }
    const bool negative = *begin == '-';
    // from_chars leaves value untouched on overflow, so it would still be 0. Pinning it to the end
    // it ran past picks the right message: twenty nines for --days becomes the int64 maximum and
    // reports "must be at most 1000".
    if (error == std::errc::result_out_of_range) {
        value = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    // The second condition matters when min is itself the lowest int64, where the pinned value
    // would not compare as smaller.
    if (value < min || (negative && error == std::errc::result_out_of_range)) {
        throw CLI::ValidationError(fmt::format("{} must be at least {}", flag, min));
    }
    if (value > max || error == std::errc::result_out_of_range) {
        throw CLI::ValidationError(fmt::format("{} must be at most {}", flag, max));
    }
    return value;
}

// Reads a finite number in [min, max]. With allowFraction the text goes through ParseSeconds, so
// "1/60" is accepted; without it a slash leaves unread characters and the text is refused.
double ParseDecimal(const std::string& flag, const std::string& text, double min, double max, bool allowFraction) {
    std::optional<double> value;
    if (allowFraction) {
        value = ParseSeconds(text);
    } else {
        const std::string_view digits = Trim(text);
        double parsed = 0.0;
        const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (!digits.empty() && error == std::errc() && ptr == digits.data() + digits.size()) {
            value = parsed;
        }
    }
    // from_chars also reads "inf" and "nan". NaN compares false with both bounds, so it has to be
    // stopped here.
    if (!value || !std::isfinite(*value)) {
        throw CLI::ValidationError(fmt::format("{} expects a number{}, not \"{}\"", flag,
                                               allowFraction ? " or a fraction like 1/60" : "", text));
    }
    if (*value < min) {
        throw CLI::ValidationError(fmt::format("{} must be at least {}", flag, min));
    }
    if (*value > max) {
        throw CLI::ValidationError(fmt::format("{} must be at most {}", flag, max));
    }
    return *value;
}

// Splits at the first colon, so the file name may itself hold colons: "120:shot.png" gives frame
// 120 and "shot.png". The part before the colon must be bare digits, without sign or spaces;
// "0:a.png" has the right shape and then fails in ParseWhole, because frames count from 1.
ScreenshotRequest ParseScreenshot(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() ||
        text.substr(0, colon).find_first_not_of("0123456789") != std::string::npos) {
        throw CLI::ValidationError("--screenshot expects FRAME:FILE, for example 120:shot.png");
    }
    ScreenshotRequest request;
    request.frame = ParseWhole("--screenshot", text.substr(0, colon), 1, std::numeric_limits<int64_t>::max());
    request.file = text.substr(colon + 1);
    return request;
}

// Splits at the first x and lets ParseWhole judge each side, so "540x960x2" fails on "960x2". The
// upper bound keeps both casts to int lossless. The width is stored before the height is checked,
// so o may be half updated when this throws.
void ParseWindow(const std::string& text, Options& o) {
    constexpr int64_t MIN_SIZE = 64;
    constexpr int64_t MAX_SIZE = 16384;
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        throw CLI::ValidationError("--window expects WxH, for example 540x960");
    }
    o.windowWidth = static_cast<int>(ParseWhole("--window", text.substr(0, x), MIN_SIZE, MAX_SIZE));
    o.windowHeight = static_cast<int>(ParseWhole("--window", text.substr(x + 1), MIN_SIZE, MAX_SIZE));
}

} // namespace

std::optional<AutoplaySkill> ParseAutoplaySkill(const std::string& text) {
    if (text == "good") {
        return AutoplaySkill::Good;
    }
    if (text == "random") {
        return AutoplaySkill::Random;
    }
    if (text == "bad") {
        return AutoplaySkill::Bad;
    }
    return std::nullopt;
}

// A second slash ends up in the denominator's text and fails there, and a zero denominator gives
// nullopt instead of infinity. Sign and range are not checked here; ParseDecimal does that for
// --fixed-dt.
std::optional<double> ParseSeconds(const std::string& text) {
    const auto number = [](std::string_view part) -> std::optional<double> {
        part = Trim(part);
        double value = 0.0;
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || ptr != part.data() + part.size()) {
            return std::nullopt;
        }
        return value;
    };
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return number(text);
    }
    const std::optional<double> numerator = number(std::string_view(text).substr(0, slash));
    const std::optional<double> denominator = number(std::string_view(text).substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0.0) {
        return std::nullopt;
    }
    return *numerator / *denominator;
}

int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Patrol Day: a traffic officer's day on the road."};
    cli.set_version_flag("--version", std::string("patrolday ") + engine::Application::version());
    // Numbers are taken as text and checked here, so that a message says which bound was crossed.
    std::string frames;
    std::string seconds;
    std::string fixedDt;
    std::string seed;
    std::string days;
    std::string logLevel = "info";
    std::string window;
    // Converted below like typed text, so the autoplay skill in o is overwritten even when the
    // flag is absent.
    std::string skill = "good";
    std::vector<std::string> screenshots;
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, stepping exactly 1/60 s a frame");
    cli.add_option("--frames", frames, "Quit (through the save path) after N frames");
    cli.add_option("--seconds", seconds, "Quit (through the save path) after S seconds of unscaled time");
    cli.add_option("--fixed-dt", fixedDt,
                   "Seconds per frame, a number or a fraction like 1/60: headless (default exactly 1/60), or a "
                   "windowed run stepped like a headless one");
    cli.add_option("--seed", seed, "Seed of the random generator (default 0)");
    cli.add_option("--data-dir", o.dataDir, "Folder of saves and preferences (default $XDG_DATA_HOME/patrolday)");
    cli.add_option("--content-dir", o.contentDir, "Folder of the game's content (default: the build's content)");
    cli.add_option("--scene", o.scene, "First scene to load (default: the game's boot scene)");
    cli.add_option("--input-script", o.inputScript, "Scripted input: one event per line (see the README)");
    cli.add_option("--log-file", o.logFile, "Also write the log to FILE, one line per message: frame level message");
    cli.add_option("--log-level", logLevel, "debug, info, warning, error or none (default info)")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}, CLI::ignore_case));
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_flag("--frame-stats", o.frameStats,
                 "Windowed: print at quit the median, 95th, 99th percentile and maximum frame time (update, "
                 "draw list, GPU wait, present) and the frames over one and two periods");
    cli.add_option("--screenshot", screenshots, "FRAME:FILE: write a PNG of that frame (repeatable)");
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay,
                                  "Let the bot play (through the screens) until the days are complete, then quit");
    // Giving --days without --autoplay is a parse error, not a silently ignored flag.
    cli.add_option("--days", days, "Days the bot plays (default 1)")->needs(autoplay);
    cli.add_option("--autoplay-skill", skill, "The bot's verdicts: good, random or bad (default good)")
        ->check(CLI::IsMember({"good", "random", "bad"}))
        ->needs(autoplay);
    // The bot and a script cannot drive the same run. get_option throws for an unknown name, so
    // --input-script must be added before this line.
    autoplay->excludes(cli.get_option("--input-script"));
    cli.add_option("--analytics-endpoint", o.analyticsEndpoint,
                   "Post analytics records to URL (https://, or http:// to this machine); default: none")
        ->check(CLI::Validator(
            [](const std::string& url) {
                std::string why;
                // CLI11 takes an empty string as acceptance and other text as the error to show.
                return ZBAnalytics::Analytics::AnalyticsSettings::IsAcceptedEndpoint(url, &why) ? std::string() : why;
            },
            "URL"));
    cli.add_option("--analytics-ca", o.analyticsCaFile, "Trust the certificates in FILE (PEM) for the analytics endpoint")
        ->check(CLI::ExistingFile);
    try {
        cli.parse(argc, argv);
        constexpr int64_t INT64_MAX_VALUE = std::numeric_limits<int64_t>::max();
        // Empty text counts as not given and leaves the field in o as it was; the same holds for
        // the checks below.
        if (!frames.empty()) {
            o.frames = ParseWhole("--frames", frames, 1, INT64_MAX_VALUE);
        }
        if (!seconds.empty()) {
            // A year of play is far past any run; the bound keeps the time sum exact to the frame.
            o.seconds = ParseDecimal("--seconds", seconds, 1e-3, 365.0 * 24 * 3600, false);
        }
        if (!fixedDt.empty()) {
            o.fixedDt = ParseDecimal("--fixed-dt", fixedDt, 1e-4, 1.0, true);
        }
        // The range joins signed and unsigned 32-bit values, so -1 and 4294967295 both give the
        // seed 4294967295.
        if (!seed.empty()) {
            // Negative seeds are the same 32 bits as their unsigned twins.
            o.seed = static_cast<uint32_t>(
                ParseWhole("--seed", seed, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()));
        }
        if (!days.empty()) {
            o.days = static_cast<int>(ParseWhole("--days", days, 1, 1000));
        }
        if (!window.empty()) {
            ParseWindow(window, o);
        }
        for (const std::string& shot : screenshots) {
            o.screenshots.push_back(ParseScreenshot(shot));
        }
        engine::Log::ParseLevel(logLevel, o.logLevel);
        // The IsMember check has already limited the text to the three names, so the fallback is
        // not reached.
        o.autoplaySkill = ParseAutoplaySkill(skill).value_or(AutoplaySkill::Good);
    } catch (const CLI::CallForHelp& e) {
        // cli.exit prints the help and returns 0, which becomes -1 so that the caller can tell a
        // finished request from 0, meaning go on.
        return cli.exit(e) == 0 ? -1 : 2;
    } catch (const CLI::CallForVersion& e) {
        cli.exit(e);
        return -1;
    } catch (const CLI::ValidationError& e) {
        // Our own checks: the message alone says what is wrong; the whole usage would bury it.
        std::fprintf(stderr, "%s\n", e.what());
        // Failures of the IsMember, ExistingFile and URL checks arrive here too, as CLI11 reports
        // them with the same type.
        return 2;
    } catch (const CLI::ParseError& e) {
        // Unknown flags, missing values and broken needs or excludes rules land here. ParseError
        // is the base of the types caught above, so this clause must stay last. CLI11's own exit
        // code is dropped in favour of 2.
        cli.exit(e);
        std::fputs(cli.help().c_str(), stderr);
        return 2;
    }
    return 0;
}

}  // namespace app
