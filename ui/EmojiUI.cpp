/*
 * Shows a reaction bubble and keeps it next to the speaking car on the canvas. A show event clears
 * the old face, raises the group, places the bubble and then turns on the matching entry;
 * LateUpdate repeats the placement until HideGroup clears m_showing. To place it, both cars are
 * projected into canvas boxes, BubbleY picks a height from them, and the tail is turned towards
 * the speaker. The hide event, the change to COP_SCENE and the end of the show animation each take
 * the bubble down.
 */
#include "ui/EmojiUI.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/UserInterface/ScreenManager.h"
#include "game/GameplayEvents.h"
#include "game/actors/EmojisController.h"
#include "game/session/GameManager.h"
#include "ui/ScreenProjection.h"

void EmojiUI::Awake() {
    DisableEmojis();
    HideGroup();
    GameplayEvents::HideEmojiEvent.Subscribe(this, &EmojiUI::Gameplay_HideEmoji);
    GameplayEvents::ShowEmojiEvent.Subscribe(this, &EmojiUI::Gameplay_ShowEmoji);
    GameplayEvents::GameStateChangedEvent.Subscribe(this, &EmojiUI::Gameplay_State);
}

void EmojiUI::OnDestroy() {
    // Each subscription made in Awake is taken back here with the same handler; keep the two lists
    // in step.
    GameplayEvents::HideEmojiEvent.Unsubscribe(this, &EmojiUI::Gameplay_HideEmoji);
    GameplayEvents::ShowEmojiEvent.Unsubscribe(this, &EmojiUI::Gameplay_ShowEmoji);
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &EmojiUI::Gameplay_State);
}

void EmojiUI::HideGroup() {
    // Cleared outside the null check, so the placement stops even when there is no canvas group to
    // take down.
    m_showing = false;
    if (CanvasGroupController* group = m_canvasController.Get()) {
        group->Deactive();
    }
}

void EmojiUI::LateUpdate() {
    if (m_showing) {
        PlaceBesideSpeaker();
    }
}

namespace {

using CanvasBox = EmojiUI::CanvasBox;

// A car's box on the canvas (units from the canvas centre): its corners and its roof seen through the
// camera. Invalid when any of it is behind the camera.
CanvasBox BoxOf(const engine::GameObject& car, const engine::Camera& camera, glm::vec2 canvasSize, float height) {
    CanvasBox box;
    // The box starts inside out, so the first projected corner replaces all four edges.
    box.left = box.bottom = 1e9f;
    box.right = box.top = -1e9f;
    const engine::Transform& t = car.transform();
    // Eight corners, 2.2 wide and 4.6 long around the car's position. They turn with the car, but
    // the height is added along world y.
    for (const float side : {-1.1f, 1.1f}) {
        for (const float end : {-2.3f, 2.3f}) {
            for (const float up : {0.0f, height}) {
                const glm::vec3 corner = t.position() + t.right() * side + t.forward() * end + glm::vec3(0, up, 0);
                const glm::vec3 v = ScreenProjection::WorldToViewportPoint(camera, corner);
                // One corner at or behind the camera plane spoils the whole box, since its
                // projected position means nothing. The default box returned has valid false,
                // which Overlaps treats as touching nothing.
                if (v.z <= 0.0f) {
                    return CanvasBox{};
                }
                // Viewport 0 to 1 becomes units from the centre: on a canvas 1080 wide, 0.75 gives
                // 270.
                const glm::vec2 p((v.x - 0.5f) * canvasSize.x, (v.y - 0.5f) * canvasSize.y);
                box.left = std::min(box.left, p.x);
                box.right = std::max(box.right, p.x);
                box.bottom = std::min(box.bottom, p.y);
                box.top = std::max(box.top, p.y);
            }
        }
    }
    box.valid = true;
    return box;
}

} // namespace

// Example with limits -936 and 430, half height 100, speaker from 0 to 200 and patrol car from
// -400 to -100 under it: above is 358, whose top edge 458 is too high; below is -158, whose box
// covers the patrol car; below both is -558, which fits and is returned.
float EmojiUI::BubbleY(const CanvasBox& speaker, const CanvasBox& patrol, float x, glm::vec2 bubble, float bottomLimit,
                       float topLimit) {
    auto boxAt = [&](float y) { return CanvasBox{x - bubble.x, x + bubble.x, y - bubble.y, y + bubble.y, true}; };
    auto fits = [&](float y) { return y + bubble.y <= topLimit && y - bubble.y >= bottomLimit; };
    const float above = speaker.top + TAIL_GAP + bubble.y;
    const float below = speaker.bottom - TAIL_GAP - bubble.y;
    // Without a valid patrol box this equals below.
    const float belowBoth =
        std::min(speaker.bottom, patrol.valid ? patrol.bottom : speaker.bottom) - TAIL_GAP - bubble.y;
    for (const float candidate : {above, below, belowBoth}) {
        if (fits(candidate) && !boxAt(candidate).Overlaps(patrol)) {
            return candidate;
        }
    }
    // Hiding the patrol car is accepted before leaving the limits. belowBoth needs no second try:
    // it cannot overlap the patrol car, so it failed only because it did not fit.
    for (const float candidate : {above, below}) {
        if (fits(candidate)) {
            return candidate;
        }
    }
    // std::clamp needs its lower bound not above the upper one, so the bubble must be no taller
    // than the span between the limits.
    return std::clamp(below, bottomLimit + bubble.y, topLimit - bubble.y);
}

void EmojiUI::PlaceBesideSpeaker() {
    GameManager* manager = GameManager::Instance();
    engine::GameObject* emojis = manager != nullptr ? manager->emojisController() : nullptr;
    const EmojisController* controller = emojis != nullptr ? emojis->GetComponent<EmojisController>() : nullptr;
    const engine::GameObject* car = controller != nullptr ? controller->speaker() : nullptr;
    const engine::GameObject* player = manager != nullptr ? manager->player() : nullptr;
    const engine::Camera* camera = ScreenProjection::MainCamera();
    auto* screens = ZBUserInterface::ScreenManager::Instance();
    const engine::Canvas* canvas = screens != nullptr ? screens->GetCanvas() : nullptr;
    auto* rect = GetComponent<engine::RectTransform>();
    // The player is not required: without one the patrol box stays invalid and only the limits
    // decide the height.
    if (car == nullptr || camera == nullptr || canvas == nullptr || rect == nullptr) {
        return;
    }
    const glm::vec2 size = canvas->size();
    const CanvasBox speaker = BoxOf(*car, *camera, size, CAR_TOP);
    if (!speaker.valid) {
        return; // behind the camera: stay where it was
    }
    const CanvasBox patrol = player != nullptr ? BoxOf(*player, *camera, size, CAR_TOP) : CanvasBox{};
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 bubble = rect->size() * 0.5f;
    // On a canvas 1920 high the bubble's top may reach 960 - 530 = 430 and its bottom -960 + 24 =
    // -936.
    const float topLimit = half.y - TOP_LIMIT_FROM_TOP;
    const float bottomLimit = -half.y + EDGE_MARGIN;
    const float carX = (speaker.left + speaker.right) * 0.5f;
    // With a canvas 1080 wide and a bubble half width of 200, x stays within 316 of the centre, so
    // a car at 450 gets its bubble at 316.
    const float x = std::clamp(carX, -half.x + EDGE_MARGIN + bubble.x, half.x - EDGE_MARGIN - bubble.x);
    const float y = BubbleY(speaker, patrol, x, bubble, bottomLimit, topLimit);
    // Read back from the final height, so the clamped fallback gets a tail direction too.
    m_above = y > (speaker.bottom + speaker.top) * 0.5f;
    rect->SetAnchoredPosition({x, y});
    // The tail makes up for the clamped x as far as the inset allows: a car at 450 and a bubble at
    // 316 ask for 134, limited to 200 - 80 = 120.
    const float tailX = std::clamp(carX - x, -bubble.x + TAIL_INSET, bubble.x - TAIL_INSET);
    for (const auto& [tail, shown] : {std::pair{m_tailDown.Get(), m_above}, std::pair{m_tailUp.Get(), !m_above}}) {
        if (tail == nullptr) {
            continue;
        }
        tail->SetActive(shown);
        if (auto* tailRect = tail->GetComponent<engine::RectTransform>()) {
            // Only x follows the car; each tail keeps its own y.
            tailRect->SetAnchoredPosition({tailX, tailRect->m_anchoredPosition.y});
        }
    }
}

void EmojiUI::DisableEmojis() {
    if (engine::Text* flavour = m_flavourText.Get()) {
        flavour->SetText("");
    }
    // Every face is switched off, so nothing has to remember which one was up.
    for (const EmojiDisplay& display : m_emojiDisplays) {
        if (engine::GameObject* face = display.displayObject.Get()) {
            face->SetActive(false);
        }
    }
}

void EmojiUI::Gameplay_HideEmoji() {
    DisableEmojis();
    HideGroup();
}

void EmojiUI::Gameplay_State(GameStates state) {
    if (state == GameStates::COP_SCENE) {
        DisableEmojis();
        HideGroup();
    }
}

const EmojiDisplay* EmojiUI::Find(RoundResults results, InvestigationType investigation) const {
    for (const EmojiDisplay& display : m_emojiDisplays) {
        if (display.result == results && display.investigateType == investigation) {
            // Points into m_emojiDisplays, so it holds only until that list changes.
            return &display;
        }
    }
    return nullptr;
}

void EmojiUI::Gameplay_ShowEmoji(RoundResults results, InvestigationType investigation) {
    // Clearing first keeps a second reaction from adding its face to one still showing.
    DisableEmojis();
    if (CanvasGroupController* group = m_canvasController.Get()) {
        group->Activate();
    }
    m_showing = true;
    // Placed now rather than at the next LateUpdate, so the bubble does not appear at its previous
    // spot.
    PlaceBesideSpeaker();
    if (const EmojiDisplay* display = Find(results, investigation)) {
        if (engine::GameObject* face = display->displayObject.Get()) {
            face->SetActive(true);
        }
        if (engine::Text* flavour = m_flavourText.Get()) {
            flavour->SetText(display->flavourText);
        }
    } else {
        // The bubble still goes up and animates, with no face or flavour line.
        engine::Log::Error(MISSING_ENTRY_ERROR);
    }
    // Without an animator nothing ends the reaction by itself; it stays until the hide event or
    // COP_SCENE.
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
        // The callback can run after this component is gone, so it holds a Ref and looks
        // everything up again instead of capturing this.
        engine::Ref<EmojiUI> self(this);
        animator->PlayAnimation(ANIM_SHOW, [self] {
            if (EmojiUI* live = self.Get()) {
                if (ZBCore::UI::UIAnimator* idle = live->m_animator.Get()) {
                    idle->PlayAnimation(ANIM_IDLE);
                }
                live->HideGroup();
            }
        });
    }
}
