#pragma once
// The driver's reaction: when a car is pulled over, spiked, escapes or is crashed into, the face of
// the matching (result, deserved verdict) entry pops up with its flavour line, then the group hides
// again when "Show" ends, when HideEmojiEvent arrives or when the next patrol phase begins.
//
// While it shows, the bubble rides beside the car that speaks (EmojisController::speaker): above the
// car with its tail pointing down at it, or below it with the tail up when there is no room above
// (the top of the screen is the HUD's), or below both cars when below the speaker would hide the
// patrol car; always inside the screen, and never over the car it belongs to.

#include <string>
#include <vector>

#include <glm/glm.hpp>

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
            .Field("m_canvasController", &EmojiUI::m_canvasController)
            .Field("m_tailDown", &EmojiUI::m_tailDown)
            .Field("m_tailUp", &EmojiUI::m_tailUp);
    }

    // Canvas units (1080 × 1920 reference): the highest the bubble's top may reach above the canvas
    // centre (below the HUD row and the escape banner), the margin kept from the other edges, the gap
    // between the car and the bubble's edge (the tail's length), and the car's height above its
    // position that the bubble must clear.
    static constexpr float TOP_LIMIT_FROM_TOP = 530.0f;
    static constexpr float EDGE_MARGIN = 24.0f;
    static constexpr float TAIL_GAP = 58.0f;
    static constexpr float CAR_TOP = 2.6f;
    static constexpr float TAIL_INSET = 80.0f; // the tail stays this far inside the bubble's ends

    // A box on the canvas in units from the canvas centre (a car seen through the camera, or the bubble).
    struct CanvasBox {
        float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
        bool valid = false;
        bool Overlaps(const CanvasBox& o) const {
            return valid && o.valid && left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };
    // The height of the bubble's centre (half size `bubble`, centred on `x`): above the speaker, below
    // it, or below both cars, the first that fits between the limits and leaves the patrol car in
    // sight; failing that the first that fits above or below the speaker; failing that below it, kept
    // inside the limits.
    static float BubbleY(const CanvasBox& speaker, const CanvasBox& patrol, float x, glm::vec2 bubble,
                         float bottomLimit, float topLimit);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Places the bubble beside the speaker now (also done every frame while it shows).
    void PlaceBesideSpeaker();
    bool bubbleAbove() const { return m_above; }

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
    engine::Ref<engine::GameObject> m_tailDown;
    engine::Ref<engine::GameObject> m_tailUp;

private:
    void HideGroup();
    bool m_showing = false;
    bool m_above = true;
};
