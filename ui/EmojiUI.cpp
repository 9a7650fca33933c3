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
    GameplayEvents::HideEmojiEvent.Unsubscribe(this, &EmojiUI::Gameplay_HideEmoji);
    GameplayEvents::ShowEmojiEvent.Unsubscribe(this, &EmojiUI::Gameplay_ShowEmoji);
    GameplayEvents::GameStateChangedEvent.Unsubscribe(this, &EmojiUI::Gameplay_State);
}

void EmojiUI::HideGroup() {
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

void EmojiUI::PlaceBesideSpeaker() {
    GameManager* manager = GameManager::Instance();
    engine::GameObject* emojis = manager != nullptr ? manager->emojisController() : nullptr;
    const EmojisController* controller = emojis != nullptr ? emojis->GetComponent<EmojisController>() : nullptr;
    const engine::GameObject* car = controller != nullptr ? controller->speaker() : nullptr;
    const engine::Camera* camera = ScreenProjection::MainCamera();
    auto* screens = ZBUserInterface::ScreenManager::Instance();
    const engine::Canvas* canvas = screens != nullptr ? screens->GetCanvas() : nullptr;
    auto* rect = GetComponent<engine::RectTransform>();
    if (car == nullptr || camera == nullptr || canvas == nullptr || rect == nullptr) {
        return;
    }
    const glm::vec3 base = car->transform().position();
    const glm::vec3 low = ScreenProjection::WorldToViewportPoint(*camera, base);
    const glm::vec3 high = ScreenProjection::WorldToViewportPoint(*camera, base + glm::vec3(0.0f, CAR_TOP, 0.0f));
    if (low.z <= 0.0f || high.z <= 0.0f) {
        return; // behind the camera: stay where it was
    }
    const glm::vec2 size = canvas->size();
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 bubble = rect->size() * 0.5f;
    const float carX = (low.x - 0.5f) * size.x;
    const float carBottom = (low.y - 0.5f) * size.y;
    const float carTop = (high.y - 0.5f) * size.y;
    const float topLimit = half.y - TOP_LIMIT_FROM_TOP;
    float y = carTop + TAIL_GAP + bubble.y;
    m_above = y + bubble.y <= topLimit;
    if (!m_above) {
        y = carBottom - TAIL_GAP - bubble.y;
    }
    y = std::clamp(y, -half.y + EDGE_MARGIN + bubble.y, topLimit - bubble.y);
    const float x = std::clamp(carX, -half.x + EDGE_MARGIN + bubble.x, half.x - EDGE_MARGIN - bubble.x);
    rect->SetAnchoredPosition({x, y});
    const float tailX = std::clamp(carX - x, -bubble.x + TAIL_INSET, bubble.x - TAIL_INSET);
    for (const auto& [tail, shown] : {std::pair{m_tailDown.Get(), m_above}, std::pair{m_tailUp.Get(), !m_above}}) {
        if (tail == nullptr) {
            continue;
        }
        tail->SetActive(shown);
        if (auto* tailRect = tail->GetComponent<engine::RectTransform>()) {
            tailRect->SetAnchoredPosition({tailX, tailRect->m_anchoredPosition.y});
        }
    }
}

void EmojiUI::DisableEmojis() {
    if (engine::Text* flavour = m_flavourText.Get()) {
        flavour->SetText("");
    }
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
            return &display;
        }
    }
    return nullptr;
}

void EmojiUI::Gameplay_ShowEmoji(RoundResults results, InvestigationType investigation) {
    DisableEmojis();
    if (CanvasGroupController* group = m_canvasController.Get()) {
        group->Activate();
    }
    m_showing = true;
    PlaceBesideSpeaker();
    if (const EmojiDisplay* display = Find(results, investigation)) {
        if (engine::GameObject* face = display->displayObject.Get()) {
            face->SetActive(true);
        }
        if (engine::Text* flavour = m_flavourText.Get()) {
            flavour->SetText(display->flavourText);
        }
    } else {
        engine::Log::Error(MISSING_ENTRY_ERROR);
    }
    if (ZBCore::UI::UIAnimator* animator = m_animator.Get()) {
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
