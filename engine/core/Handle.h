#pragma once
// Generation-checked handles. Every Object gets a slot in one process-wide table; releasing the slot
// bumps its generation so that a stale handle resolves to null instead of dangling.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Fwd.h"

namespace engine {

struct Handle {
    uint32_t index = 0;  // 0 is the null handle: slot indices start at 1
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

class HandleTable {
public:
    static Handle Allocate(Object* object);
    static void Release(Handle handle);
    // The live object of `handle`, or null when the handle is null or stale.
    static Object* Resolve(Handle handle) {
        auto& slots = Slots();
        if (handle.index == 0 || handle.index >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

}  // namespace engine
