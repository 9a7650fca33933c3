#pragma once
// Everything of engine/math in one include: Mathf, vectors, quaternions, colours.

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
