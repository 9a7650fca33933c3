#pragma once
// The gameplay events the ghost layer listens to. This layer sits below the game, so the program
// relays the game bus's restart here (app registration); a scene without the game raises it itself.

#include "engine/event/Event.h"

namespace ZBGameplay {

struct GhostEvents {
    // The game restarted: players go back to the start of their recording.
    static inline engine::Event<> RestartedGame;
    static void SendRestartedGame() { RestartedGame.Raise(); }
};

} // namespace ZBGameplay
