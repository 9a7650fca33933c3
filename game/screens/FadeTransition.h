#pragma once
// The fade to black into the investigation: DoFade darkens the view, runs the callback while it is
// black and clears it again; a fade asked for while one runs is dropped, callback included. ui/
// implements it (BlackFadeTransition); the game scene's content references it.

#include <functional>

#include "engine/core/Component.h"

class FadeTransition : public engine::Component {
public:
    virtual void DoFade(std::function<void()> afterFadeInCallback = {}) = 0;
    virtual bool isDoingFade() const = 0;
};
