#pragma once
// How authored data names a scene: by its name under content/scenes. An empty name means "none".

#include <string>

namespace ZBGameplay {

struct SceneReference {
    static void Reflect(auto& t) { t.Field("m_name", &SceneReference::m_name); }

    const std::string& GetName() const { return m_name; }
    bool Exists() const { return !m_name.empty(); }

    std::string m_name;
};

} // namespace ZBGameplay
