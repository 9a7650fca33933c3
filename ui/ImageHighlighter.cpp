/*
 * Turns tutorial events into a darkened screen with one tool button on top. ShowFTUEEvent picks a
 * button, and Highlight switches the fade on and reorders all three buttons around it. A press of
 * any of the tools, or HideFTUEEvent, switches the fade off again but leaves the sibling order
 * alone, since the next Highlight places every live button anew.
 */
#include "ui/ImageHighlighter.h"

#include <algorithm>

#include "game/GameplayEvents.h"

void ImageHighlighter::Awake() {
    HideHighlight();
    GameplayEvents::ShowFTUEEvent.Subscribe(this, &ImageHighlighter::Gameplay_ShowFTUE);
    GameplayEvents::ScanButtonPressed.Subscribe(this, &ImageHighlighter::HideHighlight);
    GameplayEvents::PullOverButtonPressed.Subscribe(this, &ImageHighlighter::HideHighlight);
    GameplayEvents::SpikesButtonPressed.Subscribe(this, &ImageHighlighter::HideHighlight);
    GameplayEvents::HideFTUEEvent.Subscribe(this, &ImageHighlighter::HideHighlight);
}

// Mirrors the subscriptions in Awake one for one; a subscription added there needs its partner
// here, or the event would keep a handler bound to a destroyed object.
void ImageHighlighter::OnDestroy() {
    GameplayEvents::ShowFTUEEvent.Unsubscribe(this, &ImageHighlighter::Gameplay_ShowFTUE);
    GameplayEvents::ScanButtonPressed.Unsubscribe(this, &ImageHighlighter::HideHighlight);
    GameplayEvents::PullOverButtonPressed.Unsubscribe(this, &ImageHighlighter::HideHighlight);
    GameplayEvents::SpikesButtonPressed.Unsubscribe(this, &ImageHighlighter::HideHighlight);
    GameplayEvents::HideFTUEEvent.Unsubscribe(this, &ImageHighlighter::HideHighlight);
}

void ImageHighlighter::Gameplay_ShowFTUE(FTUETypes ftueType) {
    switch (ftueType) {
    case FTUETypes::PULL_OVER:
        HighlightPullOverButton();
        break;
    case FTUETypes::SPIKES:
        HighlightSpikesButton();
        break;
    case FTUETypes::SCAN_BUTTON:
        HighlightScanButton();
        break;
    // Other tutorial types leave the current highlight as it is, whether shown or hidden.
    default:
        break;
    }
}

void ImageHighlighter::HideHighlight() {
    if (engine::Image* fade = m_fade.Get()) {
        fade->gameObject().SetActive(false);
    }
}

void ImageHighlighter::HighlightScanButton() {
    Highlight(m_scanButton.Get());
}

void ImageHighlighter::HighlightPullOverButton() {
    Highlight(m_pullOverButton.Get());
}

void ImageHighlighter::HighlightSpikesButton() {
    Highlight(m_spikesButton.Get());
}

void ImageHighlighter::Highlight(const engine::GameObject* lifted) {
    engine::Image* fade = m_fade.Get();
    if (fade == nullptr) {
        return;
    }
    fade->gameObject().SetActive(true);
    // Each step reads the darkening's index afresh: moving a button past it shifts it by one.
    for (engine::GameObject* button : {m_scanButton.Get(), m_pullOverButton.Get(), m_spikesButton.Get()}) {
        if (button == nullptr) {
            continue;
        }
        const int fadeIndex = fade->transform().GetSiblingIndex();
        // With the fade at index 3, the lifted button is sent to 4 and the others to 2. With the
        // fade at 0, the others would get -1, so the index is held at 0.
        button->transform().SetSiblingIndex(std::max(0, button == lifted ? fadeIndex + 1 : fadeIndex - 1));
    }
}
