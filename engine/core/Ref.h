#pragma once
// Weak reference to a game object or component: reads as null once the target is destroyed.
// Keep these, never raw pointers, across frames and across a co_await.

#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown by Ref<T> when its target is null or destroyed.
class NullReferenceError : public std::runtime_error {
public:
    NullReferenceError() : std::runtime_error("Null reference: the object has been destroyed or was never set") {}
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_handle(object != nullptr ? static_cast<const Object*>(object)->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        Object* object = HandleTable::Resolve(m_handle);
        return object != nullptr ? static_cast<T*>(object) : nullptr;
    }
    // Using a reference whose target is gone throws NullReferenceError; the frame loop logs it and
    // goes on with the next component.
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            throw NullReferenceError();
        }
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    Handle GetHandle() const { return m_handle; }
    // True when the reference was set once, even if the target is gone now.
    bool WasSet() const { return !m_handle.IsNull(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    Handle m_handle;
};

}  // namespace engine
