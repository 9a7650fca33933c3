#pragma once
// Base of everything that can be referenced weakly: game objects and components.

#include "engine/core/Handle.h"

namespace engine {

class Object {
public:
    Object() : m_handle(HandleTable::Allocate(this)) {}
    // A copy is a new object with its own handle (used by Instantiate's clone).
    Object(const Object&) : m_handle(HandleTable::Allocate(this)) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Invalidate(); }

    Handle GetHandle() const { return m_handle; }
    // Makes every reference to this object read as null from now on; the memory may live a little
    // longer (end of frame) so that loops walking a snapshot stay valid.
    void Invalidate() {
        if (!m_handle.IsNull()) {
            HandleTable::Release(m_handle);
            m_handle = {};
        }
    }
    bool IsValid() const { return !m_handle.IsNull(); }

private:
    Handle m_handle;
};

}  // namespace engine
