#pragma once
// How the brain moves from one live virtual camera to the next: a cut, or a blend of position,
// rotation and field of view over a time. Custom blends name the cameras (their object names);
// "**ANY CAMERA**" matches any camera on that side.

#include <string>

#include "engine/content/EnumNames.h"

namespace engine {

enum class BlendStyle : int32_t { Cut = 0, EaseInOut = 1, Linear = 2 };

struct CameraBlendDefinition {
    static void Reflect(auto& t) {
        t.Field("m_style", &CameraBlendDefinition::m_style).Field("m_time", &CameraBlendDefinition::m_time);
    }
    BlendStyle m_style = BlendStyle::EaseInOut;
    float m_time = 2.0f; // seconds; 0 or less is a cut

    bool IsCut() const { return m_style == BlendStyle::Cut || !(m_time > 0.0f); }
    // Weight of the incoming camera at normalised blend time t (clamped to [0, 1]).
    float Weight(float t) const {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        switch (m_style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
            break;
        }
        return t * t * (3.0f - 2.0f * t);
    }
};

// One authored exception to the default blend.
struct CustomBlend {
    static void Reflect(auto& t) {
        t.Field("m_from", &CustomBlend::m_from)
            .Field("m_to", &CustomBlend::m_to)
            .Field("m_blend", &CustomBlend::m_blend);
    }
    std::string m_from; // camera object name, or ANY_CAMERA
    std::string m_to;
    CameraBlendDefinition m_blend;
};

inline constexpr const char* ANY_CAMERA = "**ANY CAMERA**";

template <> struct EnumNames<BlendStyle> {
    static std::vector<std::pair<const char*, BlendStyle>> Get() {
        return {{"Cut", BlendStyle::Cut}, {"EaseInOut", BlendStyle::EaseInOut}, {"Linear", BlendStyle::Linear}};
    }
};

} // namespace engine
