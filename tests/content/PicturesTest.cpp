// Reads the pictures the build generated: each is there at its size and shows something, the driver
// pool holds forty different faces, tintable icons are white, and the generator is repeatable.

#include <gtest/gtest.h>

// The stb_image implementation is compiled once for the whole test executable, in
// tests/engine/render/ScreenshotTest.cpp.
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Loaded() const { return !rgba.empty(); }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

std::string SpritePath(const std::string& name) {
    return std::string(PATROLDAY_TEST_CONTENT_DIR) + "/resources/Sprites/" + name + ".png";
}

Image Load(const std::string& path) {
    Image img;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    if (data != nullptr) {
        img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
        stbi_image_free(data);
    }
    return img;
}

// Share of pixels that are at least half opaque.
double Coverage(const Image& img) {
    size_t covered = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
        covered += img.rgba[i] >= 128 ? 1 : 0;
    }
    return static_cast<double>(covered) / static_cast<double>(img.rgba.size() / 4);
}

size_t DistinctColours(const Image& img) {
    std::vector<uint32_t> colours;
    colours.reserve(img.rgba.size() / 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        colours.push_back(static_cast<uint32_t>(img.rgba[i]) << 24 | static_cast<uint32_t>(img.rgba[i + 1]) << 16 |
                          static_cast<uint32_t>(img.rgba[i + 2]) << 8 | img.rgba[i + 3]);
    }
    std::sort(colours.begin(), colours.end());
    return static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

// Share of pixels where the two pictures differ clearly (not just by a rounding step), judged on
// every other pixel of every other row: faces differ in features far wider than that.
double DifferingShare(const Image& a, const Image& b) {
    size_t differing = 0;
    size_t looked = 0;
    for (int y = 0; y < a.height; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            int delta = 0;
            for (size_t c = 0; c < 4; ++c) {
                delta += std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
            }
            differing += delta > 24 ? 1 : 0;
            ++looked;
        }
    }
    return static_cast<double>(differing) / static_cast<double>(looked);
}

std::string DriverName(int number) {
    char name[32];
    std::snprintf(name, sizeof(name), "Portraits/Driver%02d", number);
    return name;
}

struct Expected {
    std::string name;
    int width;
    int height;
    double minCoverage; // share of pixels at least half opaque
    double maxCoverage;
};

std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> all;
    for (int i = 1; i <= 40; ++i) {
        all.push_back({DriverName(i), 256, 256, 0.9, 1.0});
    }
    for (const char* p : {"Criminal", "Operator", "Police"}) {
        all.push_back({std::string("Portraits/") + p, 256, 256, 0.9, 1.0});
    }
    for (const char* e : {"THINKING", "SMUG", "VERY_HAPPY", "IN_TROUBLE", "SWEARING", "UNHAPPY"}) {
        all.push_back({std::string("Emoji/") + e, 192, 192, 0.45, 0.85});
    }
    for (const char* i :
         {"Scan",    "PullOver",  "Spikes",      "LetGo",       "Fine",         "Arrest",       "Coin",  "Gear",
          "SoundOn", "SoundOff",  "MusicOn",     "MusicOff",    "VibrationOn",  "VibrationOff", "Close", "Hand",
          "Star",    "StarEmpty", "Arrow",       "Check",       "Cross",        "Car",          "Badge", "Clock",
          "Radio",   "ChevronUp", "ChevronDown", "ChevronLeft", "ChevronRight", "Bug"}) {
        all.push_back({std::string("Icons/") + i, 128, 128, 0.08, 0.8});
    }
    all.push_back({"UI/SpeedLimitSign", 256, 256, 0.6, 0.85});
    all.push_back({"UI/ProgressBarFrame", 256, 48, 0.15, 0.9}); // the well inside is a faint shade
    all.push_back({"UI/ProgressBarFill", 256, 48, 0.4, 0.8});
    all.push_back({"UI/RoundedButton", 128, 128, 0.7, 0.95});
    all.push_back({"UI/Panel", 128, 128, 0.6, 0.9});
    all.push_back({"UI/Ring", 256, 256, 0.25, 0.45});
    all.push_back({"UI/Disc", 128, 128, 0.6, 0.8});
    all.push_back({"UI/RadioWaves", 128, 128, 0.08, 0.5});
    all.push_back({"UI/LaptopFrame", 512, 352, 0.15, 0.5}); // a bezel: the screen is left open
    all.push_back({"UI/TargetCarFrame", 256, 192, 0.1, 0.5});
    all.push_back({"UI/BubbleTailDown", 180, 128, 0.2, 0.6});
    all.push_back({"UI/BubbleTailUp", 180, 128, 0.2, 0.6});
    for (int i = 1; i <= 6; ++i) {
        all.push_back({"TargetCars/TargetCar0" + std::to_string(i), 256, 192, 1.0, 1.0});
    }
    // The garage of the progression showcase.
    for (const char* i : {"Video", "Key", "Lock", "Paint", "Trophy", "Upgrade", "Moon", "Gift", "Donut"}) {
        all.push_back({std::string("Icons/") + i, 128, 128, 0.08, 0.8});
    }
    all.push_back({"UI/Burst", 256, 256, 0.05, 0.4}); // rays that fade out
    for (const char* p : {"Classic", "Midnight", "Sunset", "Forest", "Candy"}) {
        all.push_back({std::string("PaintJobs/") + p, 256, 192, 0.3, 0.5}); // the car on a clear ground
    }
    return all;
}

} // namespace

TEST(ContentPictures, EveryPictureIsThereAtItsSizeAndShowsSomething) {
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.name);
        const Image img = Load(SpritePath(e.name));
        ASSERT_TRUE(img.Loaded()) << "missing or unreadable";
        EXPECT_EQ(img.width, e.width);
        EXPECT_EQ(img.height, e.height);
        // A blank picture has one colour, a hard-edged box two; even a plain white cross has its edge shades.
        EXPECT_GT(DistinctColours(img), 6u) << "flat or blank";
        const double coverage = Coverage(img);
        EXPECT_GE(coverage, e.minCoverage);
        EXPECT_LE(coverage, e.maxCoverage);
    }
}

TEST(ContentPictures, TheGeneratedFoldersHoldNothingElse) {
    // A stray file would be a picture no test looks at (and the engine would still load it by path).
    std::set<std::string> listed;
    for (const Expected& e : ExpectedPictures()) {
        listed.insert(e.name);
    }
    const fs::path root = fs::path(PATROLDAY_TEST_CONTENT_DIR) / "resources" / "Sprites";
    size_t seen = 0;
    for (const char* folder : {"Portraits", "Emoji", "Icons", "UI", "TargetCars", "PaintJobs"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".png") {
                const std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
                EXPECT_TRUE(listed.contains(name)) << name;
                ++seen;
            }
        }
    }
    EXPECT_EQ(seen, listed.size());
}

TEST(ContentPictures, DriverPortraitsAndThePlaceholderAreAllDifferent) {
    std::vector<std::pair<std::string, Image>> faces;
    for (int i = 1; i <= 40; ++i) {
        faces.emplace_back(DriverName(i), Load(SpritePath(DriverName(i))));
    }
    faces.emplace_back("Portraits/Criminal", Load(SpritePath("Portraits/Criminal")));
    for (const auto& [name, img] : faces) {
        ASSERT_TRUE(img.Loaded()) << name;
        ASSERT_EQ(img.rgba.size(), faces[0].second.rgba.size()) << name;
    }
    for (size_t a = 0; a < faces.size(); ++a) {
        for (size_t b = a + 1; b < faces.size(); ++b) {
            // More than a recoloured corner: a tenth of the picture looks different.
            EXPECT_GT(DifferingShare(faces[a].second, faces[b].second), 0.1)
                << faces[a].first << " and " << faces[b].first << " look alike";
        }
    }
}

TEST(ContentPictures, TintableIconsAreWhite) {
    // The interface colours these by multiplying, which only works on white.
    for (const char* name :
         {"Scan",    "PullOver",  "Spikes",    "LetGo",       "Fine",        "Arrest",       "Gear",
          "SoundOn", "SoundOff",  "MusicOn",   "MusicOff",    "VibrationOn", "VibrationOff", "Close",
          "Star",    "StarEmpty", "Arrow",     "Check",       "Cross",       "Car",          "Clock",
          "Radio",   "Video",     "Key",       "Lock",        "Paint",       "Trophy",       "Upgrade",
          "Moon",    "Gift",      "ChevronUp", "ChevronDown", "ChevronLeft", "ChevronRight", "Bug"}) {
        SCOPED_TRACE(name);
        const Image img = Load(SpritePath(std::string("Icons/") + name));
        ASSERT_TRUE(img.Loaded());
        size_t coloured = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            if (img.rgba[i + 3] > 0 && (img.rgba[i] < 250 || img.rgba[i + 1] < 250 || img.rgba[i + 2] < 250)) {
                ++coloured;
            }
        }
        EXPECT_EQ(coloured, 0u);
    }
}

TEST(ContentPictures, SpeedLimitSignLeavesItsMiddleBlankForTheNumber) {
    const Image sign = Load(SpritePath("UI/SpeedLimitSign"));
    ASSERT_TRUE(sign.Loaded());
    // Everything inside the red ring is plain white paper.
    for (int y = 60; y < 196; y += 3) {
        for (int x = 60; x < 196; x += 3) {
            const int dx = x - 128;
            const int dy = y - 128;
            if (dx * dx + dy * dy < 76 * 76) {
                const uint8_t* p = sign.At(x, y);
                ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255) << x << "," << y;
            }
        }
    }
    const uint8_t* ring = sign.At(128, 128 - 101);
    EXPECT_GT(ring[0], 200);
    EXPECT_LT(ring[1], 100);
}

TEST(ContentPictures, TheBubbleTailsAreMirrorImagesWithClearCorners) {
    // The tail pointing up is the one pointing down, mirrored top to bottom (a mirrored shape once
    // filled its outside: a white box with a hole where the tail belongs).
    const Image down = Load(SpritePath("UI/BubbleTailDown"));
    const Image up = Load(SpritePath("UI/BubbleTailUp"));
    ASSERT_TRUE(down.Loaded() && up.Loaded());
    ASSERT_EQ(up.width, down.width);
    ASSERT_EQ(up.height, down.height);
    for (const Image* tail : {&down, &up}) {
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{2, tail->height - 3}, std::pair{tail->width - 3, 2},
                                   std::pair{tail->width - 3, tail->height - 3}}) {
            EXPECT_EQ(tail->At(x, y)[3], 0) << (tail == &up ? "up " : "down ") << x << "," << y;
        }
    }
    int worst = 0;
    for (int y = 0; y < up.height; ++y) {
        for (int x = 0; x < up.width; ++x) {
            worst = std::max(worst, std::abs(up.At(x, y)[3] - down.At(x, up.height - 1 - y)[3]));
        }
    }
    EXPECT_LE(worst, 8) << "largest alpha difference from the mirrored downward tail";
    // The base (where it meets the bubble) is white paper in the middle.
    const uint8_t* base = up.At(up.width * 76 / 180, up.height - 8);
    EXPECT_TRUE(base[0] == 255 && base[1] == 255 && base[2] == 255 && base[3] == 255);
}

namespace {

int RunGenerator(const std::string& args) {
    const std::string command = std::string("\"") + PATROLDAY_GEN_PICTURES + "\" " + args + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ContentPictures, GeneratorWritesTheSameBytesEveryRun) {
    const fs::path dir = fs::temp_directory_path() / "patrolday-pictures-again";
    fs::remove_all(dir);
    ASSERT_EQ(RunGenerator("\"" + dir.string() + "\" --only Emoji/"), 0);
    size_t compared = 0;
    for (const char* e : {"THINKING", "SMUG", "VERY_HAPPY", "IN_TROUBLE", "SWEARING", "UNHAPPY"}) {
        SCOPED_TRACE(e);
        const std::string again = ReadFile(dir / "Emoji" / (std::string(e) + ".png"));
        ASSERT_FALSE(again.empty());
        EXPECT_EQ(again, ReadFile(SpritePath(std::string("Emoji/") + e)));
        ++compared;
    }
    EXPECT_EQ(compared, 6u);
    fs::remove_all(dir);
}

TEST(ContentPictures, GeneratorRefusesAListThatDiffersFromItsOwn) {
    const fs::path dir = fs::temp_directory_path() / "patrolday-pictures-list";
    fs::remove_all(dir);
    // One picture short, and one the generator does not know: the build must stop, not half-succeed.
    EXPECT_NE(RunGenerator("\"" + dir.string() +
                           "\" --only Emoji/ --expect Emoji/THINKING Emoji/SMUG Emoji/VERY_HAPPY Emoji/IN_TROUBLE "
                           "Emoji/SWEARING"),
              0);
    EXPECT_NE(RunGenerator("\"" + dir.string() +
                           "\" --only Emoji/ --expect Emoji/THINKING Emoji/SMUG Emoji/VERY_HAPPY Emoji/IN_TROUBLE "
                           "Emoji/SWEARING Emoji/UNHAPPY Emoji/NONE"),
              0);
    EXPECT_FALSE(fs::exists(dir / "Emoji" / "THINKING.png")) << "nothing is written when the lists differ";
    EXPECT_EQ(RunGenerator("\"" + dir.string() +
                           "\" --only Emoji/ --expect Emoji/THINKING Emoji/SMUG Emoji/VERY_HAPPY Emoji/IN_TROUBLE "
                           "Emoji/SWEARING Emoji/UNHAPPY"),
              0);
    EXPECT_TRUE(fs::exists(dir / "Emoji" / "THINKING.png"));
    fs::remove_all(dir);
}
