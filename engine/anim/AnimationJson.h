#pragma once
// Strict readers shared by the clip, controller and timeline loaders. Each failure sets `error` to
// "<file>: <json path>: <what was expected>" and returns false.

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"

namespace engine::animjson {

bool OnlyKeys(const nlohmann::json& object, std::initializer_list<const char*> keys, LoadContext& ctx,
              std::string& error);
bool Require(const nlohmann::json& object, const char* key, LoadContext& ctx, std::string& error);
bool ReadFloat(const nlohmann::json& object, const char* key, float& out, LoadContext& ctx, std::string& error);
bool ReadBool(const nlohmann::json& object, const char* key, bool& out, LoadContext& ctx, std::string& error);
bool ReadString(const nlohmann::json& object, const char* key, std::string& out, LoadContext& ctx, std::string& error);
bool Fail(LoadContext& ctx, const std::string& what, std::string& error);

} // namespace engine::animjson
