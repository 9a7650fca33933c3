#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"

namespace {

// The build copies the game's font into the content folder; the system copy serves when it is missing.
const engine::FontAtlas& Font() {
    static const std::unique_ptr<engine::FontAtlas> s_font = [] {
        auto font =
            engine::FontAtlas::Load(std::string(PATROLDAY_TEST_CONTENT_DIR) + "/fonts/LiberationSans-Regular.ttf");
        if (!font) {
            font = engine::FontAtlas::Load("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
        }
        return font;
    }();
    if (!s_font) {
        ADD_FAILURE() << "LiberationSans-Regular.ttf not found";
        std::abort();
    }
    return *s_font;
}

}  // namespace

// Liberation Sans is metric-compatible with Arial: 2048 units per em, 'M' 1706, 'i' 455, space 569, and
// ascent + descent + gap = 1854 + 434 + 67. Getting these right proves the size means the em size.
TEST(EngineRenderFontAtlas, MetricsFollowTheEmSize) {
    const auto& font = Font();
    EXPECT_NEAR(font.Advance('M', 2048.0f), 1706.0f, 0.5f);
    EXPECT_NEAR(font.Advance('i', 2048.0f), 455.0f, 0.5f);
    EXPECT_NEAR(font.Advance(' ', 2048.0f), 569.0f, 0.5f);
    EXPECT_NEAR(font.LineHeight(2048.0f), 1854.0f + 434.0f + 67.0f, 0.5f);
    EXPECT_NEAR(font.Ascent(2048.0f), 1854.0f, 0.5f);
    EXPECT_NEAR(font.Descent(2048.0f), -434.0f, 0.5f);
    EXPECT_LT(font.Kerning('A', 'V', 20.0f), 0.0f);
}

TEST(EngineRenderFontAtlas, MeasureTable) {
    const auto& font = Font();
    const float size = 20.0f;
    const float line = font.LineHeight(size);
    const float m = font.Advance('M', size);
    struct Case {
        const char* text;
        float width;
        float height;
    };
    const Case cases[] = {
        {"", 0.0f, 0.0f},
        {"M", m, line},
        {"MM", 2.0f * m, line},
        {"MMM\nM", 3.0f * m, 2.0f * line},
        {"M\nMMM", 3.0f * m, 2.0f * line},
        {"M\n", m, 2.0f * line},
        {"AV", font.Advance('A', size) + font.Advance('V', size) + font.Kerning('A', 'V', size), line},
        // Characters outside the atlas and broken UTF-8 measure as '?'.
        {"\xE4\xB8\xAD", font.Advance('?', size), line},
        {"\xC3", font.Advance('?', size), line},
        {"\xC2\xA9", font.Advance(0xA9, size), line},  // © is in Latin-1
        {"\xE2\x80\xA6", font.Advance(0x2026, size), line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::TextSize measured = font.Measure(c.text, size);
        EXPECT_NEAR(measured.width, c.width, 1e-3f);
        EXPECT_NEAR(measured.height, c.height, 1e-3f);
    }
    EXPECT_NE(font.Advance(0xA9, size), font.Advance('?', size));
    EXPECT_NEAR(font.Measure("Pull over", 40.0f).width, 2.0f * font.Measure("Pull over", 20.0f).width, 1e-3f);
}

TEST(EngineRenderFontAtlas, WrapTable) {
    const auto& font = Font();
    const float size = 20.0f;
    const float word = font.Measure("aaaa", size).width;
    const float space = font.Advance(' ', size);
    struct Case {
        std::string text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", 100.0f, {}},
        {"aaaa aaaa", 0.0f, {"aaaa aaaa"}},
        {"aaaa aaaa", 2.0f * word + space + 0.5f, {"aaaa aaaa"}},
        {"aaaa aaaa", 2.0f * word + space - 0.5f, {"aaaa", "aaaa"}},
        // Spaces at the break go; spaces inside a line stay.
        {"aaaa    aaaa", word + 0.5f, {"aaaa", "aaaa"}},
        {"aaaa a a", word + 0.5f, {"aaaa", "a a"}},
        // Hard breaks always break and keep empty lines.
        {"aaaa\n\naaaa", 1000.0f, {"aaaa", "", "aaaa"}},
        // A word wider than the box breaks between characters.
        {"aaaaaaaa", word + 0.5f, {"aaaa", "aaaa"}},
        // Even a box narrower than one character takes one character per line.
        {"aaa", 1.0f, {"a", "a", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @ " + std::to_string(c.maxWidth));
        EXPECT_EQ(font.Wrap(c.text, size, c.maxWidth), c.lines);
    }
}

TEST(EngineRenderFontAtlas, WrappedLinesFitAndKeepEveryWord) {
    const auto& font = Font();
    const std::string text =
        "Drag to aim the laser at a car. Cars over the limit show their speed in red; pull them over, "
        "check the driver and give a verdict.";
    for (float maxWidth : {60.0f, 120.0f, 200.0f, 333.0f}) {
        SCOPED_TRACE(maxWidth);
        const auto lines = font.Wrap(text, 16.0f, maxWidth);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(font.Measure(line, 16.0f).width, maxWidth + 1e-3f) << line;
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text);
        const engine::TextSize box = font.MeasureWrapped(text, 16.0f, maxWidth);
        EXPECT_NEAR(box.height, static_cast<float>(lines.size()) * font.LineHeight(16.0f), 1e-3f);
        EXPECT_LE(box.width, maxWidth + 1e-3f);
    }
}

TEST(EngineRenderFontAtlas, LayoutPlacesGlyphsOnTheBaselineWithinTheAtlas) {
    const auto& font = Font();
    std::vector<engine::GlyphQuad> quads;
    EXPECT_EQ(font.Layout("A b\nC", 32.0f, {100.0f, 200.0f}, quads), 3);  // the space has no quad
    ASSERT_EQ(quads.size(), 3u);
    // 'A' starts near the pen and spans the baseline upwards (the quad carries the distance-field margin).
    EXPECT_NEAR(quads[0].min.x, 100.0f, 6.0f);
    EXPECT_LT(quads[0].min.y, 200.0f);
    EXPECT_GT(quads[0].max.y, 200.0f + 0.6f * 32.0f);
    EXPECT_GT(quads[1].min.x, quads[0].max.x - 6.0f);
    // 'C' is on the second line, back at the left edge.
    EXPECT_NEAR(quads[2].min.x, quads[0].min.x, 3.0f);
    EXPECT_NEAR(quads[2].min.y, quads[0].min.y - font.LineHeight(32.0f), 3.0f);
    for (const auto& q : quads) {
        EXPECT_GE(q.uv.x, 0.0f);
        EXPECT_LE(q.uv.z, 1.0f);
        EXPECT_LT(q.uv.x, q.uv.z);
        EXPECT_LT(q.uv.y, q.uv.w);  // v runs up like the quad
    }
}

TEST(EngineRenderFontAtlas, BitmapHoldsADistanceFieldInsideEachGlyphRect) {
    const auto& font = Font();
    const engine::FontAtlasBitmap& bitmap = font.Bitmap();
    ASSERT_GT(bitmap.width, 0);
    ASSERT_EQ(bitmap.pixels.size(), static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    std::vector<engine::GlyphQuad> quads;
    font.Layout("I", 48.0f, {0.0f, 0.0f}, quads);
    ASSERT_EQ(quads.size(), 1u);
    // The centre of the 'I' stem is inside the glyph (above the edge value), its rect corner is outside.
    const auto at = [&](float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(bitmap.width));
        const int y = static_cast<int>(v * static_cast<float>(bitmap.height));
        return bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x)];
    };
    const glm::vec4 uv = quads[0].uv;
    EXPECT_GT(at((uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f), 128);
    EXPECT_LT(at(uv.x + 0.5f / static_cast<float>(bitmap.width), uv.y + 0.5f / static_cast<float>(bitmap.height)), 128);
}

TEST(EngineRenderFontAtlas, MissingOrBrokenFontLogsAndReturnsNull) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](const engine::LogRecord& r) {
        if (r.level == engine::LogLevel::Error) {
            errors.push_back(r.message);
        }
    });
    EXPECT_EQ(engine::FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(engine::FontAtlas::FromMemory(std::vector<uint8_t>(64, 7)), nullptr);
    // A truncated copy of a real font: its table directory points past the end of the file.
    const auto truncated = std::filesystem::temp_directory_path() / "patrolday-truncated.ttf";
    {
        std::ifstream in("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", std::ios::binary);
        std::vector<char> head(4096);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary).write(head.data(), in.gcount());
    }
    EXPECT_EQ(engine::FontAtlas::Load(truncated.string()), nullptr);
    std::filesystem::remove(truncated);
    engine::Log::Unsubscribe(id);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Font file not found: /nonexistent/font.ttf");
    EXPECT_EQ(errors[1], "Not a usable TrueType font: " + truncated.string());
}

namespace {

std::string ContentOrSystem(const char* file, const char* system) {
    const std::string content = std::string(PATROLDAY_TEST_CONTENT_DIR) + "/fonts/" + file;
    return std::filesystem::exists(content) ? content : std::string(system);
}

std::string MainFontPath() {
    return ContentOrSystem("LiberationSans-Regular.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
}

std::string FallbackFontPath() {
    return ContentOrSystem("DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
}

std::string HangulFontPath() {
    return ContentOrSystem("NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
}

std::string DisplayFontPath() {
    return ContentOrSystem("Lato-Black.ttf", "/usr/share/fonts/truetype/lato/Lato-Black.ttf");
}

// Whether the atlas at this quad's centre holds the inside of a glyph.
bool InkAtCentre(const engine::FontAtlasBitmap& bitmap, const engine::GlyphQuad& q) {
    // A CJK stroke need not cross the exact centre: look at the best of a small grid around it.
    int best = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const float u = (q.uv.x + q.uv.z) * 0.5f + static_cast<float>(dx) * (q.uv.z - q.uv.x) / 16.0f;
            const float v = (q.uv.y + q.uv.w) * 0.5f + static_cast<float>(dy) * (q.uv.w - q.uv.y) / 16.0f;
            const int x = static_cast<int>(u * static_cast<float>(bitmap.width));
            const int y = static_cast<int>(v * static_cast<float>(bitmap.height));
            best = std::max<int>(best, bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) +
                                                     static_cast<size_t>(x)]);
        }
    }
    return best > 128;
}

}  // namespace

// Chinese, Japanese and Korean names come from the fallback font: each character gets its own glyph
// (not the '?'), measured with the fallback's metrics, and drawn from ink rasterised into the atlas when
// first met, also after the atlas was baked.
TEST(EngineRenderFontAtlas, FallbackFontDrawsChineseJapaneseAndKorean) {
    auto font = engine::FontAtlas::Load(MainFontPath());
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->AddFallbackFile(FallbackFontPath()));
    ASSERT_TRUE(font->AddFallbackFile(HangulFontPath()));
    const float question = font->Advance('?', 32.0f);
    const std::vector<std::string> names = {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E",  // 王小明
                                            "\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89",  // さくら
                                            "\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80"}; // 김민준
    const engine::FontAtlasBitmap& bitmap = font->Bitmap();  // baked before the characters are met
    int dirtyFirst = 0;
    int dirtyEnd = 0;
    EXPECT_FALSE(font->TakeDirtyRows(dirtyFirst, dirtyEnd));
    for (const std::string& name : names) {
        // A full-width character is about one em wide, far wider than '?'.
        EXPECT_GT(font->Measure(name, 32.0f).width, 3.0f * 0.8f * 32.0f) << name;
        EXPECT_GT(font->Measure(name, 32.0f).width, 3.0f * question * 1.5f) << name;
        std::vector<engine::GlyphQuad> quads;
        ASSERT_EQ(font->Layout(name, 32.0f, {0.0f, 0.0f}, quads), 3) << name;
        EXPECT_NE(quads[0].uv, quads[1].uv) << name;
        for (const auto& q : quads) {
            EXPECT_TRUE(InkAtCentre(bitmap, q)) << name;
            EXPECT_LE(q.uv.z, 1.0f);
            EXPECT_LT(q.uv.y, q.uv.w);
        }
    }
    ASSERT_TRUE(font->TakeDirtyRows(dirtyFirst, dirtyEnd));
    EXPECT_LT(dirtyFirst, dirtyEnd);
    EXPECT_LE(dirtyEnd, bitmap.height);
    EXPECT_FALSE(font->TakeDirtyRows(dirtyFirst, dirtyEnd));
    // Characters no font has stay '?'; Latin text measures as without the fallback.
    EXPECT_NEAR(font->Advance(0x10FFFD, 32.0f), question, 1e-4f);
    EXPECT_NEAR(font->Measure("Patrol Day", 32.0f).width, Font().Measure("Patrol Day", 32.0f).width, 1e-3f);
}

// The UI and the renderer ask for the same file: one atlas, one bake for the whole process.
TEST(EngineRenderFontAtlas, SharedAtlasIsLoadedAndBakedOnce) {
    const int bakesBefore = engine::FontAtlas::BakeCount();
    engine::FontAtlas* first = engine::FontAtlas::Shared(MainFontPath(), {FallbackFontPath()});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::FontAtlas::Shared(MainFontPath(), {FallbackFontPath()}), first);
    first->Bitmap();  // bakes, unless an earlier test of this process drew with it already
    const int bakesAfterFirst = engine::FontAtlas::BakeCount();
    EXPECT_LE(bakesAfterFirst - bakesBefore, 1);
    engine::FontAtlas::Shared(MainFontPath(), {FallbackFontPath()})->Bitmap();
    first->Bitmap();
    EXPECT_EQ(engine::FontAtlas::BakeCount(), bakesAfterFirst);
}

// A display face joins the main font's atlas: its own metrics, kerning and glyphs, drawn from the same bitmap,
// while the main font measures and draws exactly as before.
TEST(EngineRenderFontAtlas, ASecondFaceMeasuresAndDrawsAsItsOwnFont) {
    auto atlas = engine::FontAtlas::Load(MainFontPath());
    auto alone = engine::FontAtlas::Load(DisplayFontPath());
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(atlas->AddFaceFile(DisplayFontPath()), 1);
    ASSERT_EQ(atlas->FaceCount(), 2);
    const float size = 64.0f;
    for (const char* text : {"SHIFT COMPLETE!", "RIGHT CALL!", "Patrol Day", "AV To",
                             "\xC3\x89t\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC"
                             "5"}) {
        EXPECT_NEAR(atlas->Measure(text, size, 1).width, alone->Measure(text, size).width, 1e-3f) << text;
        EXPECT_NEAR(atlas->Measure(text, size, 0).width, Font().Measure(text, size).width, 1e-3f) << text;
    }
    EXPECT_NEAR(atlas->Kerning('A', 'V', size, 1), alone->Kerning('A', 'V', size), 1e-4f);
    EXPECT_NEAR(atlas->LineHeight(size, 1), alone->LineHeight(size), 1e-4f);
    EXPECT_NEAR(atlas->Ascent(size, 1), alone->Ascent(size), 1e-4f);
    EXPECT_NE(atlas->Measure("SHIFT", size, 1).width, atlas->Measure("SHIFT", size, 0).width);
    // An index with no face is the main font.
    for (const int face : {-1, 2, 99}) {
        EXPECT_EQ(atlas->Measure("Go", size, face).width, atlas->Measure("Go", size, 0).width) << face;
    }
    // Each glyph of the face has its own place in the bitmap, with ink inside.
    const engine::FontAtlasBitmap& bitmap = atlas->Bitmap();
    std::vector<engine::GlyphQuad> display;
    std::vector<engine::GlyphQuad> body;
    ASSERT_EQ(atlas->Layout("GOAL", size, {0.0f, 0.0f}, display, 1), 4);
    ASSERT_EQ(atlas->Layout("GOAL", size, {0.0f, 0.0f}, body, 0), 4);
    for (size_t i = 0; i < display.size(); ++i) {
        EXPECT_TRUE(InkAtCentre(bitmap, display[i])) << i;
        EXPECT_LE(display[i].uv.z, 1.0f);
        EXPECT_LT(display[i].uv.y, display[i].uv.w);
        EXPECT_NE(display[i].uv, body[i].uv) << i;
    }
    // Every printable character of the face has a place of its own (the atlas grew to hold them all).
    std::string ascii;
    for (char c = '!'; c <= '~'; ++c) {
        ascii += c;
    }
    std::vector<engine::GlyphQuad> all;
    ASSERT_EQ(atlas->Layout(ascii, size, {0.0f, 0.0f}, all, 1), static_cast<int>(ascii.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_GT(all[i].uv.x, 0.0f) << ascii[i];
        EXPECT_LT(all[i].uv.w, 1.0f) << ascii[i];
        for (size_t j = 0; j < i; ++j) {
            const bool apart = all[i].uv.x >= all[j].uv.z || all[j].uv.x >= all[i].uv.z || all[i].uv.y >= all[j].uv.w ||
                               all[j].uv.y >= all[i].uv.w;
            EXPECT_TRUE(apart) << ascii[i] << " overlaps " << ascii[j];
        }
    }
    // Faces join only before the bake.
    EXPECT_EQ(atlas->AddFace({}), -1);
}

// With the fallback fonts, the game's atlas keeps the main font's places: its text draws as it did before the
// display face joined.
TEST(EngineRenderFontAtlas, TheDisplayFaceLeavesTheMainFontsPlacesAsTheyWere) {
    auto before = engine::FontAtlas::Load(MainFontPath());
    auto after = engine::FontAtlas::Load(MainFontPath());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->AddFaceFile(DisplayFontPath()), 1);
    for (auto* atlas : {before.get(), after.get()}) {
        ASSERT_TRUE(atlas->AddFallbackFile(FallbackFontPath()));
        ASSERT_TRUE(atlas->AddFallbackFile(HangulFontPath()));
    }
    std::vector<engine::GlyphQuad> a;
    std::vector<engine::GlyphQuad> b;
    const std::string text = "Day 1: The quick brown fox, $25 \xE2\x80\x94 \xC3\xA9";
    before->Layout(text, 40.0f, {10.0f, 20.0f}, a);
    after->Layout(text, 40.0f, {10.0f, 20.0f}, b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].uv, b[i].uv) << i;
        EXPECT_EQ(a[i].min, b[i].min) << i;
    }
    EXPECT_EQ(before->Bitmap().height, after->Bitmap().height);
    // Fallback characters are shared by the faces and still drawn.
    std::vector<engine::GlyphQuad> cjk;
    ASSERT_EQ(after->Layout("\xE7\x8E\x8B", 40.0f, {0.0f, 0.0f}, cjk, 1), 1);
    EXPECT_TRUE(InkAtCentre(after->Bitmap(), cjk[0]));
}

TEST(EngineRenderFontAtlas, OutlineShiftGrowsWithTheWidthUpToTheDistanceFieldsReach) {
    EXPECT_EQ(engine::FontAtlas::OutlineEdgeShift(0.0f), 0.0f);
    EXPECT_EQ(engine::FontAtlas::OutlineEdgeShift(-1.0f), 0.0f);
    EXPECT_GT(engine::FontAtlas::OutlineEdgeShift(0.08f), engine::FontAtlas::OutlineEdgeShift(0.04f));
    EXPECT_EQ(engine::FontAtlas::OutlineEdgeShift(1.0f),
              engine::FontAtlas::OutlineEdgeShift(engine::FontAtlas::MAX_OUTLINE_EM));
    // The shift never reaches the edge of the field, where distances stop (value 0).
    EXPECT_LT(engine::FontAtlas::OutlineEdgeShift(1.0f), engine::FontAtlas::EDGE_VALUE);
}
