/*
 * Carries a pop-up from its template to its destruction. ShowPopup instantiates the template under
 * the core canvas, InitialisePopup puts it on top and raises the shown event, and InitialiseBase
 * then counts it and subscribes to the back action. Close plays the outro if it can, and
 * FinishClose runs the closed callback and asks the world to destroy the object. OnDestroy undoes
 * what InitialiseBase did, so the count and the subscription also end for an object destroyed
 * without Close.
 */
#include "framework/core/UI/PopUpBase.h"

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/analytics/Schemas/PlayerPopupSchema.h"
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
    // Create has already parented its instance here, so only one made elsewhere is moved; both are
    // brought to the top.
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
    // A second call replaces the callback and the animator reference but must not count or
    // subscribe again, since OnDestroy undoes this once.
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
        // Held weakly, so an outro that ends after the pop-up is gone finds null and does nothing.
        engine::Ref<PopUpBase> self(this);
        animator->PlayAnimation(ANIM_OUTRO, [self]() {
            if (PopUpBase* popUp = self.Get()) {
                popUp->FinishClose();
            }
        });
    } else {
        FinishClose();
    }
    // A non-null record implies that Analytics() is not null, so the call below needs no check of
    // its own.
    if (GetSchema() != nullptr) {
        Umbrella::Instance().Analytics()->CloseEventWithKey<ZBAnalytics::Analytics::PlayerPopupSchema>(
            m_analyticSchemaKey);
    }
}

void PopUpBase::FinishClose() {
    if (gameObject().isDestroyed()) {
        return;
    }
    // Moved out before the call, so this callback runs at most once even if it leads back here.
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
    if (const auto schema = GetSchema(); schema != nullptr && !schema->HasSetCloseType()) {
        schema->SetCloseType("Close");
    }
    Close();
}

void PopUpBase::HandleBackPressed() {
    // With two pop-ups open the count is 2 and neither reacts, even if one of them is already
    // playing its outro.
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) {
        Close();
    }
}

std::string PopUpBase::PopupTypeName() const {
    const std::string name = TypeName();
    const size_t colons = name.rfind("::");
    // In a name such as "ZBCore::UI::PopUpInfo" the last "::" is at index 10, so the result starts
    // at 12: "PopUpInfo".
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void PopUpBase::CreateSchema() {
    if (m_analyticSchemaKey >= 0) {
        return;
    }
    if (AnalyticsAccess* analytics = Umbrella::Instance().Analytics()) {
        m_analyticSchemaKey =
            analytics->AddEventWithKey(std::make_shared<ZBAnalytics::Analytics::PlayerPopupSchema>(PopupTypeName()));
    }
}

std::shared_ptr<ZBAnalytics::Analytics::PlayerPopupSchema> PopUpBase::GetSchema() {
    AnalyticsAccess* analytics = Umbrella::Instance().Analytics();
    if (m_analyticSchemaKey < 0 || analytics == nullptr) {
        return nullptr;
    }
    auto schema = analytics->GetEventWithKey<ZBAnalytics::Analytics::PlayerPopupSchema>(m_analyticSchemaKey);
    if (schema != nullptr) {
        schema->SetPopupType(PopupTypeName());
    }
    return schema;
}

void PopUpBase::OnDestroy() {
    // An object that never went through InitialiseBase was not counted, so it must not lower the
    // count.
    if (!m_opened) {
        return;
    }
    m_opened = false;
    // Sent before the count drops, so listeners still find this pop-up in NumPopupsActive; the UI
    // event below carries the lowered count.
    CoreEvents::SendPopupClosedEvent(this);
    --s_popupsActive;
    engine::Log::Debug(fmt::format("Pop-up closed: {} ({} open)", TypeName(), s_popupsActive));
    UIEvents::SendPopUpShownEvent(s_popupsActive);
    CoreEvents::SystemBackPressed.Unsubscribe(this, &PopUpBase::HandleBackPressed);
}

} // namespace ZBCore::UI
