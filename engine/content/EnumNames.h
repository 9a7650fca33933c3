#pragma once
// Names of an enumeration's values as content writes them ("COP_SCENE"): specialise
// engine::EnumNames<E>::Get() beside the enumeration. The content loader reads and writes enum fields
// by these names; headers that only name their values need nothing heavier than this file.

#include <utility>
#include <vector>

namespace engine {

template <class E> struct EnumNames {
    static std::vector<std::pair<const char*, E>> Get() { return {}; }
};

} // namespace engine
