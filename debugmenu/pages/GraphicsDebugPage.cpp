/*
 * Edits the current quality settings and the main camera's clip planes from a page of cycling
 * buttons and text fields. A button steps its setting to the next value; a field parses its text,
 * checks the range and either applies it or logs a warning. Both then call RefreshCaptions, which
 * reads the values back and rewrites the captions, lines and fields. A listener on the quality
 * settings runs the same refresh, so changes made elsewhere show up too. The page holds references
 * to its elements but no copy of the values.
 */
#include "debugmenu/pages/GraphicsDebugPage.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "debugmenu/elements/ZorbelDebugButton.h"
#include "debugmenu/elements/ZorbelDebugInputField.h"
#include "debugmenu/elements/ZorbelDebugText.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/InputField.h"

namespace ZBDebug::DebugMenu {
namespace {

engine::QualitySettings& Quality() {
    return engine::QualitySettings::Current();
}

// The whole text as an integer (blanks around it allowed); none for anything else.
std::optional<long long> ParseInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // would otherwise be taken for this one.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // strtoll skips leading blanks by itself; trailing ones are stepped over here, so " 42 " gives
    // 42.
    while (end != nullptr && (*end == ' ' || *end == '\t')) {
        ++end;
    }
    // Refuses a text without digits (end has not moved), a number too large for long long, and
    // leftovers such as the "abc" of "12abc".
    if (end == begin || errno == ERANGE || end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

// The whole text as a finite decimal number ('.' decimals); none for anything else.
std::optional<double> ParseDecimal(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // Cleared for the same reason as in ParseInteger: the range test below reads it.
    errno = 0;
    const double value = std::strtod(begin, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t')) {
        ++end;
    }
    // strtod also accepts "inf" and "nan", which isfinite turns away. "2.5" passes, while "2.5m"
    // stops at the m and gives none.
    if (end == begin || errno == ERANGE || end == nullptr || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Steps an enum by its number and wraps at the end: with three names, 0 goes to 1 and 2 goes back
// to 0. This needs enumerators numbered from 0 without gaps and one display name for each;
// otherwise the cast could yield a value that has no name.
template <class E> E NextName(E value) {
    const auto count = static_cast<int>(engine::EnumDisplayNames(E{}).size());
    return static_cast<E>((static_cast<int>(value) + 1) % count);
}

std::string Number(float value) {
    return engine::TextFormat::FormatFloat(value);
}

// Shared warning of the setters. It quotes the text as typed and states the accepted range.
void Refused(const char* what, const std::string& text, const char* range) {
    engine::Log::Warning(fmt::format("Graphics: '{}' is no valid {} ({}); nothing changed", text, what, range));
}

} // namespace

void GraphicsDebugPage::Awake() {
    // The callback captures this page, so the listener must be removed before the page goes. It
    // may also run before the elements exist, which RefreshCaptions allows for.
    m_listener = Quality().AddListener([this](const engine::QualitySettings&) { RefreshCaptions(); });
}

void GraphicsDebugPage::OnDestroy() {
    Quality().RemoveListener(m_listener);
}

// Catches up on values that may have changed while the page was disabled. The camera's clip planes
// need this, as they are no part of the quality settings the listener watches.
void GraphicsDebugPage::OnEnable() {
    RefreshCaptions();
}

ZorbelDebugText* GraphicsDebugPage::Title(const char* text) {
    ZorbelDebugMenu::DebugTextConfig c;
    c.m_textString = text;
    c.m_fontSize = 20;
    c.m_color = engine::Color::Black();
    c.m_alignment = engine::TextAnchor::MiddleCenter;
    return CreateTextStrings(c);
}

ZorbelDebugText* GraphicsDebugPage::Line(const char* text) {
    ZorbelDebugMenu::DebugTextConfig c;
    c.m_textString = text;
    c.m_fontSize = 14;
    c.m_color = engine::Color::Black();
    c.m_alignment = engine::TextAnchor::MiddleCenter;
    return CreateTextStrings(c);
}

// Pairs a button with one of the Cycle methods through a member pointer. The label is a first
// caption, replaced by name and value at the next refresh.
ZorbelDebugButton* GraphicsDebugPage::CycleButton(const char* label, void (GraphicsDebugPage::*action)()) {
    ZorbelDebugMenu::DebugButtonConfig c;
    c.m_buttonDesc = label;
    c.m_buttonColor = engine::Color::Black();
    c.m_textColor = engine::Color::White();
    c.m_callBack = [this, action] {
        (this->*action)();
        // Refreshes directly, without relying on the listener to do it.
        RefreshCaptions();
    };
    return CreateButton(c);
}

// Connects an input field to one of the setters. The setter's bool is dropped here; it serves
// direct callers, while the user is told through the log warning.
ZorbelDebugInputField* GraphicsDebugPage::Field(const char* name, engine::InputField::ContentType type,
                                                bool (GraphicsDebugPage::*action)(const std::string&)) {
    ZorbelDebugMenu::DebugInputFieldConfig c;
    c.m_contentType = type;
    c.m_onEndEdit = [this, action](const std::string& text) {
        (this->*action)(text);
        // After a refused text this puts the value still in force back into the field, provided
        // the field no longer has the focus.
        RefreshCaptions();
    };
    ZorbelDebugInputField* field = CreateInputFields(c);
    // The name is given to the scene object, so a field can be found by it, for example
    // "InputField Target FPS".
    if (field != nullptr) {
        field->gameObject().SetName(std::string("InputField ") + name);
    }
    return field;
}

// Creates the elements group by group, with each value line just before its field. The references
// stored here are what RefreshCaptions writes to, so a new setting needs an entry in both methods.
void GraphicsDebugPage::AddFunctionButtonsToList() {
    using CT = engine::InputField::ContentType;
    Title("Rendering");
    m_pixelLightText = Line("Pixel Light Count");
    m_pixelLightField = Field("Pixel Light Count", CT::IntegerNumber, &GraphicsDebugPage::SetPixelLightCount);
    m_textureButton = CycleButton("Texture Quality", &GraphicsDebugPage::CycleTextureQuality);
    m_anisotropicButton = CycleButton("Anisotropic Filtering:", &GraphicsDebugPage::CycleAnisotropicFiltering);
    m_antiAliasingButton = CycleButton("AntiAliasing", &GraphicsDebugPage::CycleAntiAliasing);

    Title("Shadows");
    m_shadowMaskButton = CycleButton("Shadow Mask Mode", &GraphicsDebugPage::CycleShadowMaskMode);
    m_shadowQualityButton = CycleButton("Shadow Quality", &GraphicsDebugPage::CycleShadowQuality);
    m_shadowResolutionButton = CycleButton("Shadow Resolution", &GraphicsDebugPage::CycleShadowResolution);
    m_shadowProjectionButton = CycleButton("Shadow Projection", &GraphicsDebugPage::CycleShadowProjection);
    m_shadowCascadeButton = CycleButton("Shadow Cascade", &GraphicsDebugPage::CycleShadowCascades);
    m_shadowDistanceText = Line("Shadow Distance: ");
    m_shadowDistanceField = Field("Shadow Distance", CT::DecimalNumber, &GraphicsDebugPage::SetShadowDistance);
    m_nearPlaneText = Line("Near Plane: ");
    m_nearPlaneField = Field("Near Plane", CT::DecimalNumber, &GraphicsDebugPage::SetShadowNearPlaneOffset);

    Title("Other");
    m_vSyncButton = CycleButton("vSync", &GraphicsDebugPage::CycleVSync);
    m_targetFpsText = Line("Target FPS: ");
    m_targetFpsField = Field("Target FPS", CT::IntegerNumber, &GraphicsDebugPage::SetTargetFrameRate);
    m_farClipText = Line("Camera Far Clip: ");
    m_farClipField = Field("Camera Far Clip", CT::DecimalNumber, &GraphicsDebugPage::SetCameraFarClip);
    m_nearClipText = Line("Camera Near Clip: ");
    m_nearClipField = Field("Camera Near Clip", CT::DecimalNumber, &GraphicsDebugPage::SetCameraNearClip);
    // Replaces the bare starting labels with current values and fills the fields, which are
    // created without a text.
    RefreshCaptions();
}

// Settings held as plain numbers step through a fixed list of levels with NextLevel, while the
// enum settings below use NextName.
void GraphicsDebugPage::CycleTextureQuality() {
    Quality().SetMasterTextureLimit(NextLevel(TEXTURE_LIMIT_LEVELS, Quality().masterTextureLimit()));
}
void GraphicsDebugPage::CycleAnisotropicFiltering() {
    Quality().SetAnisotropicFiltering(NextName(Quality().anisotropicFiltering()));
}
void GraphicsDebugPage::CycleAntiAliasing() {
    // The stored level: the automatic choice is not in the list, so it moves on to the first level.
    Quality().SetAntiAliasing(NextLevel(ANTI_ALIASING_LEVELS, Quality().values().antiAliasing));
}
void GraphicsDebugPage::CycleShadowMaskMode() {
    Quality().SetShadowmaskMode(NextName(Quality().shadowmaskMode()));
}
void GraphicsDebugPage::CycleShadowQuality() {
    Quality().SetShadows(NextName(Quality().shadows()));
}
void GraphicsDebugPage::CycleShadowResolution() {
    Quality().SetShadowResolution(NextName(Quality().shadowResolution()));
}
void GraphicsDebugPage::CycleShadowProjection() {
    Quality().SetShadowProjection(NextName(Quality().shadowProjection()));
}
void GraphicsDebugPage::CycleShadowCascades() {
    Quality().SetShadowCascades(NextLevel(SHADOW_CASCADE_LEVELS, Quality().shadowCascades()));
}
void GraphicsDebugPage::CycleVSync() {
    Quality().SetVSyncCount(NextLevel(VSYNC_LEVELS, Quality().vSyncCount()));
}

// Returns true when the value was applied. A refused text leaves the setting untouched and is
// logged, as in the other quality setters.
bool GraphicsDebugPage::SetPixelLightCount(const std::string& text) {
    const auto value = ParseInteger(text);
    // The check against int's maximum comes before the cast: "3000000000" fits a long long but not
    // a 32-bit int, and would otherwise turn into another number.
    if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) {
        Refused("pixel light count", text, "a whole number of at least 0");
        return false;
    }
    Quality().SetPixelLightCount(static_cast<int>(*value));
    return true;
}

bool GraphicsDebugPage::SetTargetFrameRate(const std::string& text) {
    const auto value = ParseInteger(text);
    // The lower limit is 1 here, so 0 and negative rates are refused.
    if (!value || *value < 1 || *value > std::numeric_limits<int>::max()) {
        Refused("target frame rate", text, "a whole number of at least 1");
        return false;
    }
    Quality().SetTargetFrameRate(static_cast<int>(*value));
    return true;
}

bool GraphicsDebugPage::SetShadowDistance(const std::string& text) {
    const auto value = ParseDecimal(text);
    // Compared as a double, so a number such as 1e300 is refused before the cast to float, which
    // cannot hold it.
    if (!value || *value < 0.0 || *value > std::numeric_limits<float>::max()) {
        Refused("shadow distance", text, "a number of at least 0");
        return false;
    }
    Quality().SetShadowDistance(static_cast<float>(*value));
    return true;
}

bool GraphicsDebugPage::SetShadowNearPlaneOffset(const std::string& text) {
    const auto value = ParseDecimal(text);
    if (!value || *value < 0.0 || *value > std::numeric_limits<float>::max()) {
        Refused("shadow near plane offset", text, "a number of at least 0");
        return false;
    }
    Quality().SetShadowNearPlaneOffset(static_cast<float>(*value));
    return true;
}

bool GraphicsDebugPage::SetCameraFarClip(const std::string& text) {
    engine::Camera* camera = engine::Camera::main();
    // Tested before parsing, so without a camera there is no warning about the text, which may be
    // the NO_MAIN_CAMERA placeholder shown in the field.
    if (camera == nullptr) {
        return false;
    }
    const auto value = ParseDecimal(text);
    // The far plane must lie strictly beyond the near one: with near at 0.5, "0.5" is refused and
    // "0.6" accepted. To move from 0.5 and 100 to 200 and 500, set the far plane first, as a near
    // plane of 200 would be refused while far is still 100.
    if (!value || *value <= camera->m_nearClip || *value > std::numeric_limits<float>::max()) {
        Refused("far clip plane", text, "a number beyond the near clip plane");
        return false;
    }
    camera->m_farClip = static_cast<float>(*value);
    return true;
}

bool GraphicsDebugPage::SetCameraNearClip(const std::string& text) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const auto value = ParseDecimal(text);
    // The far plane already bounds the value from above, so no separate check against float's
    // maximum is needed. Zero is refused as well as negative numbers.
    if (!value || *value <= 0.0 || *value >= camera->m_farClip) {
        Refused("near clip plane", text, "a number above 0 and below the far clip plane");
        return false;
    }
    camera->m_nearClip = static_cast<float>(*value);
    return true;
}

// Reads the settings and writes them into the page's elements, changing no setting itself. The
// three helpers skip an element that is missing, so a call before the page is built, or after an
// element has gone, does no harm.
void GraphicsDebugPage::RefreshCaptions() {
    const engine::QualitySettings& q = Quality();
    auto caption = [](const engine::Ref<ZorbelDebugButton>& b, const std::string& text) {
        if (ZorbelDebugButton* button = b.Get()) {
            button->SetButtonText(text);
        }
    };
    auto line = [](const engine::Ref<ZorbelDebugText>& t, const std::string& text) {
        if (ZorbelDebugText* element = t.Get()) {
            element->SetText(text);
        }
    };
    // A field shows the current value unless someone is typing into it.
    auto field = [](const engine::Ref<ZorbelDebugInputField>& f, const std::string& text) {
        ZorbelDebugInputField* element = f.Get();
        // An element without an input field counts as not being typed into and takes the text.
        if (element != nullptr && (element->inputField() == nullptr || !element->inputField()->isFocused())) {
            element->SetText(text);
        }
    };
    const std::string pixelLights = std::to_string(q.pixelLightCount());
    line(m_pixelLightText, "Pixel Light Count: " + pixelLights);
    field(m_pixelLightField, pixelLights);
    caption(m_textureButton, "Texture Quailty: " + std::to_string(q.masterTextureLimit()));
    caption(m_anisotropicButton,
            std::string("Anisotropic Filtering: ") + engine::EnumDisplayName(q.anisotropicFiltering()));
    // In automatic mode the caption shows the level in effect, for example "4 (auto)"; otherwise
    // it shows the stored level, the one CycleAntiAliasing steps from.
    caption(m_antiAliasingButton,
            "AntiAliasing: " + (q.antiAliasingIsAutomatic() ? std::to_string(q.antiAliasing()) + " (auto)"
                                                            : std::to_string(q.values().antiAliasing)));
    caption(m_shadowMaskButton, std::string("Shadow Mask Mode: ") + engine::EnumDisplayName(q.shadowmaskMode()));
    caption(m_shadowQualityButton, std::string("Shadow: ") + engine::EnumDisplayName(q.shadows()));
    caption(m_shadowResolutionButton,
            std::string("Shadow Resolution ") + engine::EnumDisplayName(q.shadowResolution()));
    caption(m_shadowProjectionButton,
            std::string("Shadow Projection: ") + engine::EnumDisplayName(q.shadowProjection()));
    caption(m_shadowCascadeButton, "Shadow Cascade: " + std::to_string(q.shadowCascades()));
    caption(m_vSyncButton, "vSync: " + std::to_string(q.vSyncCount()));
    line(m_targetFpsText, "Target FPS: " + std::to_string(q.targetFrameRate()));
    field(m_targetFpsField, std::to_string(q.targetFrameRate()));
    line(m_shadowDistanceText, "Shadow Distance: " + Number(q.shadowDistance()));
    field(m_shadowDistanceField, Number(q.shadowDistance()));
    line(m_nearPlaneText, "Near Plane: " + Number(q.shadowNearPlaneOffset()));
    field(m_nearPlaneField, Number(q.shadowNearPlaneOffset()));
    // The clip planes are read afresh from whichever camera is main now, so a change of camera
    // shows at the next refresh.
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the placeholder goes into both the line and the field.
    const std::string far = camera != nullptr ? Number(camera->m_farClip) : NO_MAIN_CAMERA;
    const std::string near = camera != nullptr ? Number(camera->m_nearClip) : NO_MAIN_CAMERA;
    line(m_farClipText, "Camera Far Clip: " + far);
    field(m_farClipField, far);
    line(m_nearClipText, "Camera Near Clip: " + near);
    field(m_nearClipField, near);
}

} // namespace ZBDebug::DebugMenu
