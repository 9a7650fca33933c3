#pragma once
// The core UI service: knows the core canvas (where pop-ups go, above the game's screens) and opens the
// information pop-up. Its delegate, the boot scene's CoreUIInterface, supplies the canvas and the pop-up
// templates. Made by the start-up sequence; without a delegate it has no canvas and shows nothing.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace ZBCore::UI {

class PopUpInfo;

class CoreUI {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Templates (never woken; instantiate them); null when not authored.
        virtual const engine::GameObject* GetInfoPopUp() const = 0;
        virtual const engine::GameObject* GetForceConnectionPopUp() const = 0;
        virtual engine::Canvas* GetCanvas() const = 0;
    };

    // A delegate that is a scene component is held weakly: once its object is gone the core UI has none.
    void Initialise(IDelegate* del);
    engine::Canvas* GetCanvas() const;
    // Opens the information pop-up; a non-empty `overrideBodyText` replaces its text. Nothing without a
    // delegate or canvas (the callback then never runs). Returns the pop-up, or null.
    PopUpInfo* ShowInfoPopUp(std::function<void()> closedCallback, const std::optional<std::string>& overrideBodyText);

private:
    IDelegate* Delegate() const;

    IDelegate* m_delegate = nullptr;
    engine::Ref<engine::Component> m_delegateComponent;
    bool m_delegateIsComponent = false;
};

} // namespace ZBCore::UI
