#pragma once
// A host for routines that belong to no scene object of their own (the audio manager's volume fades):
// one object kept across scene loads, made on first use. Routines started here outlive the scenes that
// asked for them, so they must hold every other object by Ref and expect it to be gone.

#include "framework/core/Utils/MonoSingleton.h"

namespace ZBCore::Utils {

class CoroutineHelper : public MonoSingleton<CoroutineHelper> {
public:
    bool PerisistBetweenScenes() const override { return true; }
};

} // namespace ZBCore::Utils
