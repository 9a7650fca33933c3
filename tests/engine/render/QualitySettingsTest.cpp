/*
 * Exercises the setters of the shared QualitySettings object: how they correct bad values and
 * warn, how the automatic anti-aliasing level follows the renderer's capabilities, and when
 * listeners are called. Because the object is shared, the fixture saves its values and
 * capabilities before each test and puts them back afterwards. Warnings are checked through a
 * LogCapture that lives only as long as the calls under test. The last test needs no fixture, as
 * it only looks up enum names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/QualitySettings.h"
#include "tests/common/LogCapture.h"

namespace {

using engine::QualitySettings;

// Each test works on its own instance's values through the shared one, restored afterwards.
class RenderQualitySettings : public ::testing::Test {
protected:
    // Both members are held by value, so later setter calls can't alter the saved state.
    void SetUp() override {
        m_saved = QualitySettings::Current().values();
        m_savedCaps = QualitySettings::Current().rendererCapabilities();
    }
    // Capabilities aren't part of Values and need their own call. Both must be restored, since the
    // automatic anti-aliasing level depends on the two together.
    void TearDown() override {
        QualitySettings::Current().Apply(m_saved);
        QualitySettings::Current().SetRendererCapabilities(m_savedCaps);
    }
    QualitySettings::Values m_saved;
    engine::RendererCapabilities m_savedCaps;
};

TEST_F(RenderQualitySettings, OutOfRangeValuesAreBroughtIntoRangeWithAWarning) {
    // The field name is also part of the expected warning text, so it must match the name the
    // setter logs. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    struct Case {
        const char* field;
        void (*set)(QualitySettings&);
        bool (*check)(const QualitySettings&);
    };
    // Anti-aliasing drops to the next lower level, 3 to 2 and 16 to 8, while -7 becomes 0 and
    // isn't taken as automatic. Cascades go from 3 to 2 in the same way. The other numbers are
    // held at the nearest limit, except the NaN made by 0.0f / 0.0f, which has no nearest limit
    // and ends as 3.
    const Case cases[] = {
        {"antiAliasing", [](QualitySettings& q) { q.SetAntiAliasing(3); },
         [](const QualitySettings& q) { return q.values().antiAliasing == 2; }},
        {"antiAliasing", [](QualitySettings& q) { q.SetAntiAliasing(16); },
         [](const QualitySettings& q) { return q.values().antiAliasing == 8; }},
        {"antiAliasing", [](QualitySettings& q) { q.SetAntiAliasing(-7); },
         [](const QualitySettings& q) { return q.values().antiAliasing == 0; }},
        {"vSyncCount", [](QualitySettings& q) { q.SetVSyncCount(9); },
         [](const QualitySettings& q) { return q.vSyncCount() == 4; }},
        {"targetFrameRate", [](QualitySettings& q) { q.SetTargetFrameRate(0); },
         [](const QualitySettings& q) { return q.targetFrameRate() == 1; }},
        {"masterTextureLimit", [](QualitySettings& q) { q.SetMasterTextureLimit(-1); },
         [](const QualitySettings& q) { return q.masterTextureLimit() == 0; }},
        {"pixelLightCount", [](QualitySettings& q) { q.SetPixelLightCount(-3); },
         [](const QualitySettings& q) { return q.pixelLightCount() == 0; }},
        {"shadows", [](QualitySettings& q) { q.SetShadows(static_cast<engine::ShadowQuality>(7)); },
         [](const QualitySettings& q) { return q.shadows() == engine::ShadowQuality::All; }},
        {"shadowCascades", [](QualitySettings& q) { q.SetShadowCascades(3); },
         [](const QualitySettings& q) { return q.shadowCascades() == 2; }},
        {"shadowDistance", [](QualitySettings& q) { q.SetShadowDistance(-5.0f); },
         [](const QualitySettings& q) { return q.shadowDistance() == 0.0f; }},
        {"shadowNearPlaneOffset", [](QualitySettings& q) { q.SetShadowNearPlaneOffset(0.0f / 0.0f); },
         [](const QualitySettings& q) { return q.shadowNearPlaneOffset() == 3.0f; }},
    };
    for (const Case& c : cases) {
        // Starts each case from the same values, and does so before the capture exists, so that
        // only the setter's own messages are in the log.
        QualitySettings::Current().Reset();
        testing_common::LogCapture log;
        c.set(QualitySettings::Current());
        EXPECT_TRUE(c.check(QualitySettings::Current())) << c.field;
        EXPECT_TRUE(log.HasContaining(std::string("Quality setting ") + c.field, engine::LogLevel::Warning)) << c.field;
    }
}

TEST_F(RenderQualitySettings, ValuesInRangeAreStoredAsGivenWithoutAWarning) {
    QualitySettings& q = QualitySettings::Current();
    testing_common::LogCapture log;
    for (int level : QualitySettings::ANTI_ALIASING_LEVELS) {
        q.SetAntiAliasing(level);
        EXPECT_EQ(q.antiAliasing(), level);
        // Choosing a level, 0 included, turns the automatic mode off.
        EXPECT_FALSE(q.antiAliasingIsAutomatic());
    }
    q.SetShadowCascades(4);
    q.SetVSyncCount(0);
    q.SetTargetFrameRate(144);
    q.SetShadowResolution(engine::ShadowResolution::VeryHigh);
    q.SetShadowDistance(12.5f);
    EXPECT_EQ(q.shadowCascades(), 4);
    EXPECT_EQ(q.vSyncCount(), 0);
    EXPECT_EQ(q.targetFrameRate(), 144);
    EXPECT_EQ(q.shadowResolution(), engine::ShadowResolution::VeryHigh);
    // Exact comparison is fine here: 12.5 has an exact float form and the setter must store it
    // unchanged.
    EXPECT_EQ(q.shadowDistance(), 12.5f);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(RenderQualitySettings, AutomaticAntiAliasingFollowsWhatTheRendererCanAfford) {
    struct Case {
        engine::RendererCapabilities caps;
        int expected;
    };
    // Software GL: 2x up to about 540x960, none at a phone's full resolution; hardware: 4x.
    constexpr int64_t SMALL = 540 * 960;
    constexpr int64_t PHONE = 1080 * 1920;
    // Each row gives software, maxSamples and framePixels. With software rendering a frame size of
    // 0 counts as small and gives 2, while fewer than 2 samples give 0. Hardware ignores the frame
    // size and takes 4, or less when maxSamples is lower, as in the row with 2.
    const Case cases[] = {
        {{true, 16, SMALL}, 2}, {{true, 4, SMALL}, 2},  {{true, 1, SMALL}, 0},   {{true, 0, SMALL}, 0},
        {{true, 16, PHONE}, 0}, {{true, 16, 0}, 2},     {{false, 16, PHONE}, 4}, {{false, 4, SMALL}, 4},
        {{false, 2, PHONE}, 2}, {{false, 0, SMALL}, 0},
    };
    QualitySettings& q = QualitySettings::Current();
    // Set once before the loop: each new set of capabilities has to update the level by itself and
    // leave the mode automatic.
    q.SetAntiAliasing(QualitySettings::ANTI_ALIASING_AUTO);
    for (const Case& c : cases) {
        q.SetRendererCapabilities(c.caps);
        EXPECT_EQ(q.antiAliasing(), c.expected)
            << c.caps.software << " " << c.caps.maxSamples << " " << c.caps.framePixels;
        EXPECT_TRUE(q.antiAliasingIsAutomatic());
    }
    // A chosen level stays whatever the renderer is.
    q.SetAntiAliasing(8);
    // In automatic mode these capabilities would give 0, and 8 is above their maxSamples of 4, yet
    // the chosen level is kept.
    q.SetRendererCapabilities({true, 4, PHONE});
    EXPECT_EQ(q.antiAliasing(), 8);
}

TEST_F(RenderQualitySettings, ListenersHearEveryEffectiveChangeAndOnlyThose) {
    QualitySettings& q = QualitySettings::Current();
    // Fixes the starting point before the listener is added: hardware with 8 samples gives an
    // automatic level of 4, and setting it up isn't heard.
    q.SetRendererCapabilities({false, 8, 0});
    q.SetAntiAliasing(QualitySettings::ANTI_ALIASING_AUTO);
    std::vector<int> heard;
    const int id = q.AddListener([&heard](const QualitySettings& s) { heard.push_back(s.antiAliasing()); });
    q.SetAntiAliasing(QualitySettings::ANTI_ALIASING_AUTO); // no change
    q.SetRendererCapabilities({false, 16, 0});              // same automatic level
    q.SetRendererCapabilities({true, 16, 0});               // automatic level drops to 2
    q.SetAntiAliasing(8);
    q.SetVSyncCount(q.vSyncCount()); // no change
    q.RemoveListener(id);
    q.SetAntiAliasing(0);
    // Of the calls made while listening, only two change anything: automatic 4 to 2, then 2 to the
    // chosen 8. Going from 8 to 16 samples leaves the level at 4 and stays silent, and the final 0
    // comes after the removal.
    EXPECT_EQ(heard, (std::vector<int>{2, 8}));
}

TEST_F(RenderQualitySettings, AListenerRemovedDuringANotificationIsNotCalled) {
    QualitySettings& q = QualitySettings::Current();
    int second = 0;
    // Declared ahead of both listeners and captured by reference, because the first listener needs
    // an id that is only known once the second has been added.
    int secondId = 0;
    const int firstId = q.AddListener([&](const QualitySettings&) { q.RemoveListener(secondId); });
    secondId = q.AddListener([&](const QualitySettings&) { ++second; });
    // Adding 1 makes this a real change, as setting the current value would notify no one. The
    // first listener then removes the second before its turn comes.
    q.SetTargetFrameRate(q.targetFrameRate() + 1);
    // The second listener is already gone by now. The first refers to locals of this test, so it
    // must not outlive them in the shared object.
    q.RemoveListener(firstId);
    EXPECT_EQ(second, 0);
}

TEST(RenderQualityEnums, EveryValueHasADisplayName) {
    EXPECT_STREQ(engine::EnumDisplayName(engine::ShadowQuality::HardOnly), "HardOnly");
    EXPECT_STREQ(engine::EnumDisplayName(engine::AnisotropicFiltering::ForceEnable), "ForceEnable");
    EXPECT_STREQ(engine::EnumDisplayName(engine::ShadowmaskMode::DistanceShadowmask), "DistanceShadowmask");
    EXPECT_STREQ(engine::EnumDisplayName(engine::ShadowResolution::VeryHigh), "VeryHigh");
    EXPECT_STREQ(engine::EnumDisplayName(engine::ShadowProjection::CloseFit), "CloseFit");
    // The empty braces only pick the enum type; the call returns the names of all its values.
    EXPECT_EQ(engine::EnumDisplayNames(engine::ShadowResolution{}).size(), 4u);
    // A number outside the enum gives a printable placeholder instead of a null pointer.
    EXPECT_STREQ(engine::EnumDisplayName(static_cast<engine::ShadowProjection>(5)), "?");
}

} // namespace
