#include "ui/EmojiUI.h"

#include "engine/log/Log.h"
#include "game/GameplayEvents.h"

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
    if (CanvasGroupController* group = m_canvasController.Get()) {
        group->Deactive();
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
