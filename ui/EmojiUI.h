#pragma once
// The driver's reaction: when a car is pulled over, spiked, escapes or is crashed into, the face of
// the matching (result, deserved verdict) entry pops up with its flavour line, then the group hides
// again when "Show" ends, when HideEmojiEvent arrives or when the next patrol phase begins.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/UI/UIAnimator.h"
#include "game/GameEnums.h"
#include "ui/CanvasGroupController.h"
#include "ui/EmojiDisplay.h"

class EmojiUI : public engine::Component {
public:
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_SHOW = "Show";
    static constexpr const char* MISSING_ENTRY_ERROR = "Invalid result or investigation type, assign on gamescreen";

    static void Reflect(auto& t) {
        t.Field("m_emojiDisplays", &EmojiUI::m_emojiDisplays)
            .Field("m_flavourText", &EmojiUI::m_flavourText)
            .Field("m_animator", &EmojiUI::m_animator)
            .Field("m_canvasController", &EmojiUI::m_canvasController);
    }

    void Awake() override;
    void OnDestroy() override;

    void Gameplay_ShowEmoji(RoundResults results, InvestigationType investigation);
    void Gameplay_HideEmoji();
    void Gameplay_State(GameStates state);
    // No face, no flavour line.
    void DisableEmojis();
    // The first entry for the pair; null when the list has none.
    const EmojiDisplay* Find(RoundResults results, InvestigationType investigation) const;

    std::vector<EmojiDisplay> m_emojiDisplays;
    engine::Ref<engine::Text> m_flavourText;
    engine::Ref<ZBCore::UI::UIAnimator> m_animator;
    engine::Ref<CanvasGroupController> m_canvasController;

private:
    void HideGroup();
};
