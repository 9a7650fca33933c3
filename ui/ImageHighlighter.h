#pragma once
// Darkens the game screen during a tool tutorial and lifts the one button that matters above the
// darkening: the darkening image and the three tool buttons are siblings, and the draw order among
// them decides which buttons are above it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/GameEnums.h"

class ImageHighlighter : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_fade", &ImageHighlighter::m_fade)
            .Field("m_scanButton", &ImageHighlighter::m_scanButton)
            .Field("m_pullOverButton", &ImageHighlighter::m_pullOverButton)
            .Field("m_spikesButton", &ImageHighlighter::m_spikesButton)
            .Method("HideHighlight", &ImageHighlighter::HideHighlight)
            .Method("HighlightScanButton", &ImageHighlighter::HighlightScanButton)
            .Method("HighlightPullOverButton", &ImageHighlighter::HighlightPullOverButton)
            .Method("HighlightSpikesButton", &ImageHighlighter::HighlightSpikesButton);
    }

    void Awake() override;
    void OnDestroy() override;

    void Gameplay_ShowFTUE(FTUETypes ftueType);
    void HideHighlight();
    void HighlightScanButton();
    void HighlightPullOverButton();
    void HighlightSpikesButton();

    engine::Ref<engine::Image> m_fade;
    engine::Ref<engine::GameObject> m_scanButton;
    engine::Ref<engine::GameObject> m_pullOverButton;
    engine::Ref<engine::GameObject> m_spikesButton;

private:
    void Highlight(const engine::GameObject* lifted);
};
