/*
 * Sets the body label's text, unless the override is empty or there is no label.
 */
#include "framework/core/UI/PopUpInfo.h"

namespace ZBCore::UI {

void PopUpInfo::Init(const std::string& bodyTextOverride) {
    engine::Text* label = m_bodyText.Get();
    if (!bodyTextOverride.empty() && label != nullptr) {
        label->SetText(bodyTextOverride);
    }
}

} // namespace ZBCore::UI
