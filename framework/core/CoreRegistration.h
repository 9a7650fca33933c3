#pragma once
// Registers the core framework's content-placeable components with the type registry.

namespace ZBCore {

// "ZBCore::Bootstrap", "ProjectSaveDataInterface", the pop-ups, screens and audio and haptics
// components. Safe to call more than once.
void RegisterCoreTypes();

// Its parts, one registration unit each, so that no unit is long to compile.
void RegisterCoreUITypes();        // framework/core/UI/CoreUIRegistration.cpp: animator, pop-ups
void RegisterUserInterfaceTypes(); // framework/core/UserInterface/UserInterfaceRegistration.cpp

} // namespace ZBCore
