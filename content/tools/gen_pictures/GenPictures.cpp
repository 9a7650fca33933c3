// Writes the game's pictures as RGBA PNG files:
//   gen_pictures SPRITES_DIR [--only PREFIX] [--contact-sheet FILE] [--expect NAME...]
// Every picture is drawn from shapes with fixed choices, so a rebuild writes identical files. With
// --expect the program fails unless it makes exactly the named pictures (the build lists them as its
// outputs). --contact-sheet tiles everything made into one PNG for looking at the set; --only makes
// just the pictures whose name starts with PREFIX (while working on one group).

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "Palette.h"
#include "Pictures.h"
#include "content/tools/common/ExpectedList.h"

namespace genpictures {
namespace {

std::vector<Picture> AllPictures() {
    std::vector<Picture> all;
    for (auto group : {PortraitPictures, EmojiPictures, IconPictures, UiPictures, ProgressionPictures}) {
        for (Picture& p : group()) {
            all.push_back(std::move(p));
        }
    }
    return all;
}

std::string FolderOf(const std::string& name) {
    return name.substr(0, name.find('/'));
}

// Each picture at 128 px on a dark checker (white glyphs stay visible) with a 40 px copy below it
// to judge how it reads at button size; one row or more per folder.
bool WriteContactSheet(const std::string& path, const std::vector<Picture>& pictures,
                       const std::vector<Canvas>& canvases) {
    constexpr int COLUMNS = 10;
    constexpr float CELL = 136.0f;
    constexpr float ROW = 188.0f;
    int rows = 0;
    std::string folder;
    int column = COLUMNS;
    for (const Picture& p : pictures) {
        if (FolderOf(p.name) != folder || column == COLUMNS) {
            folder = FolderOf(p.name);
            column = 0;
            ++rows;
        }
        ++column;
    }
    Canvas sheet(static_cast<int>(CELL) * COLUMNS, static_cast<int>(ROW) * rows);
    sheet.Fill(Box({sheet.Width() * 0.5f, sheet.Height() * 0.5f}, {sheet.Width() * 0.5f, sheet.Height() * 0.5f}),
               Hex(0x2A2E38));
    folder.clear();
    column = COLUMNS;
    int row = -1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (FolderOf(pictures[i].name) != folder || column == COLUMNS) {
            folder = FolderOf(pictures[i].name);
            column = 0;
            ++row;
        }
        const float x = static_cast<float>(column) * CELL + 4.0f;
        const float y = static_cast<float>(row) * ROW + 4.0f;
        for (int cy = 0; cy < 8; ++cy) {
            for (int cx = 0; cx < 8; ++cx) {
                if ((cx + cy) % 2 == 0) {
                    sheet.Fill(Box({x + 8.0f + 16.0f * cx, y + 8.0f + 16.0f * cy}, {8.0f, 8.0f}), Hex(0x3A404D));
                }
            }
        }
        sheet.Place(canvases[i], x, y, 128.0f);
        sheet.Place(canvases[i], x + 44.0f, y + 134.0f, 40.0f);
        ++column;
    }
    return sheet.WritePng(path);
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: gen_pictures SPRITES_DIR [--only PREFIX] [--contact-sheet FILE] [--expect NAME...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::string only;
    std::string sheet;
    bool expecting = false;
    std::set<std::string> expected;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (expecting) {
            expected.insert(arg);
        } else if (arg == "--expect") {
            expecting = true;
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--contact-sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else {
            std::fprintf(stderr, "gen_pictures: unknown option %s\n", arg.c_str());
            return 2;
        }
    }

    std::vector<Picture> pictures;
    for (Picture& p : AllPictures()) {
        if (p.name.rfind(only, 0) == 0) {
            pictures.push_back(std::move(p));
        }
    }
    if (expecting) {
        std::set<std::string> made;
        for (const Picture& p : pictures) {
            made.insert(p.name);
        }
        if (!gentools::SameAsExpected("gen_pictures", "pictures", expected, made)) {
            return 1;
        }
    }

    std::vector<Canvas> canvases;
    for (const Picture& p : pictures) {
        const std::filesystem::path file = out / (p.name + ".png");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        canvases.push_back(p.make());
        if (!canvases.back().WritePng(file.string())) {
            std::fprintf(stderr, "gen_pictures: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::printf("gen_pictures: %zu pictures in %s\n", pictures.size(), out.string().c_str());
    if (!sheet.empty() && !WriteContactSheet(sheet, pictures, canvases)) {
        std::fprintf(stderr, "gen_pictures: cannot write %s\n", sheet.c_str());
        return 1;
    }
    return 0;
}

} // namespace
} // namespace genpictures

int main(int argc, char** argv) {
    return genpictures::Run(argc, argv);
}
