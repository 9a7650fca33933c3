// Arbitrary text as one content file, loaded the way start-up loads content: the first byte picks a
// record (any registered type, with the game's record checks) or an object template. The file sits
// beside the shipped resources, so that its references to real records and templates resolve. Whatever
// the text, the loader must return a record or template, or an error in the content form
// "<file>: <json path>: <what>"; never crash, hang, throw or trip a sanitizer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/Runner.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#ifndef PATROLDAY_FUZZ_CONTENT_DIR
#define PATROLDAY_FUZZ_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

namespace {

struct Setup {
    fs::path root;
    fs::path file;
    std::unique_ptr<engine::World> world;
};

// A content root whose resource folders are the shipped ones (linked) plus "Fuzz" for the input.
Setup& Get() {
    static Setup s_setup = [] {
        Setup s;
        engine::Log::SetConsoleLevel(engine::LogLevel::None);
        s.root = fs::temp_directory_path() / ("patrolday-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(s.root);
        fs::create_directories(s.root / "resources" / "Fuzz");
        const fs::path shipped = fs::path(PATROLDAY_FUZZ_CONTENT_DIR);
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "resources") {
                fs::create_directory_symlink(fs::absolute(entry.path()), s.root / entry.path().filename());
            }
        }
        for (const auto& entry : fs::directory_iterator(shipped / "resources")) {
            const fs::path link = s.root / "resources" / entry.path().filename();
            if (entry.is_directory()) {
                fs::create_directory_symlink(fs::absolute(entry.path()), link);
            }
        }
        s.file = s.root / "resources" / "Fuzz" / "Input.json";
        engine::Resources::SetContentRoot(s.root);
        app::RegisterAllTypes();
        s.world = std::make_unique<engine::World>();
        return s;
    }();
    return s_setup;
}

bool InContentForm(const std::string& error) {
    return !error.empty() && error.find(": ") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    Setup& s = Get();
    {
        std::ofstream out(s.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
    }
    engine::Resources::Clear();
    std::string error;
    bool loaded = false;
    if (data[0] % 2 == 0) {
        loaded = engine::Resources::LoadRecord("Fuzz/Input", typeid(engine::Record), error) != nullptr;
    } else {
        loaded = engine::Resources::LoadTemplate("Fuzz/Input", error) != nullptr;
    }
    if (!loaded && !InContentForm(error)) {
        std::abort(); // a refusal must say where and why
    }
    return 0;
}
