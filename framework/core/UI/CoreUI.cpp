/*
 * Looks the delegate up again on every call, so the canvas and the information pop-up stop being
 * available once a delegate that is a scene component has been destroyed.
 */
#include "framework/core/UI/CoreUI.h"

#include "framework/core/UI/PopUpInfo.h"

namespace ZBCore::UI {

void CoreUI::Initialise(IDelegate* del) {
    m_delegate = del;
    auto* component = dynamic_cast<engine::Component*>(del);
    // A delegate that is no component gives null here too; the flag keeps Delegate() from taking
    // that null for a destroyed object.
    m_delegateIsComponent = component != nullptr;
    m_delegateComponent = component;
}

CoreUI::IDelegate* CoreUI::Delegate() const {
    if (m_delegateIsComponent && m_delegateComponent.Get() == nullptr) {
        return nullptr;
    }
    return m_delegate;
}

engine::Canvas* CoreUI::GetCanvas() const {
    IDelegate* del = Delegate();
    return del != nullptr ? del->GetCanvas() : nullptr;
}

PopUpInfo* CoreUI::ShowInfoPopUp(std::function<void()> closedCallback,
                                 const std::optional<std::string>& overrideBodyText) {
    IDelegate* del = Delegate();
    if (del == nullptr) {
        return nullptr;
    }
    PopUpInfo* popUp = PopUpBase::ShowPopup<PopUpInfo>(del->GetInfoPopUp(), std::move(closedCallback));
    if (popUp != nullptr) {
        popUp->Init(overrideBodyText.value_or(std::string()));
    }
    return popUp;
}

} // namespace ZBCore::UI
