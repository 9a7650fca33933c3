#pragma once
// The object's own component of type T, or else the first one found on its parents; null when none.

#include "engine/core/GameObject.h"

template <class T> T* GetComponentInSelfOrFirstParent(engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (T* own = object->GetComponent<T>()) {
        return own;
    }
    return object->GetComponentInParent<T>();
}
