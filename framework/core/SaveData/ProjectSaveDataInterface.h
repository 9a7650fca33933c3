#pragma once
// This game's bucket list is a boot-scene component; see framework/core/Interface.

#include "framework/core/Interface/ProjectSaveDataInterface.h"
