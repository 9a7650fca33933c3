#pragma once
// The delegate that names the project's buckets is a scene component now; it lives with the other
// authored interfaces of the boot scene.

#include "framework/core/Interface/SaveDataInterface.h"
