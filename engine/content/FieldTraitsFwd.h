#pragma once
// The declaration of engine::FieldTraits<V> (how one value type is read from and written to content
// JSON; engine/content/Reflect.h has the built-in kinds). A header that teaches the loader its own
// value type declares the specialisation's three functions here and defines them in its .cpp:
//
//   template <> struct FieldTraits<LayerMask> {
//       static std::string TypeName();
//       static bool Load(LayerMask& out, const nlohmann::json& j, LoadContext& ctx, std::string& error);
//       static nlohmann::json Save(const LayerMask& v);
//   };

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;

template <class V, class Enable = void> struct FieldTraits;

} // namespace engine
