#pragma once
// Authored content by resource path under "<content>/resources": records ("Config"), object
// templates ("Prefabs/Screens/GameScreen") and pictures. Everything loaded stays for the whole run.
//
// File forms (strict: an unknown key, a wrong type or a dangling reference is an error that names
// the file and the JSON path):
//   record:   {"type": "GameplayConfig", "fields": {...}}
//   template: {"template": <object>}
//   scene:    {"objects": [<object>, ...]}        (content/scenes/NAME.json)
//   object:   {"name", "id", "active", "tag", "layer", "position", "rotation" (Euler degrees),
//              "scale", "components": [{"type", "id", "enabled", "fields"}], "children": [...]}
//             or {"template": "Prefabs/X", "id", "name", "active", "position", "rotation", "scale"}

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/Record.h"
#include "engine/core/Scene.h"

namespace engine {

class LoadContext;

class Resources {
public:
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();
    // Drops every loaded record, template and picture (tests and content reloads).
    static void Clear();
    // Counts the Clear() calls: a pointer cached into loaded content is stale once this has moved.
    static uint64_t Generation();

    // The record at `path` (null with `error` set when missing, malformed or of another type).
    static const Record* LoadRecord(const std::string& path, std::type_index type, std::string& error);
    template <class T>
    static const T* Load(const std::string& path) {
        std::string error;
        const Record* r = LoadRecord(path, typeid(T), error);
        if (r == nullptr) {
            LogError(error);
        }
        return static_cast<const T*>(r);
    }
    // Every record of type T in files under the folder `path` (recursive), ordered by path.
    template <class T>
    static std::vector<const T*> LoadAll(const std::string& path) {
        std::vector<const T*> result;
        for (const Record* r : LoadAllRecords(path, typeid(T))) {
            result.push_back(static_cast<const T*>(r));
        }
        return result;
    }
    static std::vector<const Record*> LoadAllRecords(const std::string& path, std::type_index type);

    // The template at `path`; null with `error` set on failure.
    static GameObject* LoadTemplate(const std::string& path, std::string& error);
    static GameObject* LoadTemplate(const std::string& path);
    static const Sprite* LoadSprite(const std::string& path, std::string& error);
    // Every sprite loaded so far (by the records and scenes read), in path order; valid until the cache is
    // cleared. The runner makes their textures ahead of their first draw.
    static std::vector<const Sprite*> LoadedSprites();

    // Scenes under "<content>/scenes".
    // Resource paths are relative, use '/' and stay inside the content folder (no '..', '.', empty part).
    static bool IsSafePath(const std::string& path);
    static bool SceneExists(const std::string& name);
    // Builds the scene file's objects into `scene` (they wake as they are placed, in file order).
    static bool BuildScene(const std::string& name, Scene& scene, std::string& error);
    // Installs the content scenes as the world's scene source.
    static void InstallSceneSource(World& world);

    // Loads every record, template and scene file under the content root, to find content errors
    // before the game starts. Returns false with the first error.
    static bool Validate(std::string& error);

    // Reads a JSON file strictly (comments not allowed); nullopt with `error` naming the file.
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error);
    // Builds one object tree from its JSON form without placing it in a scene.
    static std::unique_ptr<GameObject> BuildObject(const nlohmann::json& j, LoadContext& ctx, std::string& error);
    // Reads `fields` into a registered object's members.
    static bool LoadFields(void* owner, const std::vector<FieldInfo>& fields, const nlohmann::json& j,
                           LoadContext& ctx, std::string& error);

private:
    static void LogError(const std::string& error);
};

}  // namespace engine
