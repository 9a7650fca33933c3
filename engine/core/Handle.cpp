#include "engine/core/Handle.h"

namespace engine {
namespace {
// The tables are never destroyed: objects kept in other statics (the loaded templates of Resources)
// release their handles during exit, after function-local statics of this file would be gone.
std::vector<uint32_t>& FreeList() {
    static auto* s_free = new std::vector<uint32_t>();
    return *s_free;
}
size_t& LiveCounter() {
    static size_t s_live = 0;
    return s_live;
}
}  // namespace

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    // Slot 0 is never handed out so that the zero handle means null.
    static auto* s_slots = new std::vector<Slot>(1);
    return *s_slots;
}

Handle HandleTable::Allocate(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++LiveCounter();
    return Handle{index, slots[index].generation};
}

void HandleTable::Release(Handle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size() || slots[handle.index].generation != handle.generation) {
        return;
    }
    Slot& slot = slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    FreeList().push_back(handle.index);
    --LiveCounter();
}

size_t HandleTable::LiveCount() { return LiveCounter(); }

}  // namespace engine
