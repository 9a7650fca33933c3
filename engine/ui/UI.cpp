#include "engine/ui/UI.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

constexpr const char* FONT_FILE = "LiberationSans-Regular.ttf";
constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// Characters the main font lacks (players' names): Chinese and Japanese, then Korean.
constexpr const char* FALLBACK_FONT_FILE = "DroidSansFallbackFull.ttf";
constexpr const char* SYSTEM_FALLBACK_FONT = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
constexpr const char* HANGUL_FONT_FILE = "NanumGothic.ttf";
constexpr const char* SYSTEM_HANGUL_FONT = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
// Headings and big buttons (Text's Display face): a heavy humanist sans.
constexpr const char* DISPLAY_FONT_FILE = "Lato-Black.ttf";
constexpr const char* SYSTEM_DISPLAY_FONT = "/usr/share/fonts/truetype/lato/Lato-Black.ttf";

struct FontState {
    FontAtlas* shared = nullptr;
    const FontAtlas* override = nullptr;
    int displayFace = 0; // of the shared atlas; 0 (the body font) when the display face is missing
    bool tried = false;
};

// The content folder's copy, or the system's when the content has none (tools, some tests).
std::string FontPath(const char* file, const char* system) {
    const auto content = Paths::ContentFolder() / "fonts" / file;
    std::error_code ec;
    return std::filesystem::exists(content, ec) ? content.string() : std::string(system);
}

FontState& Fonts() {
    static FontState s_fonts;
    return s_fonts;
}

// The installed worlds' layouts, by world id (a world's systems own them: they go with the world).
std::vector<std::pair<uint64_t, std::weak_ptr<UILayout>>>& Layouts() {
    static std::vector<std::pair<uint64_t, std::weak_ptr<UILayout>>> s_layouts;
    return s_layouts;
}

// The input script's CLICK: press and release at the centre of the object's rect, as a finger would.
bool ClickAtPath(World& world, const std::string& path, std::string& error) {
    GameObject* object = world.FindByPath(path);
    if (object == nullptr) {
        error = "no object at this path";
        return false;
    }
    if (!object->activeInHierarchy()) {
        error = "the object is hidden";
        return false;
    }
    // The pass the player last saw, when it still holds; the frame's events then use this one.
    UILayout* shared = UI::Layout(world);
    UILayout own;
    UILayout& layout = shared != nullptr ? *shared : own;
    layout.Refresh(world, Input::screenWidth(), Input::screenHeight());
    const int index = layout.Find(*object);
    if (index < 0) {
        error = "the object is not a UI element of an active canvas";
        return false;
    }
    const UICanvasFrame* frame = layout.FrameOf(index);
    if (frame == nullptr || !frame->screen) {
        error = "the object is on a world-space canvas, which takes no pointer input";
        return false;
    }
    const UINode& node = layout.nodes()[static_cast<size_t>(index)];
    const auto* selectable = object->GetComponent<Selectable>();
    if (!node.interactable || (selectable != nullptr && !selectable->IsInteractable())) {
        error = "the object is not interactable";
        return false;
    }
    if (!node.blocksRaycasts) {
        error = "the object lets the pointer through (its canvas group does not block raycasts)";
        return false;
    }
    const glm::vec2 centre = node.SpaceRect().center();
    const int hit = layout.Raycast(centre);
    if (hit < 0) {
        error = "nothing at the object's centre takes the pointer";
        return false;
    }
    const GameObject* hitObject = layout.nodes()[static_cast<size_t>(hit)].object;
    if (!hitObject->transform().IsChildOf(object->transform())) {
        error = fmt::format("the object is covered by '{}'", hitObject->Path());
        return false;
    }
    Input::PointerDown(centre);
    Input::PointerUp();
    return true;
}

} // namespace

void UI::Install(World& world) {
    auto layout = std::make_shared<UILayout>();
    auto& layouts = Layouts();
    std::erase_if(layouts, [](const auto& entry) { return entry.second.expired(); });
    layouts.emplace_back(world.id(), layout);
    auto eventSystem = std::make_shared<Ref<EventSystem>>();
    world.AddSystem(FramePhase::PreUpdate, [&world, layout, eventSystem] {
        // Drawn last frame and nothing moved in the tree since: the events hit what the player saw.
        layout->Refresh(world, Input::screenWidth(), Input::screenHeight());
        EventSystem* es = eventSystem->Get();
        if (es == nullptr && !layout->canvases().empty()) {
            // A world without canvases needs no event system object (and no search for one every frame).
            es = EventSystem::Get(world, true);
            *eventSystem = es;
        }
        if (es != nullptr && es->isActiveAndEnabled()) {
            es->Process(*layout);
        }
        layout->Unsettle();
    });
    InputScript::SetClickHandler(&ClickAtPath);
}

UILayout* UI::Layout(const World& world) {
    for (const auto& [id, layout] : Layouts()) {
        if (id == world.id()) {
            return layout.lock().get();
        }
    }
    return nullptr;
}

const FontAtlas* UI::Font() {
    FontState& f = Fonts();
    if (f.override != nullptr) {
        return f.override;
    }
    if (!f.tried) {
        f.tried = true;
        f.shared = FontAtlas::Shared(
            FontPath(FONT_FILE, SYSTEM_FONT),
            {FontPath(FALLBACK_FONT_FILE, SYSTEM_FALLBACK_FONT), FontPath(HANGUL_FONT_FILE, SYSTEM_HANGUL_FONT)},
            {FontPath(DISPLAY_FONT_FILE, SYSTEM_DISPLAY_FONT)});
        if (f.shared == nullptr) {
            Log::Error(fmt::format("{}: no UI font; texts will not show", FontPath(FONT_FILE, SYSTEM_FONT)));
        } else if (f.shared->FaceCount() > 1) {
            f.displayFace = 1;
        } else {
            Log::Error("No display face; headings use the body font");
        }
    }
    return f.shared;
}

int UI::DisplayFace() {
    FontState& f = Fonts();
    if (f.override != nullptr) {
        // A test's own atlas: its second face, when it has one.
        return f.override->FaceCount() > 1 ? 1 : 0;
    }
    Font();
    return f.displayFace;
}

void UI::SetFont(const FontAtlas* font) {
    Fonts().override = font;
}

} // namespace engine
