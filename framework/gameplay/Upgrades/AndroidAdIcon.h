#pragma once
// A marker on the advert icon of a button (the little film badge); it has no behaviour of its own, a
// game finds it to show or hide the icon.

#include "engine/core/Component.h"

namespace ZBGameplay {

class AndroidAdIcon : public engine::Component {
public:
    static void Reflect(auto&) {}
};

} // namespace ZBGameplay
