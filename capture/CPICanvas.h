#pragma once
// The staged scene's interface: keeps its level-complete overlay hidden until the sequence ends.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CPICanvas : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_levelCompleteScreen", &CPICanvas::m_levelCompleteScreen); }

    CPICanvas() = default;
    CPICanvas(const CPICanvas& other) : engine::Component(other), m_levelCompleteScreen(other.m_levelCompleteScreen) {}

    void Awake() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::GameObject> m_levelCompleteScreen;

private:
    void OnLevelComplete();

    bool m_subscribed = false;
};
