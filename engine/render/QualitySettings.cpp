/*
 * Keeps the quality values behind one validating gate. Each setter copies the current values,
 * changes one field and hands the copy to Apply, which brings the fields into range, stores the
 * result and notifies listeners only if something differs. SetRendererCapabilities leaves the
 * stored values alone and notifies when the effective sample count, shadow map size or shadow
 * filter changes. Those effective values are not stored but derived on each read from the settings
 * and m_caps.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

// These tables must follow the order of their enumerators. Their lengths are also the ranges
// ClampEnum enforces, so an enumerator added without a name here would be clamped away.
constexpr const char* ANISOTROPIC_NAMES[] = {"Disable", "Enable", "ForceEnable"};
constexpr const char* SHADOW_QUALITY_NAMES[] = {"Disable", "HardOnly", "All"};
constexpr const char* SHADOWMASK_NAMES[] = {"Shadowmask", "DistanceShadowmask"};
constexpr const char* SHADOW_RESOLUTION_NAMES[] = {"Low", "Medium", "High", "VeryHigh"};
constexpr const char* SHADOW_PROJECTION_NAMES[] = {"CloseFit", "StableFit"};

void Warn(const char* field, const std::string& given, const std::string& used) {
    Log::Warning(fmt::format("Quality setting {} = {} is out of range; using {}", field, given, used));
}

void ClampInt(int& value, int low, int high, const char* field) {
    const int clamped = std::clamp(value, low, high);
    if (clamped != value) {
        Warn(field, std::to_string(value), std::to_string(clamped));
        value = clamped;
    }
}

void ClampMetres(float& value, const char* field, float fallback) {
    // Finite negatives become 0, while NaN and the infinities take the fallback, since clamping
    // them gives no usable distance. NaN compares unequal to everything, so it also passes the
    // test below and is replaced.
    const float fixed = std::isfinite(value) ? std::max(value, 0.0f) : fallback;
    if (fixed != value) {
        Warn(field, fmt::format("{}", value), fmt::format("{}", fixed));
        value = fixed;
    }
}

template <class E> void ClampEnum(E& value, const char* field) {
    // The value-initialised E{} serves only to select the overload for this enumeration.
    const auto count = static_cast<int>(EnumDisplayNames(E{}).size());
    int raw = static_cast<int>(value);
    ClampInt(raw, 0, count - 1, field);
    value = static_cast<E>(raw);
}

// The largest allowed MSAA level not above `samples`.
int AllowedSamples(int samples) {
    // The levels are in ascending order, so the last match is the largest: 6 gives 4, and a
    // negative count matches none and gives 0.
    int best = 0;
    for (int level : QualitySettings::ANTI_ALIASING_LEVELS) {
        if (level <= samples) {
            best = level;
        }
    }
    return best;
}

} // namespace

std::span<const char* const> EnumDisplayNames(AnisotropicFiltering) {
    return ANISOTROPIC_NAMES;
}
std::span<const char* const> EnumDisplayNames(ShadowQuality) {
    return SHADOW_QUALITY_NAMES;
}
std::span<const char* const> EnumDisplayNames(ShadowmaskMode) {
    return SHADOWMASK_NAMES;
}
std::span<const char* const> EnumDisplayNames(ShadowResolution) {
    return SHADOW_RESOLUTION_NAMES;
}
std::span<const char* const> EnumDisplayNames(ShadowProjection) {
    return SHADOW_PROJECTION_NAMES;
}

QualitySettings& QualitySettings::Current() {
    static QualitySettings s_current;
    return s_current;
}

void QualitySettings::Apply(Values v) {
    // The automatic marker is -1 and has to skip this step, or AllowedSamples would turn it into 0
    // and switch anti-aliasing off.
    if (v.antiAliasing != ANTI_ALIASING_AUTO) {
        const int allowed = AllowedSamples(v.antiAliasing);
        if (allowed != v.antiAliasing) {
            Warn("antiAliasing", std::to_string(v.antiAliasing), std::to_string(allowed));
            v.antiAliasing = allowed;
        }
    }
    ClampInt(v.vSyncCount, 0, MAX_VSYNC_COUNT, "vSyncCount");
    ClampInt(v.targetFrameRate, 1, 1000, "targetFrameRate");
    ClampInt(v.masterTextureLimit, 0, MAX_TEXTURE_LIMIT, "masterTextureLimit");
    ClampEnum(v.anisotropicFiltering, "anisotropicFiltering");
    ClampInt(v.pixelLightCount, 0, 1 << 16, "pixelLightCount");
    ClampEnum(v.shadows, "shadows");
    ClampEnum(v.shadowmaskMode, "shadowmaskMode");
    ClampEnum(v.shadowResolution, "shadowResolution");
    ClampEnum(v.shadowProjection, "shadowProjection");
    if (v.shadowCascades != 1 && v.shadowCascades != 2 && v.shadowCascades != 4) {
        // Rounds down to a supported count, with 1 as the floor: 0 gives 1, 3 gives 2 and 7 gives
        // 4.
        const int used = v.shadowCascades < 2 ? 1 : v.shadowCascades < 4 ? 2 : 4;
        Warn("shadowCascades", std::to_string(v.shadowCascades), std::to_string(used));
        v.shadowCascades = used;
    }
    ClampMetres(v.shadowDistance, "shadowDistance", Values{}.shadowDistance);
    ClampMetres(v.shadowNearPlaneOffset, "shadowNearPlaneOffset", Values{}.shadowNearPlaneOffset);
    // Compared after clamping, so a request for vSyncCount 9 while 4 is stored warns but notifies
    // nobody. The floats are finite by now; a NaN would never equal itself and would make every
    // call look like a change.
    if (v == m_values) {
        return;
    }
    // Stored before notifying, so that listeners read the new values.
    m_values = v;
    Notify();
}

int QualitySettings::antiAliasing() const {
    return antiAliasingIsAutomatic() ? AutomaticAntiAliasing(m_caps) : m_values.antiAliasing;
}

#define ENGINE_QUALITY_SETTER(Name, Type, field)                                                                       \
    void QualitySettings::Name(Type value) {                                                                           \
        Values v = m_values;                                                                                           \
        v.field = value;                                                                                               \
        Apply(v);                                                                                                      \
    }
ENGINE_QUALITY_SETTER(SetAntiAliasing, int, antiAliasing)
ENGINE_QUALITY_SETTER(SetVSyncCount, int, vSyncCount)
ENGINE_QUALITY_SETTER(SetTargetFrameRate, int, targetFrameRate)
ENGINE_QUALITY_SETTER(SetMasterTextureLimit, int, masterTextureLimit)
ENGINE_QUALITY_SETTER(SetAnisotropicFiltering, AnisotropicFiltering, anisotropicFiltering)
ENGINE_QUALITY_SETTER(SetPixelLightCount, int, pixelLightCount)
ENGINE_QUALITY_SETTER(SetShadows, ShadowQuality, shadows)
ENGINE_QUALITY_SETTER(SetShadowmaskMode, ShadowmaskMode, shadowmaskMode)
ENGINE_QUALITY_SETTER(SetShadowResolution, ShadowResolution, shadowResolution)
ENGINE_QUALITY_SETTER(SetShadowProjection, ShadowProjection, shadowProjection)
ENGINE_QUALITY_SETTER(SetShadowCascades, int, shadowCascades)
ENGINE_QUALITY_SETTER(SetShadowDistance, float, shadowDistance)
ENGINE_QUALITY_SETTER(SetShadowNearPlaneOffset, float, shadowNearPlaneOffset)
#undef ENGINE_QUALITY_SETTER

void QualitySettings::SetRendererCapabilities(RendererCapabilities caps) {
    caps.maxSamples = std::max(caps.maxSamples, 0);
    // The effective values depend on m_caps, so they are taken before it is replaced and compared
    // afterwards. With a fixed anti-aliasing level, for example, a new maxSamples alone notifies
    // nobody.
    const int samplesBefore = antiAliasing();
    const int mapBefore = shadowMapSize();
    const ShadowFilter filterBefore = shadowFilter();
    m_caps = caps;
    if (antiAliasing() != samplesBefore || shadowMapSize() != mapBefore || shadowFilter() != filterBefore) {
        Notify();
    }
}

int QualitySettings::ShadowMapSize(ShadowResolution resolution, const RendererCapabilities& caps) {
    // The clamp keeps the shift below within 0 to 3 even for a value cast from outside the
    // enumeration. Each level doubles the side: VeryHigh on hardware is 512 << 3 = 4096.
    const int level = std::clamp(static_cast<int>(resolution), 0, 3);
    return (caps.software ? 256 : 512) << level;
}

ShadowFilter QualitySettings::EffectiveShadowFilter(ShadowQuality quality, const RendererCapabilities& caps) {
    switch (quality) {
    case ShadowQuality::Disable:
        return ShadowFilter::None;
    case ShadowQuality::HardOnly:
        return ShadowFilter::Hard;
    case ShadowQuality::All:
        break;
    }
    return caps.software ? ShadowFilter::Bilinear : ShadowFilter::Smooth;
}

int QualitySettings::AutomaticAntiAliasing(const RendererCapabilities& caps) {
    // A 720 × 1280 frame has 921600 pixels, above the limit of 727040, and gets no MSAA. A size of
    // 0, not known yet, passes as small.
    if (caps.software && caps.framePixels > SOFTWARE_MSAA_MAX_PIXELS) {
        return 0;
    }
    const int wanted = caps.software ? 2 : 4;
    if (caps.maxSamples >= wanted) {
        return wanted;
    }
    // Reached when the context offers less than wanted: hardware with a maximum of 2 still gets 2,
    // and anything lower gets none.
    return caps.maxSamples >= 2 ? 2 : 0;
}

int QualitySettings::AddListener(Listener listener) {
    // Ids count upward and are not handed out again after a removal, so a stale id cannot remove
    // someone else's listener.
    const int id = m_nextListener++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
}

void QualitySettings::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
}

void QualitySettings::Notify() {
    // Over a snapshot of the ids, so that a listener may add or remove listeners; one removed during
    // this notification is not called any more.
    std::vector<int> ids;
    ids.reserve(m_listeners.size());
    for (const Entry& e : m_listeners) {
        ids.push_back(e.id);
    }
    for (int id : ids) {
        // Searched afresh for each id, because an earlier listener may have removed this entry or
        // made the vector reallocate. A listener added meanwhile is not in ids and first hears of
        // the next change.
        const auto it =
            std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it != m_listeners.end()) {
            const Listener listener = it->listener; // the call may change the list
            listener(*this);
        }
    }
}

} // namespace engine
