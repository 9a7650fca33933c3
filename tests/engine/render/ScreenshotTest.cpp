/*
 * Checks that WritePNG turns bottom-up RGBA pixels into a top-first image, by reading the file
 * back with stb_image, and that it returns false for a buffer of the wrong size or a path in a
 * directory that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <stb/stb_image.h>

#include "engine/log/Log.h"
#include "engine/render/Screenshot.h"

TEST(EngineRenderScreenshot, PngIsWrittenTopRowFirst) {
    const auto path = (std::filesystem::temp_directory_path() / "patrolday-shot.png").string();
    // Bottom-up input: row 0 (bottom) red, row 1 (top) green.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    ASSERT_TRUE(engine::Screenshot::WritePNG(path, pixels, 2, 2));
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // Four bytes a pixel and two pixels a row: index 1 is the first pixel's green byte, index 8
    // the second row's first red byte.
    EXPECT_EQ(read[1], 255);  // first row in the file is the top: green
    EXPECT_EQ(read[8], 255);  // second row: red
    stbi_image_free(read);
    std::filesystem::remove(path);
}

TEST(EngineRenderScreenshot, WrongSizeOrUnwritablePathFails) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    const std::vector<uint8_t> pixels(4 * 4, 0);
    // The 16 bytes hold 2 × 2 pixels; 3 × 3 would need 36.
    EXPECT_FALSE(engine::Screenshot::WritePNG("/tmp/patrolday-bad.png", pixels, 3, 3));
    EXPECT_FALSE(engine::Screenshot::WritePNG("/nonexistent-dir/shot.png", pixels, 2, 2));
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    EXPECT_FALSE(std::filesystem::exists("/tmp/patrolday-bad.png"));
}
