#pragma once
// Keeps the game's full-screen pages as a stack on one root canvas: a screen is made from its template
// (a resource path, or a template's Screen), the screen it covers is hidden but stays on the stack, and
// screens taken off the stack are destroyed at the swap that follows (the destroy itself lands at the
// end of the frame, as every destroy does). The root canvas must be set before the first screen.
//
// Decisions where the design was open: on an empty stack a replace acts as a push and a pop only warns;
// a pop shows the screen beneath again, so a back button returns to the page it covered.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/core/UserInterface/Screen.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBUserInterface {

class ScreenManager : public ZBCore::Utils::MonoSingleton<ScreenManager> {
public:
    static void Reflect(auto&) {}

    ScreenManager() = default;
    // A copy starts with an empty stack.
    ScreenManager(const ScreenManager& other) : MonoSingleton(other) {}

    void Init() override {}

    // Remembers the canvas and the scaler on its object.
    void SetRootCanvas(engine::Canvas* canvas);
    engine::Canvas* GetCanvas() const { return m_canvas.Get(); }
    // The scaler's reference resolution (canvas units); zero without a scaler.
    glm::vec2 GetCanvasRefResolution() const;
    // The root canvas's size in its units; zero without a canvas.
    glm::vec2 GetCanvasResolution() const;

    // Live screens, bottom first (destroyed ones read as null).
    std::vector<Screen*> GetScreenStack() const;
    int GetScreenStackCount() const { return static_cast<int>(m_screenStack.size()); }
    // The top screen; null when the stack is empty.
    Screen* GetCurrentScreen() const;

    // The Screen of the template at `path`; null (error logged) when there is no template or no Screen.
    Screen* GetScreenModel(const std::string& path) const;

    // Each returns the new screen, or null (error logged, stack unchanged) for a missing template.
    Screen* PushScreen(const std::string& screenDir, bool pushBehind);
    Screen* PushScreen(const Screen* screen, bool pushBehind);
    Screen* ReplaceScreen(const std::string& screenDir, bool pushBehind);
    Screen* ReplaceScreen(const Screen* screen, bool pushBehind);
    void ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel);
    Screen* ReplaceScreenAtStackLevel(const Screen* screen, int stackLevel);
    Screen* ReplaceAllScreens(const std::string& screenDir);
    Screen* ReplaceAllScreens(const Screen* screen);
    void PopScreen();

private:
    Screen* CreateScreen(const Screen* model) const;
    Screen* Pop();
    void DoScreenSwap(Screen* prevScreen, Screen* newScreen);

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::CanvasScaler> m_canvasScaler;
    std::vector<engine::Ref<Screen>> m_screenStack; // back is the top
    std::vector<engine::Ref<Screen>> m_screensToDestory;
};

} // namespace ZBUserInterface
