#pragma once
// Asset references that authored fields hold: object templates and pictures.

#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// An object template ("Prefabs/Screens/GameScreen"). The template tree lives in Resources for the
// whole run, belongs to no scene and never wakes; Instantiate copies it as it is at that moment.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, GameObject* root) : m_path(std::move(path)), m_root(root) {}
    GameObject* get() const { return m_root; }
    GameObject* operator->() const { return m_root; }
    explicit operator bool() const { return m_root != nullptr; }
    const std::string& path() const { return m_path; }
    template <class T>
    T* GetComponent() const {
        return m_root != nullptr ? m_root->GetComponent<T>() : nullptr;
    }

private:
    std::string m_path;
    GameObject* m_root = nullptr;
};

// A picture by resource path ("Sprites/Portraits/Driver03"); its name is the last path segment.
struct Sprite {
    std::string path;       // resource path without extension
    std::string name;       // "Driver03"
    std::string imageFile;  // the PNG on disk (may be empty when the picture is made in code)
};

}  // namespace engine
