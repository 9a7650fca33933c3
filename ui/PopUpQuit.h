#pragma once
// "Leave?": the confirmation before the game closes (Back on the start screen, QUIT on the pause
// pop-up). LEAVE quits through the normal quit path, which saves; STAY, Back or the pop-up's close goes
// back to where the player was (and, when it was opened from a pause, lets the game run again).

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/PopUpBase.h"

class PopUpQuit : public ZBCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpQuit";
    static constexpr const char* MID_DAY_TEXT = "Today's shift starts over\nnext time you play.";

    static void Reflect(auto& t) {
        t.template Base<ZBCore::UI::PopUpBase>()
            .Field("m_bodyText", &PopUpQuit::m_bodyText)
            .Method("OnStayPressed", &PopUpQuit::OnStayPressed)
            .Method("OnLeavePressed", &PopUpQuit::OnLeavePressed);
    }

    // Opens it; `body` replaces the authored text when not empty. `resumeOnStay`: the game was paused
    // for it, and staying resumes it. Null when it cannot open.
    static PopUpQuit* Open(const std::string& body = {}, bool resumeOnStay = false);

    void OnStayPressed();
    void OnLeavePressed();
    bool leaving() const { return m_leaving; }

    engine::Ref<engine::Text> m_bodyText;

private:
    bool m_leaving = false;
};
