/*
 * Forwards finger queries to the core access, which is fetched from the hub on each call, so input
 * starts working as soon as that access exists.
 */
#include "framework/core/ZBInput.h"

#include "framework/core/Umbrella.h"

namespace ZBCore {

bool ZBInput::GetMouseButtonDown(int fingerIndex) {
    const CoreAccess* core = Umbrella::Instance().Core();
    // The null test must come first: && then skips the call and answers false.
    return core != nullptr && core->GetMouseButtonDown(fingerIndex);
}

bool ZBInput::GetMouseButton(int fingerIndex) {
    const CoreAccess* core = Umbrella::Instance().Core();
    return core != nullptr && core->GetMouseButton(fingerIndex);
}

bool ZBInput::GetMouseButtonUp(int fingerIndex) {
    const CoreAccess* core = Umbrella::Instance().Core();
    return core != nullptr && core->GetMouseButtonUp(fingerIndex);
}

} // namespace ZBCore
