#pragma once
// The engine's quality settings, changed live: pixel lights, texture limit, anisotropic filtering and
// anti-aliasing; the shadow settings; vsync, the target frame rate and the main camera's clip planes.
// Buttons cycle a value (through a list of levels, or through an enumeration's names); input fields set
// a number when it parses and lies in its range. Every caption shows the current value, refreshed after
// each change, whenever the page is shown and whenever the settings change elsewhere.

#include <array>
#include <string>

#include "debugmenu/ZorbelDebugPage.h"
#include "engine/core/Ref.h"

namespace ZBDebug::DebugMenu {

class GraphicsDebugPage : public ZorbelDebugPage {
public:
    static constexpr std::array<int, 4> ANTI_ALIASING_LEVELS{0, 2, 4, 8};
    static constexpr std::array<int, 3> SHADOW_CASCADE_LEVELS{1, 2, 4};
    static constexpr std::array<int, 4> TEXTURE_LIMIT_LEVELS{0, 1, 2, 3};
    static constexpr std::array<int, 5> VSYNC_LEVELS{0, 1, 2, 3, 4};
    static constexpr const char* NO_MAIN_CAMERA = "No Main Camera";

    // The level after `current` in `levels`, wrapping; the first level when `current` is not listed.
    template <size_t N> static int NextLevel(const std::array<int, N>& levels, int current) {
        for (size_t i = 0; i < N; ++i) {
            if (levels[i] == current) {
                return levels[(i + 1) % N];
            }
        }
        return levels[0];
    }

    void AddFunctionButtonsToList() override;
    void AddTextStringsToList() override {}
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The buttons' actions.
    void CycleTextureQuality();
    void CycleAnisotropicFiltering();
    void CycleAntiAliasing();
    void CycleShadowMaskMode();
    void CycleShadowQuality();
    void CycleShadowResolution();
    void CycleShadowProjection();
    void CycleShadowCascades();
    void CycleVSync();
    // The input fields' actions: false (and nothing changed) for text that is no number or out of range.
    bool SetPixelLightCount(const std::string& text);
    bool SetShadowDistance(const std::string& text);
    bool SetShadowNearPlaneOffset(const std::string& text);
    bool SetTargetFrameRate(const std::string& text);
    bool SetCameraFarClip(const std::string& text);
    bool SetCameraNearClip(const std::string& text);

    // Every caption and field from the current values.
    void RefreshCaptions();

private:
    ZorbelDebugText* Title(const char* text);
    ZorbelDebugText* Line(const char* text);
    ZorbelDebugButton* CycleButton(const char* label, void (GraphicsDebugPage::*action)());
    // Named "InputField <name>" for scripts.
    ZorbelDebugInputField* Field(const char* name, engine::InputField::ContentType type,
                                 bool (GraphicsDebugPage::*action)(const std::string&));

    engine::Ref<ZorbelDebugText> m_pixelLightText, m_shadowDistanceText, m_nearPlaneText, m_targetFpsText,
        m_farClipText, m_nearClipText;
    engine::Ref<ZorbelDebugInputField> m_pixelLightField, m_shadowDistanceField, m_nearPlaneField, m_targetFpsField,
        m_farClipField, m_nearClipField;
    engine::Ref<ZorbelDebugButton> m_textureButton, m_anisotropicButton, m_antiAliasingButton, m_shadowMaskButton,
        m_shadowQualityButton, m_shadowResolutionButton, m_shadowProjectionButton, m_shadowCascadeButton, m_vSyncButton;
    int m_listener = 0;
};

} // namespace ZBDebug::DebugMenu
