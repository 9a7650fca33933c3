/*
 * Makes the lambda-driven test component known to the engine's component registry.
 */
#include "tests/common/Scripted.h"

#include "engine/content/Reflect.h"

namespace testing_common {

void RegisterScripted() {
    engine::RegisterComponent<Scripted>("Test::Scripted");
}

} // namespace testing_common
