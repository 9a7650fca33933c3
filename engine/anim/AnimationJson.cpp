/*
 * Checks and reads members of a JSON object for loaders that stop at the first error. An optional
 * member that is absent counts as success and leaves the output as it was, so callers preset their
 * defaults; where the member is a must, Require reports its absence. Failures about one key go
 * through Fail while a PathGuard still holds that key, so the message can name it.
 */
#include "engine/anim/AnimationJson.h"

#include <cmath>

namespace engine::animjson {

// Returns false so that a reader can fail in a single return statement.
bool Fail(LoadContext& ctx, const std::string& what, std::string& error) {
    error = ctx.Error(what);
    return false;
}

bool OnlyKeys(const nlohmann::json& object, std::initializer_list<const char*> keys, LoadContext& ctx,
              std::string& error) {
    if (!object.is_object()) {
        return Fail(ctx, "expected object", error);
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : keys) {
            known = known || it.key() == key;
        }
        if (!known) {
            // The guard must still be alive when Fail runs, since ctx builds the message from its
            // current path.
            PathGuard guard(ctx, it.key());
            return Fail(ctx, "unknown key", error);
        }
    }
    return true;
}

bool Require(const nlohmann::json& object, const char* key, LoadContext& ctx, std::string& error) {
    if (object.contains(key)) {
        return true;
    }
    PathGuard guard(ctx, key);
    return Fail(ctx, "missing", error);
}

bool ReadFloat(const nlohmann::json& object, const char* key, float& out, LoadContext& ctx, std::string& error) {
    if (!object.contains(key)) {
        return true;
    }
    PathGuard guard(ctx, key);
    const auto& v = object[key];
    // Integers pass too: 2 reads as 2.0.
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        return Fail(ctx, "expected number", error);
    }
    out = v.get<float>();
    return true;
}

bool ReadBool(const nlohmann::json& object, const char* key, bool& out, LoadContext& ctx, std::string& error) {
    if (!object.contains(key)) {
        return true;
    }
    PathGuard guard(ctx, key);
    if (!object[key].is_boolean()) {
        return Fail(ctx, "expected boolean", error);
    }
    out = object[key].get<bool>();
    return true;
}

bool ReadString(const nlohmann::json& object, const char* key, std::string& out, LoadContext& ctx, std::string& error) {
    if (!object.contains(key)) {
        return true;
    }
    PathGuard guard(ctx, key);
    if (!object[key].is_string()) {
        return Fail(ctx, "expected string", error);
    }
    out = object[key].get<std::string>();
    return true;
}

} // namespace engine::animjson
