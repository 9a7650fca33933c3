#include "framework/core/UI/PopUpBase.h"

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "framework/core/CoreEvents.h"
#include "framework/core/UI/UIEvents.h"
#include "framework/core/Umbrella.h"

namespace ZBCore::UI {

engine::Canvas* PopUpBase::CoreCanvas() {
    CoreAccess* core = Umbrella::Instance().Core();
    return core != nullptr ? core->GetCanvas() : nullptr;
}

const engine::GameObject* PopUpBase::TemplateAt(const std::string& path) {
    std::string error;
    const engine::GameObject* model = engine::Resources::LoadTemplate(path, error);
    if (model == nullptr) {
        engine::Log::Error(fmt::format("Pop-up '{}': {}", path, error));
    }
    return model;
}

engine::GameObject* PopUpBase::Create(const engine::GameObject& model) {
    engine::Canvas* canvas = CoreCanvas();
    engine::World* world = engine::World::Current();
    if (canvas == nullptr || world == nullptr) {
        return nullptr;
    }
    return world->Instantiate(model, &canvas->transform(), false);
}

bool PopUpBase::PlaceOnCanvas(engine::GameObject& model) {
    engine::Canvas* canvas = CoreCanvas();
    if (canvas == nullptr) {
        return false;
    }
    if (model.transform().parent() != &canvas->transform()) {
        model.transform().SetParent(&canvas->transform(), false);
    }
    model.transform().SetAsLastSibling();
    return true;
}

void PopUpBase::DestroyUnopened(engine::GameObject& instance) {
    if (engine::World* world = engine::World::Current()) {
        world->Destroy(&instance);
    }
}

void PopUpBase::RaiseShown(PopUpBase& popUp) {
    CoreEvents::SendPopupShownEvent(&popUp);
}

void PopUpBase::InitialiseBase(std::function<void()> closedCallback) {
    m_closedcallback = std::move(closedCallback);
    m_uiAnimator = GetComponent<UIAnimator>();
    if (m_opened) {
        return;
    }
    m_opened = true;
    ++s_popupsActive;
    engine::Log::Debug(fmt::format("Pop-up opened: {} ({} open)", TypeName(), s_popupsActive));
    UIEvents::SendPopUpShownEvent(s_popupsActive);
    CoreEvents::SystemBackPressed.Subscribe(this, &PopUpBase::HandleBackPressed);
}

void PopUpBase::Close() {
    if (m_closing) {
        return;
    }
    m_closing = true;
    if (AudioAccess* audio = Umbrella::Instance().Audio()) {
        if (const ZBAudio::AudioSoundList* sounds = audio->AudioSoundList()) {
            audio->PlaySFX(sounds->ButtonNegative, 0, true, false, {}, 2, 1.0f);
        }
    }
    UIAnimator* animator = m_uiAnimator.Get();
    // An outro that cannot play (animator switched off, object hidden) would never call back and leave
    // the pop-up open for good: close at once instead.
    if (animator != nullptr && animator->HasAnimationStateWithName(ANIM_OUTRO) && animator->CanPlay()) {
        engine::Ref<PopUpBase> self(this);
        animator->PlayAnimation(ANIM_OUTRO, [self]() {
            if (PopUpBase* popUp = self.Get()) {
                popUp->FinishClose();
            }
        });
    } else {
        FinishClose();
    }
    // ANALYTICS CALL SITE (pop-up record): when HasSchema(), the open record is closed with the analytics
    // access's CloseEventWithKey once the record manager exists.
}

void PopUpBase::FinishClose() {
    if (gameObject().isDestroyed()) {
        return;
    }
    std::function<void()> callback = std::move(m_closedcallback);
    m_closedcallback = nullptr;
    if (callback) {
        callback();
    }
    if (engine::World* world = engine::World::Current()) {
        world->Destroy(&gameObject());
    }
}

void PopUpBase::OnClosedPopUpPressed() {
    // ANALYTICS CALL SITE (pop-up record): an open record without a close type gets "Close" here.
    Close();
}

void PopUpBase::HandleBackPressed() {
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) {
        Close();
    }
}

void PopUpBase::CreateSchema() {
    // ANALYTICS CALL SITE (pop-up record): with the record manager, a pop-up record of this type name is
    // added with AddEventWithKey and its key kept in m_analyticSchemaKey.
}

void PopUpBase::OnDestroy() {
    if (!m_opened) {
        return;
    }
    m_opened = false;
    CoreEvents::SendPopupClosedEvent(this);
    --s_popupsActive;
    engine::Log::Debug(fmt::format("Pop-up closed: {} ({} open)", TypeName(), s_popupsActive));
    UIEvents::SendPopUpShownEvent(s_popupsActive);
    CoreEvents::SystemBackPressed.Unsubscribe(this, &PopUpBase::HandleBackPressed);
}

} // namespace ZBCore::UI
