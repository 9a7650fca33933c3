/*
 * Returns a string literal, which lives for the whole run and must not be freed.
 */
#include "framework/core/AppVersion.h"

namespace ZBCore {

const char* ApplicationVersion() { return "0.0.1.0"; }

}  // namespace ZBCore
