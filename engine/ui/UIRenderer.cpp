/*
 * Turns a world's UI into draw commands. Build runs a full layout pass, then DrawCanvas walks a
 * canvas's nodes in index order, back to front, and hands them to DrawImage or DrawText. The
 * drawing functions are templates over a sink: screen canvases append to the draw list's UI
 * commands, while a world canvas collects its own commands next to its model matrix. Rects and
 * text positions come out in canvas space, with group alpha already multiplied in.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteTextures.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// For worlds without UI::Install (tools, tests that only draw).
UILayout& OwnLayout() {
    static UILayout s_layout;
    return s_layout;
}

// Starts at OwnLayout, so lastLayout has something to return before the first Build; handed out by
// reference so that Build can repoint it.
const UILayout*& LastLayout() {
    static const UILayout* s_last = &OwnLayout();
    return s_last;
}

glm::vec4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

UIRect ToUIRect(const Rect& r) {
    return {r.min, r.size};
}

// What m_fillOrigin means depends on the method: 1 is right for horizontal and radial fills but
// top for vertical ones, and radial adds 2 for top and 3 for left. Other values fall back to left
// (horizontal) or bottom. An amount of 1.3 fills as 1.
UIFill FillOf(const Image& image) {
    UIFill fill;
    if (image.m_type != Image::Type::Filled) {
        return fill;
    }
    fill.amount = std::clamp(image.m_fillAmount, 0.0f, 1.0f);
    fill.clockwise = image.m_fillClockwise;
    const int32_t o = image.m_fillOrigin;
    switch (image.m_fillMethod) {
    case Image::FillMethod::Horizontal:
        fill.method = UIFillMethod::Horizontal;
        fill.origin = o == 1 ? UIFillOrigin::Right : UIFillOrigin::Left;
        break;
    case Image::FillMethod::Vertical:
        fill.method = UIFillMethod::Vertical;
        fill.origin = o == 1 ? UIFillOrigin::Top : UIFillOrigin::Bottom;
        break;
    case Image::FillMethod::Radial360:
        fill.method = UIFillMethod::Radial360;
        fill.origin = o == 1   ? UIFillOrigin::Right
                      : o == 2 ? UIFillOrigin::Top
                      : o == 3 ? UIFillOrigin::Left
                               : UIFillOrigin::Bottom;
        break;
    }
    return fill;
}

struct ScreenSink {
    DrawList& list;
    template <class T> void Add(T command) { list.AddUI(std::move(command)); }
};

template <class Sink> void DrawImage(const UINode& n, const Image& image, Sink& sink, IRenderer* textures) {
    const Rect r = n.SpaceRect();
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) {
        return;
    }
    glm::vec4 color = ToVec(image.m_color) * image.stateColor();
    color.a *= n.alpha;
    // Radius and outline follow the smaller axis scale, so corners stay round on uneven scaling: a
    // radius of 8 at scale (2, 1.5) becomes 12.
    const float unit = std::min(std::abs(n.scale.x), std::abs(n.scale.y));
    const float radius = image.m_cornerRadius * unit;
    const float outline = image.m_outlineWidth * unit;
    glm::vec4 outlineColor = ToVec(image.m_outlineColor);
    outlineColor.a *= n.alpha;
    const UIFill fill = FillOf(image);
    if (image.m_sprite != nullptr) {
        UIImageCmd cmd;
        cmd.rect = ToUIRect(r);
        cmd.texture = textures != nullptr ? SpriteTextures::Get(*image.m_sprite, *textures) : 0;
        cmd.tint = color;
        cmd.cornerRadius = radius;
        cmd.fill = fill;
        sink.Add(std::move(cmd));
        if (outline > 0.0f) {
            // The image command is given no outline, so the ring goes on top as a separate rect
            // with a transparent fill, sharing the radius and fill.
            UIRoundedRectCmd ring;
            ring.rect = ToUIRect(r);
            ring.cornerRadius = radius;
            ring.fillColor = glm::vec4(0.0f);
            ring.outlineWidth = outline;
            ring.outlineColor = outlineColor;
            ring.fill = fill;
            sink.Add(std::move(ring));
        }
        return;
    }
    UIRoundedRectCmd cmd;
    cmd.rect = ToUIRect(r);
    cmd.cornerRadius = radius;
    cmd.fillColor = color;
    cmd.outlineWidth = outline;
    cmd.outlineColor = outlineColor;
    cmd.fill = fill;
    sink.Add(std::move(cmd));
}

template <class Sink> void DrawText(const UINode& n, const Text& text, Sink& sink) {
    if (text.m_text.empty()) {
        return;
    }
    const Rect local = n.localRect;
    const bool wrap = text.m_horizontalOverflow == Text::HorizontalOverflow::Wrap;
    const float size = text.FittedFontSize(local.size.x, local.size.y);
    const TextLayoutResult& layout = text.LayoutAtSize(wrap ? local.size.x : 0.0f, size);
    if (layout.lines.empty()) {
        return;
    }
    // Lines that do not fit the height are dropped, but the first one always shows.
    size_t visible = layout.lines.size();
    if (text.m_verticalOverflow == Text::VerticalOverflow::Truncate) {
        visible = 1;
        while (visible < layout.lines.size()) {
            const TextLine& l = layout.lines[visible];
            // Line tops are negative offsets from the block's top: top -20 and height 20 put the
            // bottom 40 below it, which fits a box of 45, while a next line ending at 60 does not.
            // The 0.01 absorbs rounding.
            if (-(l.top - l.height) > local.size.y + 0.01f) {
                break;
            }
            ++visible;
        }
    }
    const TextLine& last = layout.lines[visible - 1];
    const float blockHeight = -(last.top - last.height);
    const float h = HorizontalFraction(text.m_alignment);
    const float v = VerticalFraction(text.m_alignment);
    // For a box 100 high with its top at 50, a block of 40 and v = 0.5, this gives 50 - 60 * 0.5 =
    // 20, leaving 30 above and below. A block of 140 starts at 70 and sticks out at both ends.
    const float blockTop = local.max().y - (local.size.y - blockHeight) * v;
    const glm::vec4 state = text.stateColor();
    const glm::vec4 base = ToVec(text.m_color);
    const int face = text.faceIndex();
    glm::vec4 outlineColor = ToVec(text.m_outlineColor) * state;
    outlineColor.a *= n.alpha;
    const auto& runs = text.runs();
    for (const TextPiece& piece : layout.pieces) {
        // Stopping here relies on the pieces being in line order.
        if (static_cast<size_t>(piece.line) >= visible) {
            break;
        }
        const TextLine& line = layout.lines[static_cast<size_t>(piece.line)];
        const RichTextStyle& style = runs[static_cast<size_t>(piece.run)].style;
        const glm::vec2 at(local.min.x + (local.size.x - line.width) * h + piece.x, blockTop + line.baseline);
        UITextCmd cmd;
        cmd.text = piece.text;
        cmd.fontSize = style.size * n.scale.y;
        // A run's own colour replaces the text's colour, yet the state tint and group alpha apply
        // either way.
        cmd.color = (style.hasColor ? ToVec(style.color) : base) * state;
        cmd.color.a *= n.alpha;
        cmd.position = n.position + n.scale * at;
        cmd.bold = style.bold;
        cmd.face = face;
        cmd.outlineWidth = text.m_outlineWidth;
        cmd.outlineColor = outlineColor;
        sink.Add(std::move(cmd));
    }
}

template <class Sink>
void DrawCanvas(const UILayout& layout, const UICanvasFrame& frame, Sink& sink, IRenderer* textures) {
    const auto& nodes = layout.nodes();
    static thread_local std::vector<int> clipEnds;
    clipEnds.clear();
    for (int i = frame.first; i < frame.end; ++i) {
        // clipEnds holds the end index of each open viewport. A viewport at node 3 with end 7
        // pushes after node 3 is drawn and pops before node 7. This is a loop because nested
        // viewports can end together.
        while (!clipEnds.empty() && clipEnds.back() <= i) {
            sink.Add(UIPopClipCmd{});
            clipEnds.pop_back();
        }
        const UINode& n = nodes[static_cast<size_t>(i)];
        if (n.alpha <= 0.0f) {
            // Set to end - 1 because the loop's ++i then lands on end.
            i = n.end - 1; // a fully faded group draws nothing below it
            continue;
        }
        if (n.image != nullptr) {
            DrawImage(n, *n.image, sink, textures);
        } else if (n.text != nullptr) {
            DrawText(n, *n.text, sink);
        }
        if (n.clipsChildren && n.end > i + 1) {
            sink.Add(UIPushClipCmd{ToUIRect(n.SpaceRect())});
            clipEnds.push_back(n.end);
        }
    }
    // Viewports that reach the canvas's last node are still open here; closing them keeps pushes
    // and pops paired within the sink.
    while (!clipEnds.empty()) {
        sink.Add(UIPopClipCmd{});
        clipEnds.pop_back();
    }
}

} // namespace

void UIRenderer::Build(World& world, DrawList& out, int width, int height, IRenderer* textures) {
    // Always laid out here: Update, animations and LateUpdate have written since the events' pass. The
    // next frame's events reuse this pass.
    UILayout* shared = UI::Layout(world);
    UILayout& layout = shared != nullptr ? *shared : OwnLayout();
    layout.Update(world, width, height);
    LastLayout() = &layout;
    ScreenSink screen{out};
    for (const UICanvasFrame& frame : layout.canvases()) {
        if (frame.screen) {
            DrawCanvas(layout, frame, screen, textures);
            continue;
        }
        WorldCanvas canvas;
        canvas.model = frame.model;
        DrawCanvas(layout, frame, canvas, textures);
        if (!canvas.commands.empty()) {
            out.canvases.push_back(std::move(canvas));
        }
    }
}

const UILayout& UIRenderer::lastLayout() {
    return *LastLayout();
}

} // namespace engine
