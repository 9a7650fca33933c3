#pragma once
// Pointer (mouse or first touch) and the back action, sampled once per frame. Positions are pixels
// with the origin bottom-left and y up. The runner feeds events; game code reads the frame's state.

#include <glm/glm.hpp>

namespace engine {

class Input {
public:
    // Pointer state of this frame.
    static bool GetMouseButtonDown(int button = 0);  // went down this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // went up this frame
    static glm::vec2 mousePosition();
    static bool GetBackDown();  // Escape / Android back, this frame

    // Fed by the runner between frames; the state becomes visible at the next BeginFrame.
    static void PointerDown(glm::vec2 position);
    static void PointerMove(glm::vec2 position);
    static void PointerUp();
    static void Back();
    // Moves the fed events into the frame's state; called by the runner before each World::Step.
    static void BeginFrame();
    static void Reset();

    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
};

}  // namespace engine
