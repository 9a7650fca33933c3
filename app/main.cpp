// Entry point of Patrol Day: parses the command line and runs the game.
#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    app::Options options;
    if (const int code = app::ParseOptions(argc, argv, options); code != 0) {
        return code < 0 ? 0 : code;
    }
    return app::Run(options);
}
