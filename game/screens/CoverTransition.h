#pragma once
// The full-screen cover the scene controller plays around every change of scene: PlayIntro covers the
// view, PlayOutro uncovers it; each calls back once when it has finished (at once when it cannot
// play). ui/ implements it (LevelTransition); the game scene's content references it.

#include <functional>

#include "engine/core/Component.h"

class CoverTransition : public engine::Component {
public:
    virtual void PlayIntro(std::function<void()> callback = {}) = 0;
    virtual void PlayOutro(std::function<void()> callback = {}) = 0;
};
