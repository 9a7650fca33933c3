#pragma once
// The game's graphics quality settings in one place: what the renderer, the frame loop and the debug
// menu read and change. Every field is stored and readable even where the renderer cannot honour it
// yet (texture limit, anisotropic filtering, pixel lights, shadowmask mode, more than one cascade); the GL
// renderer honours the MSAA level and the shadows (quality, resolution, distance, near-plane offset), the
// window the vsync count and the runner's pacing the target frame rate.
// Ranges are enforced in one place (`Apply`): an out-of-range value is brought into range with a warning.
// Main thread only; listeners run synchronously inside the change, in the order they were added.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

enum class AnisotropicFiltering : int32_t { Disable, Enable, ForceEnable };
enum class ShadowQuality : int32_t { Disable, HardOnly, All };
enum class ShadowmaskMode : int32_t { Shadowmask, DistanceShadowmask };
enum class ShadowResolution : int32_t { Low, Medium, High, VeryHigh };
enum class ShadowProjection : int32_t { CloseFit, StableFit };
// How a shadow edge is filtered, as the renderer draws it: Hard is one depth comparison (a texel-sized
// step); Bilinear weighs the four nearest comparisons (a soft edge one texel wide); Smooth takes four
// bilinear comparisons around the point (a soft edge about two texels wide).
enum class ShadowFilter : int32_t { None, Hard, Bilinear, Smooth };

// Display names, indexed by the enumeration's value.
std::span<const char* const> EnumDisplayNames(AnisotropicFiltering);
std::span<const char* const> EnumDisplayNames(ShadowQuality);
std::span<const char* const> EnumDisplayNames(ShadowmaskMode);
std::span<const char* const> EnumDisplayNames(ShadowResolution);
std::span<const char* const> EnumDisplayNames(ShadowProjection);
// The name of one value ("?" for a value outside the enumeration).
template <class E> const char* EnumDisplayName(E value) {
    const auto names = EnumDisplayNames(E{});
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "?";
}

// What the renderer in use can afford; it reports this once it knows its context.
struct RendererCapabilities {
    bool software = false;   // a CPU rasteriser (llvmpipe, softpipe, swrast)
    int maxSamples = 0;      // the context's most MSAA samples per pixel
    int64_t framePixels = 0; // the size of the frame it draws (0: not known yet)
};

class QualitySettings {
public:
    // The automatic anti-aliasing level: chosen from the renderer's capabilities.
    static constexpr int ANTI_ALIASING_AUTO = -1;
    static constexpr std::array<int, 5> ANTI_ALIASING_LEVELS{0, 1, 2, 4, 8};
    static constexpr int MAX_VSYNC_COUNT = 4;
    static constexpr int MAX_TEXTURE_LIMIT = 3;

    // The stored values. Defaults are the shipped game's.
    struct Values {
        int antiAliasing = ANTI_ALIASING_AUTO; // MSAA samples 0/1/2/4/8 (0 and 1: none), or automatic
        int vSyncCount = 1;                    // 0: no vsync; n: present every n-th vertical blank (0..4)
        int targetFrameRate = 60;              // frames per second the loop paces to (≥ 1)
        int masterTextureLimit = 0;            // mip levels dropped from every texture (0..3)
        AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
        int pixelLightCount = 4; // per-pixel lights per object (≥ 0)
        ShadowQuality shadows = ShadowQuality::All;
        ShadowmaskMode shadowmaskMode = ShadowmaskMode::DistanceShadowmask;
        ShadowResolution shadowResolution = ShadowResolution::Medium;
        ShadowProjection shadowProjection = ShadowProjection::StableFit;
        int shadowCascades = 2;             // 1, 2 or 4
        float shadowDistance = 40.0f;       // metres from the camera that cast shadows (≥ 0)
        float shadowNearPlaneOffset = 3.0f; // metres the shadow camera's near plane is pulled back (≥ 0)

        bool operator==(const Values&) const = default;
    };

    // The one instance the game uses.
    static QualitySettings& Current();

    const Values& values() const { return m_values; }
    // Stores `values` after bringing each field into range (warning about each one that was not);
    // listeners hear about it when anything changed.
    void Apply(Values values);
    // Back to the defaults (listeners notified when that changes anything).
    void Reset() { Apply(Values{}); }

    // The effective MSAA level: the automatic choice resolved against the renderer's capabilities.
    int antiAliasing() const;
    bool antiAliasingIsAutomatic() const { return m_values.antiAliasing == ANTI_ALIASING_AUTO; }
    int vSyncCount() const { return m_values.vSyncCount; }
    int targetFrameRate() const { return m_values.targetFrameRate; }
    int masterTextureLimit() const { return m_values.masterTextureLimit; }
    AnisotropicFiltering anisotropicFiltering() const { return m_values.anisotropicFiltering; }
    int pixelLightCount() const { return m_values.pixelLightCount; }
    ShadowQuality shadows() const { return m_values.shadows; }
    ShadowmaskMode shadowmaskMode() const { return m_values.shadowmaskMode; }
    ShadowResolution shadowResolution() const { return m_values.shadowResolution; }
    ShadowProjection shadowProjection() const { return m_values.shadowProjection; }
    int shadowCascades() const { return m_values.shadowCascades; }
    float shadowDistance() const { return m_values.shadowDistance; }
    float shadowNearPlaneOffset() const { return m_values.shadowNearPlaneOffset; }
    // The shadow map's side in texels for the stored resolution on the renderer in use.
    int shadowMapSize() const { return ShadowMapSize(m_values.shadowResolution, m_caps); }
    // The filter the renderer draws shadow edges with: None when shadows are off, Hard for HardOnly, and for
    // All the soft filter the renderer can afford.
    ShadowFilter shadowFilter() const { return EffectiveShadowFilter(m_values.shadows, m_caps); }

    // One field at a time, through the same validation as Apply.
    void SetAntiAliasing(int samples); // ANTI_ALIASING_AUTO for the automatic choice
    void SetVSyncCount(int count);
    void SetTargetFrameRate(int fps);
    void SetMasterTextureLimit(int limit);
    void SetAnisotropicFiltering(AnisotropicFiltering mode);
    void SetPixelLightCount(int count);
    void SetShadows(ShadowQuality quality);
    void SetShadowmaskMode(ShadowmaskMode mode);
    void SetShadowResolution(ShadowResolution resolution);
    void SetShadowProjection(ShadowProjection projection);
    void SetShadowCascades(int cascades);
    void SetShadowDistance(float metres);
    void SetShadowNearPlaneOffset(float metres);

    // The renderer reports what it can afford; the automatic anti-aliasing level and the shadow map size and
    // filter follow (listeners are notified when an effective value changes).
    void SetRendererCapabilities(RendererCapabilities caps);
    const RendererCapabilities& rendererCapabilities() const { return m_caps; }
    // The automatic MSAA level for a renderer: software rasterisers pay for every sample on the CPU, so
    // they get 2× up to about a 540×960 frame and none above (a phone-sized frame's pixels are small enough
    // that its edges stay clean); hardware gets 4×; always within what the context offers.
    static constexpr int64_t SOFTWARE_MSAA_MAX_PIXELS = 640 * 1136;
    static int AutomaticAntiAliasing(const RendererCapabilities& caps);
    // Shadow map sides per resolution: hardware 512 / 1024 / 2048 / 4096 texels; a software rasteriser
    // draws and filters every texel on the CPU, so it gets half that (256 / 512 / 1024 / 2048).
    static int ShadowMapSize(ShadowResolution resolution, const RendererCapabilities& caps);
    // Soft shadows (All) are Smooth on hardware and Bilinear on a software rasteriser, where each extra
    // comparison costs every shaded pixel.
    static ShadowFilter EffectiveShadowFilter(ShadowQuality quality, const RendererCapabilities& caps);

    using Listener = std::function<void(const QualitySettings&)>;
    // Returns an id for RemoveListener. Listeners may add or remove listeners while being notified.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    void Notify();

    Values m_values;
    RendererCapabilities m_caps;
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    int m_nextListener = 1;
};

} // namespace engine
