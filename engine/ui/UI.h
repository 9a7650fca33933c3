#pragma once
// The UI module's entry points: registration of its component types, the per-world install (the world's
// one layout, the event system before every Update, and the input script's CLICK handler), and the game font that
// text is measured with (the renderer draws from the same atlas, so metrics agree), with its display face.

#include "engine/core/Fwd.h"

namespace engine {

class FontAtlas;
class UILayout;

class UI {
public:
    static void RegisterTypes();
    // The layout components' part of RegisterTypes (a registration unit of its own).
    static void RegisterLayoutTypes();
    // Gives the world its layout and adds the PreUpdate system that delivers pointer events against it
    // (laying out first when the last pass is stale: none since the last frame's game code, the structure
    // or the screen size changed), and installs the input script's CLICK handler.
    static void Install(World& world);
    // The layout Install gave `world` (drawing, events and CLICK share it); null when not installed.
    static UILayout* Layout(const World& world);

    // "<content>/fonts/LiberationSans-Regular.ttf" with "DroidSansFallbackFull.ttf" (Chinese, Japanese) and
    // "NanumGothic.ttf" (Korean) beside it (the system copies when the content has none), loaded on first use through
    // FontAtlas::Shared, so the renderer draws from the same atlas; null when neither exists (logged once;
    // texts then measure 0 and draw nothing).
    static const FontAtlas* Font();
    // The face of Font() that Text's Display face draws with: "Lato-Black.ttf" from the same
    // place, face 1 of the atlas; 0 (the body font) when it is missing (logged once). With SetFont: 1 when
    // that atlas has a second face.
    static int DisplayFace();
    // Overrides the font (tests, tools); null returns to the default. The caller keeps it alive.
    static void SetFont(const FontAtlas* font);
};

} // namespace engine
