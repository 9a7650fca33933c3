#pragma once
// Sound files and mixer files by resource path ("Audio/ButtonClick" → <content>/resources/Audio/ButtonClick.wav),
// the way authored records name them. Clips are decoded once and shared for the whole run. Also teaches the
// content loader the clip field kind, so records and components can hold a clip by path (or null).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldTraitsFwd.h"

namespace ZBAudio {

class AudioAssets {
public:
    static constexpr const char* CLIP_EXTENSION = ".wav";
    static constexpr const char* MIXER_EXTENSION = ".json";

    // The file behind a resource path; nullopt with `error` set for a path that is empty, absolute or
    // leaves the content folder ("..", "." or empty segments, backslashes).
    static std::optional<std::filesystem::path> ResourceFile(const std::string& path, const char* extension,
                                                             std::string& error);

    // The clip at `path`, loaded on first use and kept; null with `error` set when the path is unsafe
    // or the file is missing or unreadable.
    static std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& path, std::string& error);
    // The resource path a clip was loaded from; empty for a clip made in code.
    static std::string PathOf(const engine::AudioClip* clip);
    // Forgets the loaded clips (tests); clips still held elsewhere stay alive.
    static void Clear();
};

} // namespace ZBAudio

namespace engine {

// A sound by resource path: "Audio/ButtonClick", or null for no clip.
template <> struct FieldTraits<std::shared_ptr<const AudioClip>> {
    static std::string TypeName();
    static bool Load(std::shared_ptr<const AudioClip>& out, const nlohmann::json& j, LoadContext& ctx,
                     std::string& error);
    static nlohmann::json Save(const std::shared_ptr<const AudioClip>& v);
};

} // namespace engine
