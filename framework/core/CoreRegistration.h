#pragma once
// Registers the core framework's content-placeable components with the type registry.

namespace ZBCore {

// "ZBCore::Bootstrap", "ProjectSaveDataInterface". Safe to call more than once.
void RegisterCoreTypes();

} // namespace ZBCore
