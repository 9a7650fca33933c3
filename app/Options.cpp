#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/platform/Application.h"
#include "framework/analytics/AnalyticsSettings.h"

namespace app {

int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Patrol Day: a traffic officer's day on the road."};
    cli.set_version_flag("--version", std::string("patrolday ") + engine::Application::version());
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, with a fixed frame step");
    cli.add_option("--frames", o.frames, "Quit (through the save path) after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", o.seconds, "Quit (through the save path) after S seconds of unscaled time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--fixed-dt", o.fixedDt, "Seconds per frame: headless (default 1/60), or a windowed run stepped like a headless one")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--seed", o.seed, "Seed of the random generator (default 0)");
    cli.add_option("--data-dir", o.dataDir, "Folder of saves and preferences (default $XDG_DATA_HOME/patrolday)");
    cli.add_option("--content-dir", o.contentDir, "Folder of the game's content (default: the build's content)");
    cli.add_option("--scene", o.scene, "First scene to load (default: the game's boot scene)");
    cli.add_option("--input-script", o.inputScript, "Scripted input: one event per line (see the README)");
    cli.add_option("--log-file", o.logFile, "Also write the log to FILE, one line per message: frame level message");
    cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or none (default info)")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}, CLI::ignore_case));
    std::string window;
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_flag("--frame-stats", o.frameStats,
                 "Windowed: print at quit the median, 95th, 99th percentile and maximum frame time (update, "
                 "draw list, GPU wait, present) and the frames over one and two periods");
    cli.add_option("--screenshot", o.screenshots, "FRAME:FILE: write a PNG of that frame (repeatable)");
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay,
                                  "Let the bot play (through the screens) until the days are complete, then quit");
    cli.add_option("--days", o.days, "Days the bot plays (default 1)")->check(CLI::Range(1, 1000))->needs(autoplay);
    cli.add_option("--autoplay-skill", o.autoplaySkill, "The bot's verdicts: good, random or bad (default good)")
        ->check(CLI::IsMember({"good", "random", "bad"}))
        ->needs(autoplay);
    autoplay->excludes(cli.get_option("--input-script"));
    cli.add_option("--analytics-endpoint", o.analyticsEndpoint,
                   "Post analytics records to URL (https://, or http:// to this machine); default: none")
        ->check(CLI::Validator(
            [](const std::string& url) {
                std::string why;
                return ZBAnalytics::Analytics::AnalyticsSettings::IsAcceptedEndpoint(url, &why) ? std::string() : why;
            },
            "URL"));
    cli.add_option("--analytics-ca", o.analyticsCaFile, "Trust the certificates in FILE (PEM) for the analytics endpoint")
        ->check(CLI::ExistingFile);
    try {
        cli.parse(argc, argv);
        if (!window.empty()) {
            const size_t x = window.find('x');
            size_t usedW = 0;
            size_t usedH = 0;
            if (x == std::string::npos) {
                throw CLI::ValidationError("--window", "expected WxH, for example 540x960");
            }
            o.windowWidth = std::stoi(window.substr(0, x), &usedW);
            o.windowHeight = std::stoi(window.substr(x + 1), &usedH);
            if (usedW != x || usedH != window.size() - x - 1 || o.windowWidth < 64 || o.windowHeight < 64 ||
                o.windowWidth > 16384 || o.windowHeight > 16384) {
                throw CLI::ValidationError("--window", "expected WxH with sizes from 64 to 16384");
            }
        }
        for (const auto& shot : o.screenshots) {
            const size_t colon = shot.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == shot.size() ||
                shot.substr(0, colon).find_first_not_of("0123456789") != std::string::npos) {
                throw CLI::ValidationError("--screenshot", "expected FRAME:FILE, for example 120:shot.png");
            }
        }
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e) == 0 ? -1 : 2;
    } catch (const CLI::CallForVersion& e) {
        cli.exit(e);
        return -1;
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        std::fputs(cli.help().c_str(), stderr);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "--window: expected WxH, for example 540x960\n");
        return 2;
    }
    return 0;
}

}  // namespace app
