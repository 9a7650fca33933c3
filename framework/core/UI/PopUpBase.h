#pragma once
// Base of every pop-up: made from an authored template on top of the core canvas, counted while open
// (across all kinds), closed with its "Outro" state when its UIAnimator has one, and closed by the
// platform's back action when it is the only pop-up open. A pop-up lives from InitialisePopup until its
// object is destroyed; the count drops when the object goes, not when Close is called (an outro still
// counts as open).

#include <functional>
#include <memory>
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "framework/core/UI/UIAnimator.h"

namespace engine {
class Canvas;
}

namespace ZBAnalytics::Analytics {
class PlayerPopupSchema;
}

namespace ZBCore::UI {

class PopUpBase : public engine::Component {
public:
    static constexpr const char* ANIM_INTRO = "Intro";
    static constexpr const char* ANIM_OUTRO = "Outro";

    static void Reflect(auto& t) {
        t.Method("Close", &PopUpBase::Close).Method("OnClosedPopUpPressed", &PopUpBase::OnClosedPopUpPressed);
    }

    PopUpBase() = default;
    // A copy is a fresh, unopened pop-up.
    PopUpBase(const PopUpBase& other) : engine::Component(other) {}

    // Loads the template at `path` ("Prefabs/Popups/PopUpSettings"), creates it on the core canvas and
    // opens it. Null (nothing created, nothing counted) without a core canvas, without the template, or
    // when the template has no T.
    template <class T> static T* ShowPopup(const std::string& path, std::function<void()> closedCallback = {});
    template <class T> static T* ShowPopup(const engine::GameObject* model, std::function<void()> closedCallback = {});
    // Places an existing instance on the core canvas, on top, and opens its T. Null when the canvas, the
    // instance or its T is missing; no count changes then.
    template <class T> static T* InitialisePopup(engine::GameObject* model, std::function<void()> closedCallback = {});

    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }

    void InitialiseBase(std::function<void()> closedCallback);
    // Plays "ButtonNegative", then the outro (or closes at once without one); the closed callback runs and
    // the object is destroyed when the outro ends. A second Close while closing does nothing.
    virtual void Close();
    // For close buttons.
    void OnClosedPopUpPressed();
    void HandleBackPressed();
    virtual bool AllowHardBackButtonPress() { return true; }
    // Opens the pop-up's analytics record ("player_popup" of its type name), held under a key until the
    // pop-up closes; a second call keeps the first record. Without the record manager the key stays
    // negative and there is no record.
    void CreateSchema();
    bool HasSchema() const { return m_analyticSchemaKey >= 0; }
    // The open record with its pop-up type set to the pop-up's type name; null while there is none.
    std::shared_ptr<ZBAnalytics::Analytics::PlayerPopupSchema> GetSchema();
    // "PopUpSettings": the type's name without its namespace.
    std::string PopupTypeName() const;

    void OnDestroy() override;

    bool isClosing() const { return m_closing; }
    UIAnimator* uiAnimator() const { return m_uiAnimator.Get(); }

protected:
    // The core canvas (the hub's core UI), or null.
    static engine::Canvas* CoreCanvas();
    // Puts `model` under the canvas (keeping its local layout) as the last child; false without a canvas.
    static bool PlaceOnCanvas(engine::GameObject& model);
    // The template at a resource path; null (error logged) when there is none.
    static const engine::GameObject* TemplateAt(const std::string& path);
    static engine::GameObject* Create(const engine::GameObject& model);
    static void DestroyUnopened(engine::GameObject& instance);
    static void RaiseShown(PopUpBase& popUp);

    std::function<void()> m_closedcallback;
    engine::Ref<UIAnimator> m_uiAnimator;
    int32_t m_analyticSchemaKey = -1;

private:
    void FinishClose();

    static inline int s_popupsActive = 0;
    bool m_opened = false; // counted in s_popupsActive and listening to the back action
    bool m_closing = false;
};

template <class T> T* PopUpBase::ShowPopup(const std::string& path, std::function<void()> closedCallback) {
    return ShowPopup<T>(TemplateAt(path), std::move(closedCallback));
}

template <class T> T* PopUpBase::ShowPopup(const engine::GameObject* model, std::function<void()> closedCallback) {
    if (model == nullptr || CoreCanvas() == nullptr || model->GetComponent<T>() == nullptr) {
        return nullptr;
    }
    engine::GameObject* instance = Create(*model);
    if (instance == nullptr) {
        return nullptr;
    }
    T* popUp = InitialisePopup<T>(instance, std::move(closedCallback));
    if (popUp == nullptr) {
        DestroyUnopened(*instance);
    }
    return popUp;
}

template <class T> T* PopUpBase::InitialisePopup(engine::GameObject* model, std::function<void()> closedCallback) {
    if (model == nullptr || !PlaceOnCanvas(*model)) {
        return nullptr;
    }
    T* popUp = model->GetComponent<T>();
    if (popUp != nullptr) {
        RaiseShown(*popUp);
        popUp->InitialiseBase(std::move(closedCallback));
    }
    return popUp;
}

} // namespace ZBCore::UI
