#include "app/Runner.h"

namespace app {

void RegisterAllTypes() {
    // Engine, framework and game types register here as their modules land.
}

}  // namespace app
