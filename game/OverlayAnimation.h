#pragma once
// Plays a named state of a full-screen overlay's animator (the level transition's "Intro"/"Outro",
// the black fade's "FadeIn"/"FadeOut") and calls back when the state has played once.
//
// The wait is a routine of `owner`, so it stops with the owner's object. An overlay that is not
// there, has no animator or lacks the state calls back at once: a missing overlay never stalls the
// round cycle (the warning names the state).

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct OverlayAnimation {
    static void Play(engine::Component& owner, engine::GameObject* overlay, std::string_view state,
                     std::function<void()> finished);
};
