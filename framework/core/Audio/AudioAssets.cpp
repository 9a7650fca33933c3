/*
 * Turns resource paths into shared sound clips and back. LoadClip looks in a map first, then has
 * ResourceFile check and build the file path, decodes the file and stores the result. The field
 * traits at the end use LoadClip to read a clip from JSON and PathOf to write it back, so both
 * depend on that same map.
 */
#include "framework/core/Audio/AudioAssets.h"

#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"

namespace ZBAudio {
namespace {

// Keyed by the resource path as given, without extension. The map holds a share of each clip, so
// clips stay loaded until Clear.
std::map<std::string, std::shared_ptr<const engine::AudioClip>>& Clips() {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> s_clips;
    return s_clips;
}

} // namespace

std::optional<std::filesystem::path> AudioAssets::ResourceFile(const std::string& path, const char* extension,
                                                               std::string& error) {
    // Checked before joining, so a rejected path never becomes a file path.
    if (!engine::Resources::IsSafePath(path)) {
        error = fmt::format("'{}': not a resource path inside the content folder", path);
        return std::nullopt;
    }
    return engine::Resources::ContentRoot() / "resources" / (path + extension);
}

std::shared_ptr<const engine::AudioClip> AudioAssets::LoadClip(const std::string& path, std::string& error) {
    if (auto it = Clips().find(path); it != Clips().end()) {
        return it->second;
    }
    const std::optional<std::filesystem::path> file = ResourceFile(path, CLIP_EXTENSION, error);
    if (!file) {
        return nullptr;
    }
    std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::Load(file->string());
    if (!clip) {
        error = fmt::format("'{}': no readable sound at {}", path, file->string());
        return nullptr;
    }
    // Only successes are stored, so a path that failed is tried again on the next call.
    Clips().emplace(path, clip);
    return clip;
}

// Compares addresses, not sound data, by walking the whole map; the cost grows with the number of
// loaded clips.
std::string AudioAssets::PathOf(const engine::AudioClip* clip) {
    for (const auto& [path, loaded] : Clips()) {
        if (loaded.get() == clip) {
            return path;
        }
    }
    return {};
}

// Afterwards PathOf no longer finds clips loaded earlier, and LoadClip decodes a new object for
// the same path.
void AudioAssets::Clear() {
    Clips().clear();
}

} // namespace ZBAudio

namespace engine {

std::string FieldTraits<std::shared_ptr<const AudioClip>>::TypeName() {
    return "sound path (string) or null";
}

// JSON null is a valid value meaning no clip and succeeds, while a string whose clip cannot be
// loaded fails with LoadClip's error and leaves `out` null.
bool FieldTraits<std::shared_ptr<const AudioClip>>::Load(std::shared_ptr<const AudioClip>& out, const nlohmann::json& j,
                                                         LoadContext&, std::string& error) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        error = "expected " + TypeName();
        return false;
    }
    out = ZBAudio::AudioAssets::LoadClip(j.get<std::string>(), error);
    return out != nullptr;
}

nlohmann::json FieldTraits<std::shared_ptr<const AudioClip>>::Save(const std::shared_ptr<const AudioClip>& v) {
    return v ? nlohmann::json(ZBAudio::AudioAssets::PathOf(v.get())) : nlohmann::json(nullptr);
}

} // namespace engine
