// Entry point of Patrol Day: parses the command line and runs the game.
#include <CLI/CLI.hpp>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Patrol Day"};
    app.set_version_flag("--version", "patrolday 0.1.0");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    engine::Log::Message("Patrol Day");
    return 0;
}
