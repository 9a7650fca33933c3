/*
 * Loads animation clips and controllers from JSON and hands out shared, read-only instances. Both
 * loaders take the same route: look in the cache, read the file and check its one top-level key,
 * parse the body, and store the result only on success, so a failed load is tried again on the
 * next call. ValidateAll picks the loader by that key and so fills the same cache. The cache has
 * no lock, so calls from several threads must not overlap.
 */
#include "engine/anim/AnimationAssets.h"

#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"
#include "engine/content/Resources.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* CLIP_KEY = "animationClip";
constexpr const char* CONTROLLER_KEY = "animatorController";

struct Store {
    // Keyed by the file on disk, so that a test that points the content root elsewhere never sees
    // another root's assets.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};

Store& GetStore() {
    static Store s_store;
    return s_store;
}

// Reads the file of `path` and checks that it is {"<key>": {...}}.
std::optional<nlohmann::json> ReadBody(const std::string& path, const char* key, std::string& file,
                                       std::string& error) {
    // Checked before the path is joined to the content root, so a refused path never reaches the
    // file system.
    if (!Resources::IsSafePath(path)) {
        error = fmt::format("invalid resource path '{}'", path);
        return std::nullopt;
    }
    // Written to the caller's variable because it also becomes the cache key; the generic form
    // uses forward slashes on every platform.
    file = (Resources::ContentRoot() / "resources" / (path + ".json")).generic_string();
    auto json = Resources::ReadJson(file, error);
    if (!json) {
        return std::nullopt;
    }
    // Asks for exactly one key, so a misspelt or extra key beside the right one is an error and is
    // not silently ignored.
    if (!json->is_object() || json->size() != 1 || !json->contains(key)) {
        error = fmt::format("{}: (root): expected {{\"{}\": {{...}}}}", file, key);
        return std::nullopt;
    }
    return (*json)[key];
}

} // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::LoadClip(const std::string& path, std::string& error) {
    Store& s = GetStore();
    std::string file;
    // A refused path skips the cache and goes on to ReadBody, which supplies the error message.
    // The key must be built just as ReadBody builds it, or stored assets would never be found
    // again.
    if (Resources::IsSafePath(path)) {
        file = (Resources::ContentRoot() / "resources" / (path + ".json")).generic_string();
        if (auto it = s.clips.find(file); it != s.clips.end()) {
            return it->second;
        }
    }
    auto body = ReadBody(path, CLIP_KEY, file, error);
    if (!body) {
        return nullptr;
    }
    LoadContext ctx(file);
    // ReadBody returns only what lies under this key, so the key is put back in front of the paths
    // that parse errors report.
    PathGuard guard(ctx, CLIP_KEY);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = path;
    // Parses into a new object that is cached only once complete; a half-filled clip is dropped
    // here.
    if (!AnimationClip::FromJson(*body, ctx, *clip, error)) {
        return nullptr;
    }
    s.clips[file] = clip;
    return clip;
}

// Works as LoadClip does, but with its own map and key: a clip file asked for as a controller
// fails the key check in ReadBody.
std::shared_ptr<const AnimatorController> AnimationAssets::LoadController(const std::string& path, std::string& error) {
    Store& s = GetStore();
    std::string file;
    if (Resources::IsSafePath(path)) {
        file = (Resources::ContentRoot() / "resources" / (path + ".json")).generic_string();
        if (auto it = s.controllers.find(file); it != s.controllers.end()) {
            return it->second;
        }
    }
    auto body = ReadBody(path, CONTROLLER_KEY, file, error);
    if (!body) {
        return nullptr;
    }
    LoadContext ctx(file);
    PathGuard guard(ctx, CONTROLLER_KEY);
    auto controller = std::make_shared<AnimatorController>();
    controller->name = path;
    if (!AnimatorController::FromJson(*body, ctx, *controller, error)) {
        return nullptr;
    }
    s.controllers[file] = controller;
    return controller;
}

void AnimationAssets::Clear() {
    GetStore().clips.clear();
    GetStore().controllers.clear();
}

bool AnimationAssets::ValidateAll(std::string& error) {
    for (const auto& file : Resources::JsonFilesUnder(Resources::ContentRoot() / "resources" / "Animations")) {
        // Read here just to choose the loader. An asset already cached is not parsed again, so a
        // file changed since its load is checked in full only after Clear.
        auto json = Resources::ReadJson(file, error);
        if (!json) {
            return false;
        }
        const std::string path = Resources::ResourcePathOf(file);
        // A file holding both keys comes this way too, and an uncached one is then refused by
        // ReadBody, which wants a single key.
        if (json->is_object() && json->contains(CLIP_KEY)) {
            if (LoadClip(path, error) == nullptr) {
                return false;
            }
        } else if (json->is_object() && json->contains(CONTROLLER_KEY)) {
            if (LoadController(path, error) == nullptr) {
                return false;
            }
        } else {
            error = fmt::format("{}: (root): expected {{\"{}\": ...}} or {{\"{}\": ...}}", file.generic_string(),
                                CLIP_KEY, CONTROLLER_KEY);
            return false;
        }
    }
    return true;
}

} // namespace engine
