#pragma once
// Deprecated: an empty singleton that old scenes still place.

#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplayDeprecated {

class ScenarioManager : public ZBCore::Utils::MonoSingleton<ScenarioManager> {};

} // namespace ZBGameplayDeprecated
