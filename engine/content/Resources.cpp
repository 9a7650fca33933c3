/*
 * Loads records, object templates, pictures and scenes from files below the content root and keeps
 * all but the scenes in one store, so a path gives the same pointer until Clear. A JSON file is
 * read and then built with a LoadContext that holds its local ids and the path shown in errors.
 * BuildObject is the shared core of templates and scenes; it calls LoadTemplate for nested
 * instances, so the two can recurse into each other. References are resolved once a whole file is
 * built. Failures come back as false or null with the text in `error`.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/LoadContext.h"
#include "engine/content/RecordCheck.h"
#include "engine/content/Reflect.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct ResourceStore {
    fs::path root = "content";
    // The maps own their entries through pointers, so an address handed out stays valid while
    // later loads add entries, including loads nested inside another load.
    std::map<std::string, std::unique_ptr<Record>> records;
    std::map<std::string, std::unique_ptr<GameObject>> templates;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    std::set<std::string> loadingTemplates;  // guards against a template that contains itself
};

ResourceStore& Store() {
    static ResourceStore s_store;
    return s_store;
}

fs::path ResourceFile(const std::string& path, const char* extension) {
    return Store().root / "resources" / (path + extension);
}


// Turns a misspelt key into an error instead of a setting silently ignored. j must be an object,
// since other JSON iterators have no key; callers test that first.
bool CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, LoadContext& ctx,
               std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) {
            known = known || it.key() == key;
        }
        if (!known) {
            PathGuard guard(ctx, it.key());
            error = ctx.Error("unknown key");
            return false;
        }
    }
    return true;
}

bool ReadVec3(const nlohmann::json& j, const char* key, glm::vec3& out, LoadContext& ctx, std::string& error) {
    // A key left out counts as success, and out keeps what the caller put in as the default.
    if (!j.contains(key)) {
        return true;
    }
    PathGuard guard(ctx, key);
    std::string message;
    if (!FieldTraits<glm::vec3>::Load(out, j[key], ctx, message)) {
        error = ctx.Error(message);
        return false;
    }
    return true;
}

// Euler angles in degrees, applied z, then x, then y (the engine's convention).
glm::quat EulerDegrees(const glm::vec3& e) {
    const glm::vec3 r = glm::radians(e);
    // In a quaternion product the rightmost factor acts first, so z stands last. Another order
    // gives another orientation once two of the angles are not zero.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

bool ReadTransformAndFlags(const nlohmann::json& j, GameObject& object, LoadContext& ctx, std::string& error) {
    if (j.contains("name")) {
        PathGuard guard(ctx, "name");
        if (!j["name"].is_string()) {
            error = ctx.Error("expected string");
            return false;
        }
        object.SetName(j["name"].get<std::string>());
    }
    if (j.contains("active")) {
        PathGuard guard(ctx, "active");
        if (!j["active"].is_boolean()) {
            error = ctx.Error("expected boolean");
            return false;
        }
        object.SetActive(j["active"].get<bool>());
    }
    // Starting from the present values lets this serve template instances as well: one that gives
    // just "position" keeps the scale of its template. All three are read before any is set, so a
    // bad scale does not leave the object half moved.
    glm::vec3 position = object.transform().localPosition();
    glm::vec3 euler(0.0f);
    glm::vec3 scale = object.transform().localScale();
    if (!ReadVec3(j, "position", position, ctx, error) || !ReadVec3(j, "rotation", euler, ctx, error) ||
        !ReadVec3(j, "scale", scale, ctx, error)) {
        return false;
    }
    object.transform().SetLocalPosition(position);
    // Unlike position and scale, euler does not start from the current rotation, so setting it
    // without the key would turn a template instance back to no rotation.
    if (j.contains("rotation")) {
        object.transform().SetLocalRotation(EulerDegrees(euler));
    }
    object.transform().SetLocalScale(scale);
    return true;
}

// Objects and components of a file share one set of ids, so a component may not reuse the id of an
// object. The id is optional; without it, nothing in the file can refer to this object or
// component.
bool ReadId(const nlohmann::json& j, Object* object, LoadContext& ctx, std::string& error) {
    if (!j.contains("id")) {
        return true;
    }
    PathGuard guard(ctx, "id");
    if (!j["id"].is_number_integer()) {
        error = ctx.Error("expected integer id");
        return false;
    }
    const int64_t id = j["id"].get<int64_t>();
    if (ctx.HasLocal(id)) {
        error = ctx.Error(fmt::format("duplicate id {}", id));
        return false;
    }
    ctx.AddLocal(id, object);
    return true;
}

// "content/resources/Levels/Level01.json" relative to "content/resources" becomes
// "Levels/Level01", the form used as a key in the store. generic_string writes '/' on every
// platform, so the keys do not vary.
std::string RelativeName(const fs::path& file, const fs::path& base) {
    std::string rel = fs::relative(file, base).generic_string();
    const size_t dot = rel.rfind('.');
    return dot == std::string::npos ? rel : rel.substr(0, dot);
}

}  // namespace

void Resources::SetContentRoot(const fs::path& root) { Store().root = root; }

bool Resources::IsSafePath(const std::string& path) {
    // "Levels/Level01" passes, while "/Levels", "Levels//Level01" and "../Level01" are refused
    // before they can be joined to the root. Backslashes are refused because they separate folders
    // on Windows and would hide a ".." from the split at '/' below.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) {
        return false;
    }
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}
const fs::path& Resources::ContentRoot() { return Store().root; }

namespace {
uint64_t s_generation = 0;
} // namespace

// Destroys the objects behind the pointers given out so far. Code that keeps such pointers can
// compare Generation with the number it saw when it got them, and load again after a change.
void Resources::Clear() {
    auto& s = Store();
    s.records.clear();
    s.templates.clear();
    s.sprites.clear();
    ++s_generation;
}

uint64_t Resources::Generation() {
    return s_generation;
}

void Resources::LogError(const std::string& error) { Log::Error(error); }

std::optional<nlohmann::json> Resources::ReadJson(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot open file", file.generic_string());
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from json::exception and carries the byte offset, so it has to be
        // caught first.
        error = fmt::format("{}: (root): malformed JSON at byte {}: {}", file.generic_string(), e.byte, e.what());
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number past a double's range ("1e309") and the like: refused, never an abort.
        error = fmt::format("{}: (root): {}", file.generic_string(), e.what());
        return std::nullopt;
    }
}

// owner must be the pointer given by the type's cast function. Fields that j does not mention keep
// their constructed values. Loading stops at the first error with earlier fields already written,
// so callers throw the half-filled object away.
bool Resources::LoadFields(void* owner, const std::vector<FieldInfo>& fields, const nlohmann::json& j,
                           LoadContext& ctx, std::string& error) {
    PathGuard guard(ctx, "fields");
    if (!j.is_object()) {
        error = ctx.Error("expected object of fields");
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = nullptr;
        for (const auto& f : fields) {
            if (f.name == it.key()) {
                field = &f;
                break;
            }
        }
        PathGuard fieldGuard(ctx, it.key());
        if (field == nullptr) {
            error = ctx.Error("unknown field");
            return false;
        }
        std::string message;
        if (!field->load(owner, it.value(), ctx, message)) {
            error = ctx.Error(message);
            return false;
        }
    }
    return true;
}

// Builds one object and, by recursion, its children, all detached from the world. A null return
// comes at the first error, and the unique_ptrs free what was built up to then. ctx is shared by
// the whole tree, so ids reach across it; references are left queued, and the caller must run
// ResolveDeferred before the tree is used.
std::unique_ptr<GameObject> Resources::BuildObject(const nlohmann::json& j, LoadContext& ctx, std::string& error) {
    if (!j.is_object()) {
        error = ctx.Error("expected object");
        return nullptr;
    }
    // An instance of a template, placed and renamed.
    if (j.contains("template")) {
        // An instance can be placed, named and switched on or off. Components, children, tag and
        // layer come from the template, and giving them here is an error.
        if (!CheckKeys(j, {"template", "id", "name", "active", "position", "rotation", "scale"}, ctx, error)) {
            return nullptr;
        }
        PathGuard guard(ctx, "template");
        if (!j["template"].is_string()) {
            error = ctx.Error("expected template path (string)");
            return nullptr;
        }
        std::string message;
        // The template loads with a LoadContext of its own, so ids in its file do not collide with
        // ids here and cannot be referred to from here.
        GameObject* original = LoadTemplate(j["template"].get<std::string>(), message);
        if (original == nullptr) {
            error = ctx.Error(message);
            return nullptr;
        }
        World* world = World::Current();
        if (world == nullptr) {
            error = ctx.Error("no world to build objects in");
            return nullptr;
        }
        // The stored original is shared by its users, so the changes below are made to a copy.
        std::unique_ptr<GameObject> object = world->CloneDetached(*original);
        if (!ReadId(j, object.get(), ctx, error) || !ReadTransformAndFlags(j, *object, ctx, error)) {
            return nullptr;
        }
        return object;
    }
    if (!CheckKeys(j, {"name", "id", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"},
                   ctx, error)) {
        return nullptr;
    }
    auto object = GameObject::CreateDetached("GameObject");
    if (!ReadId(j, object.get(), ctx, error) || !ReadTransformAndFlags(j, *object, ctx, error)) {
        return nullptr;
    }
    if (j.contains("tag")) {
        PathGuard guard(ctx, "tag");
        if (!j["tag"].is_string()) {
            error = ctx.Error("expected string");
            return nullptr;
        }
        object->SetTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
        PathGuard guard(ctx, "layer");
        // Compared as int64_t before narrowing: 4294967296 cast to int32_t would give 0 and pass
        // as a layer.
        if (!j["layer"].is_number_integer() || j["layer"].get<int64_t>() < 0 || j["layer"].get<int64_t>() > 31) {
            error = ctx.Error("expected layer number 0..31");
            return nullptr;
        }
        object->SetLayer(j["layer"].get<int32_t>());
    }
    if (j.contains("components")) {
        PathGuard guard(ctx, "components");
        const auto& list = j["components"];
        if (!list.is_array()) {
            error = ctx.Error("expected array of components");
            return nullptr;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            PathGuard item(ctx, fmt::format("[{}]", i));
            const auto& cj = list[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                error = ctx.Error("expected component {\"type\": name, ...}");
                return nullptr;
            }
            if (!CheckKeys(cj, {"type", "id", "enabled", "fields"}, ctx, error)) {
                return nullptr;
            }
            const std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = TypeRegistry::Find(typeName);
            if (type == nullptr || !type->create) {
                PathGuard typeGuard(ctx, "type");
                error = ctx.Error(fmt::format("unknown component '{}'", typeName));
                return nullptr;
            }
            std::unique_ptr<Component> component = type->create();
            // Ids and queued references keep this address, which stays valid when the unique_ptr
            // is moved into the object further down.
            Component* raw = component.get();
            if (!ReadId(cj, raw, ctx, error)) {
                return nullptr;
            }
            if (cj.contains("enabled")) {
                PathGuard enabledGuard(ctx, "enabled");
                if (!cj["enabled"].is_boolean()) {
                    error = ctx.Error("expected boolean");
                    return nullptr;
                }
                raw->SetEnabled(cj["enabled"].get<bool>());
            }
            if (cj.contains("fields") && !LoadFields(type->cast(*raw), type->fields, cj["fields"], ctx, error)) {
                return nullptr;
            }
            object->AttachComponent(std::move(component));
        }
    }
    if (j.contains("children")) {
        PathGuard guard(ctx, "children");
        const auto& list = j["children"];
        if (!list.is_array()) {
            error = ctx.Error("expected array of objects");
            return nullptr;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            PathGuard item(ctx, fmt::format("[{}]", i));
            // The same ctx goes down the tree, so the path guards add up and an error names its
            // place from the top of the file.
            auto child = BuildObject(list[i], ctx, error);
            if (!child) {
                return nullptr;
            }
            object->AdoptChild(std::move(child));
        }
    }
    return object;
}

const Record* Resources::LoadRecord(const std::string& path, std::type_index type, std::string& error) {
    auto& s = Store();
    // A path already in the store skips reading and checking the file and goes straight to the
    // type test at the end.
    auto it = s.records.find(path);
    if (it == s.records.end()) {
        if (!Resources::IsSafePath(path)) {
            error = fmt::format("invalid resource path '{}'", path);
            return nullptr;
        }
        const fs::path file = ResourceFile(path, ".json");
        auto json = ReadJson(file, error);
        if (!json) {
            return nullptr;
        }
        LoadContext ctx(file.generic_string());
        if (!json->is_object() || !json->contains("type") || !(*json)["type"].is_string()) {
            error = ctx.Error("expected record {\"type\": name, \"fields\": {...}}");
            return nullptr;
        }
        if (!CheckKeys(*json, {"type", "fields"}, ctx, error)) {
            return nullptr;
        }
        const std::string typeName = (*json)["type"].get<std::string>();
        const RecordType* recordType = RecordRegistry::Find(typeName);
        if (recordType == nullptr) {
            PathGuard guard(ctx, "type");
            error = ctx.Error(fmt::format("unknown record type '{}'", typeName));
            return nullptr;
        }
        std::unique_ptr<Record> record = recordType->create();
        record->m_resourcePath = path;
        // Stored before its fields load so that records referring to each other terminate.
        Record* raw = record.get();
        // raw stays valid after the move. A record that names this one while it is still loading
        // gets this pointer, although the fields are not complete yet.
        s.records[path] = std::move(record);
        if (json->contains("fields") &&
            (!LoadFields(recordType->cast(*raw), recordType->fields, (*json)["fields"], ctx, error) ||
             !ctx.ResolveDeferred(error))) {
            s.records.erase(path);
            return nullptr;
        }
        // When A names B and B names A, B is checked while A is still loading. A check can
        // therefore rely on its own record's fields but not on the contents of the records it
        // points to.
        if (recordType->check) {
            RecordCheck check;
            recordType->check(*raw, check);
            if (!check.ok()) {
                PathGuard fieldsGuard(ctx, "fields");
                // A check that failed without naming a field gets "(record)" in the path.
                PathGuard fieldGuard(ctx, check.field().empty() ? std::string("(record)") : check.field());
                error = ctx.Error(check.message());
                s.records.erase(path);
                return nullptr;
            }
        }
        // The iterator was taken before the record was stored and still equals end().
        it = s.records.find(path);
    }
    // Runs for stored records too, since one path can be asked for as different types. typeid on a
    // reference gives the dynamic type, and for a registered wanted type the match must be exact:
    // a record of a type derived from it is refused.
    const RecordType* wanted = RecordRegistry::Find(type);
    const Record& loaded = *it->second;
    const RecordType* actual = RecordRegistry::Find(std::type_index(typeid(loaded)));
    if (wanted != nullptr && actual != wanted) {
        error = fmt::format("{}: record is a {}, expected {}", ResourceFile(path, ".json").generic_string(),
                            actual != nullptr ? actual->name : "?", wanted->name);
        return nullptr;
    }
    return it->second.get();
}

// One bad record does not stop the rest: its error is logged and it is left out of the list. A
// folder that does not exist gives an empty list.
std::vector<const Record*> Resources::LoadAllRecords(const std::string& path, std::type_index type) {
    std::vector<const Record*> result;
    const fs::path folder = Store().root / "resources" / path;
    std::error_code ec;
    if (!Resources::IsSafePath(path) || !fs::is_directory(folder, ec)) {
        return result;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting keeps the result the same from run to run.
    std::sort(files.begin(), files.end());
    const RecordType* wanted = RecordRegistry::Find(type);
    for (const auto& file : files) {
        std::string error;
        // This first read just finds the type; LoadRecord reads the file again unless the record
        // is in the store.
        auto json = ReadJson(file, error);
        if (!json || !json->is_object() || !json->contains("type") || !(*json)["type"].is_string() ||
            wanted == nullptr || (*json)["type"].get<std::string>() != wanted->name) {
            continue;  // other kinds of file may share the folder
        }
        const Record* r = LoadRecord(RelativeName(file, Store().root / "resources"), type, error);
        if (r == nullptr) {
            Log::Error(error);
        } else {
            result.push_back(r);
        }
    }
    return result;
}

GameObject* Resources::LoadTemplate(const std::string& path, std::string& error) {
    auto& s = Store();
    if (auto it = s.templates.find(path); it != s.templates.end()) {
        return it->second.get();
    }
    if (!Resources::IsSafePath(path)) {
        error = fmt::format("invalid resource path '{}'", path);
        return nullptr;
    }
    const fs::path file = ResourceFile(path, ".json");
    // If A contains an instance of B and B one of A, the second request for A finds A in the set
    // and fails here instead of recursing until the stack runs out. A finished template does not
    // get this far, as the store answers first.
    if (s.loadingTemplates.count(path) != 0) {
        error = fmt::format("{}: template contains itself", file.generic_string());
        return nullptr;
    }
    auto json = ReadJson(file, error);
    if (!json) {
        return nullptr;
    }
    LoadContext ctx(file.generic_string());
    if (!json->is_object() || !json->contains("template") || json->size() != 1) {
        error = ctx.Error("expected {\"template\": <object>}");
        return nullptr;
    }
    // The erase below runs on success and failure alike; a path left in the set would make later
    // tries report a template that contains itself.
    s.loadingTemplates.insert(path);
    std::unique_ptr<GameObject> root;
    {
        PathGuard guard(ctx, "template");
        root = BuildObject((*json)["template"], ctx, error);
    }
    // The order in this test matters: after a failed build the context still holds addresses of
    // freed objects, and resolving could also overwrite the first error.
    const bool resolved = root && ctx.ResolveDeferred(error);
    s.loadingTemplates.erase(path);
    if (!resolved) {
        return nullptr;
    }
    GameObject* raw = root.get();
    s.templates[path] = std::move(root);
    return raw;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    std::string error;
    GameObject* root = LoadTemplate(path, error);
    if (root == nullptr) {
        Log::Error(error);
    }
    return root;
}

const Sprite* Resources::LoadSprite(const std::string& path, std::string& error) {
    auto& s = Store();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) {
        return it->second.get();
    }
    if (!Resources::IsSafePath(path)) {
        error = fmt::format("invalid resource path '{}'", path);
        return nullptr;
    }
    const fs::path file = ResourceFile(path, ".png");
    std::error_code ec;
    // Tests that the file is there but does not open it, so a damaged picture is not noticed here.
    if (!fs::is_regular_file(file, ec)) {
        error = fmt::format("{}: picture not found", file.generic_string());
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->path = path;
    // "Sprites/Portraits/Driver03" gives "Driver03"; without a slash the whole path is the name.
    sprite->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    sprite->imageFile = file.string();
    const Sprite* raw = sprite.get();
    s.sprites[path] = std::move(sprite);
    return raw;
}

std::vector<const Sprite*> Resources::LoadedSprites() {
    std::vector<const Sprite*> sprites;
    for (const auto& [path, sprite] : Store().sprites) {
        sprites.push_back(sprite.get());
    }
    return sprites;
}

bool Resources::SceneExists(const std::string& name) {
    std::error_code ec;
    return Resources::IsSafePath(name) && fs::is_regular_file(Store().root / "scenes" / (name + ".json"), ec);
}

bool Resources::BuildScene(const std::string& name, Scene& scene, std::string& error) {
    const fs::path file = Store().root / "scenes" / (name + ".json");
    // SceneExists also applies the path rules, so nothing is opened under a refused name.
    if (!SceneExists(name)) {
        error = fmt::format("{}: scene '{}' not found", file.generic_string(), name);
        return false;
    }
    auto json = ReadJson(file, error);
    if (!json) {
        return false;
    }
    LoadContext ctx(file.generic_string());
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array() || json->size() != 1) {
        error = ctx.Error("expected {\"objects\": [...]}");
        return false;
    }
    // Roots are held here until the objects are built and their references resolved, so a bad file
    // adds nothing to the world.
    std::vector<std::unique_ptr<GameObject>> roots;
    {
        PathGuard guard(ctx, "objects");
        const auto& list = (*json)["objects"];
        for (size_t i = 0; i < list.size(); ++i) {
            PathGuard item(ctx, fmt::format("[{}]", i));
            auto root = BuildObject(list[i], ctx, error);
            if (!root) {
                return false;
            }
            roots.push_back(std::move(root));
        }
    }
    // The roots share ctx, so an object in one can refer to an object in another; that is why this
    // waits for the last root.
    if (!ctx.ResolveDeferred(error)) {
        return false;
    }
    World* world = World::Current();
    for (auto& root : roots) {
        world->AddRoot(std::move(root), scene);
    }
    return true;
}

void Resources::InstallSceneSource(World& world) {
    // The lambdas capture nothing and read the store when called, so a content root set later
    // still applies.
    world.SetSceneBuilder([](const std::string& name, Scene& scene, std::string& error) {
        return BuildScene(name, scene, error);
    });
    world.SetSceneLoadableQuery([](const std::string& name) { return SceneExists(name); });
}

// Loads the templates and the records of registered types, and stops at the first error. What has
// loaded stays in the store, so later requests find it there.
bool Resources::Validate(std::string& error) {
    const fs::path resources = Store().root / "resources";
    std::error_code ec;
    if (fs::is_directory(resources, ec)) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(resources, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == ".json") {
                files.push_back(it->path());
            }
        }
        // With a fixed order, the same content reports the same first error each time.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            auto json = ReadJson(file, error);
            if (!json) {
                return false;
            }
            const std::string path = RelativeName(file, resources);
            if (json->is_object() && json->contains("template")) {
                if (LoadTemplate(path, error) == nullptr) {
                    return false;
                }
            } else if (json->is_object() && json->contains("type") && (*json)["type"].is_string() &&
                       RecordRegistry::Find((*json)["type"].get<std::string>()) != nullptr) {
                if (LoadRecord(path, RecordRegistry::Find((*json)["type"].get<std::string>())->type, error) == nullptr) {
                    return false;
                }
            }
            // Other JSON (mixer settings, animation clips) belongs to the module that reads it.
        }
    }
    return true;
}

// Field loaders that need the store.
const Record* LoadRecordForField(const std::string& path, std::type_index type, std::string& error) {
    // These free functions let Reflect.h load through the store with just a declaration, without
    // including Resources.h.
    return Resources::LoadRecord(path, type, error);
}
GameObject* LoadTemplateForField(const std::string& path, std::string& error) {
    return Resources::LoadTemplate(path, error);
}
const Sprite* LoadSpriteForField(const std::string& path, std::string& error) {
    return Resources::LoadSprite(path, error);
}

}  // namespace engine
