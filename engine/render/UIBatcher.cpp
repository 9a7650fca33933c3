/*
 * Walks a command list in order, keeping a stack of clip rects, and turns what can be seen into
 * instances appended to the caller's vectors. Shapes, images and glyphs all pass through Emit,
 * which extends the last batch or opens a new one. Drawing order is command order, so batches are
 * contiguous runs of instances and are never reordered to save draw calls. The clip stack and
 * glyph scratch are members only to reuse their memory; Build clears them before use.
 */
#include "engine/render/UIBatcher.h"

#include <algorithm>

namespace engine {
namespace {

// The comparisons are strict, so boxes that merely share an edge, such as 0..10 and 10..20, count
// as apart.
bool Overlaps(glm::vec4 a, glm::vec4 b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

glm::vec4 Corners(const UIRect& r) {
    return {r.position.x, r.position.y, r.position.x + r.size.x, r.position.y + r.size.y};
}

// Returns false when the fill hides the whole element.
bool EncodeFill(const UIFill& fill, glm::vec4& out) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    // A full fill of any method is written as method 0 with amount 1, so origin and direction stop
    // mattering. Testing None here, before the empty case below, keeps an element without a fill
    // method whole even when its amount is 0.
    if (fill.method == UIFillMethod::None || amount >= 1.0f) {
        out = {0.0f, 1.0f, 0.0f, 1.0f};
        return true;
    }
    if (amount <= 0.0f) {
        return false;
    }
    UIFillOrigin origin = fill.origin;
    // Default must be resolved before the code is computed below: horizontal fills start at the
    // left, vertical ones at the bottom, the rest at the top.
    if (origin == UIFillOrigin::Default) {
        origin = fill.method == UIFillMethod::Horizontal ? UIFillOrigin::Left
                 : fill.method == UIFillMethod::Vertical ? UIFillOrigin::Bottom
                                                         : UIFillOrigin::Top;
    }
    // Shader numbering: 0 bottom, 1 right, 2 top, 3 left.
    const float originCode = static_cast<float>(static_cast<int32_t>(origin) - 1);
    // The method travels as its enum value, so the enum's order and the shader must change
    // together.
    out = {static_cast<float>(static_cast<int32_t>(fill.method)), amount, originCode, fill.clockwise ? 1.0f : 0.0f};
    return true;
}

}  // namespace

// Appends one instance and counts it in the last batch, opening a new batch first when there is
// none, the canvas differs or a second image texture is needed. Image A, text, image A, image B
// gives two batches: three instances with A, then one with B.
void UIBatcher::Emit(const UIInstance& instance, TextureId texture, int canvas, std::vector<UIInstance>& instances,
                     std::vector<UIBatch>& batches, bool usesTexture) {
    // A batch that has sampled no image yet (texture 0) can adopt one, so text and shapes never split it.
    bool startNew = batches.empty() || batches.back().canvas != canvas;
    if (!startNew && usesTexture) {
        UIBatch& batch = batches.back();
        if (batch.texture == 0) {
            batch.texture = texture;
        } else if (batch.texture != texture) {
            startNew = true;
        }
    }
    if (startNew) {
        // The batch starts at the index the instance is about to get, so this has to come before
        // the instance is appended.
        batches.push_back({static_cast<uint32_t>(instances.size()), 0, usesTexture ? texture : 0, canvas});
    }
    instances.push_back(instance);
    ++batches.back().count;
}

// bounds is the bottom entry of the clip stack and is never popped, so there is a current clip for
// every command. quads and glyphs are added to, not reset, which lets one pair of counters run
// over several calls.
bool UIBatcher::Build(const std::vector<UICommand>& commands, const FontAtlas* font, int canvas, glm::vec4 bounds,
                      std::vector<UIInstance>& instances, std::vector<UIBatch>& batches, int& quads, int& glyphs) {
    bool balanced = true;
    m_clipStack.clear();
    m_clipStack.push_back(bounds);
    for (const UICommand& command : commands) {
        const glm::vec4 clip = m_clipStack.back();
        if (const auto* rr = std::get_if<UIRoundedRectCmd>(&command)) {
            const glm::vec4 box = Corners(rr->rect);
            UIInstance inst{};
            // EncodeFill also writes inst.fill, so it stands last: it runs only for shapes that
            // passed the other tests, and each shape that is kept has run it.
            if (rr->rect.size.x <= 0.0f || rr->rect.size.y <= 0.0f || !Overlaps(box, clip) ||
                !EncodeFill(rr->fill, inst.fill)) {
                continue;
            }
            const bool outlined = rr->outlineWidth > 0.0f && rr->outlineColor.a > 0.0f;
            // A transparent fill alone does not drop the shape, since a visible outline is still
            // drawn around it.
            if (rr->fillColor.a <= 0.0f && !outlined) {
                continue;
            }
            inst.rect = {rr->rect.position, rr->rect.size};
            inst.uv = {0.0f, 0.0f, 1.0f, 1.0f};
            inst.color = rr->fillColor;
            inst.outlineColor = rr->outlineColor;
            inst.shape = {std::max(rr->cornerRadius, 0.0f), outlined ? rr->outlineWidth : 0.0f, 0.0f, 0.0f};
            inst.clip = clip;
            Emit(inst, 0, canvas, instances, batches, false);
            ++quads;
        } else if (const auto* img = std::get_if<UIImageCmd>(&command)) {
            const glm::vec4 box = Corners(img->rect);
            UIInstance inst{};
            if (img->rect.size.x <= 0.0f || img->rect.size.y <= 0.0f || img->tint.a <= 0.0f || !Overlaps(box, clip) ||
                !EncodeFill(img->fill, inst.fill)) {
                continue;
            }
            inst.rect = {img->rect.position, img->rect.size};
            inst.uv = img->uvRect;
            inst.color = img->tint;
            inst.outlineColor = glm::vec4(0.0f);
            // The white texture needs no sampling: such an image is a plain tinted shape.
            const bool textured = img->texture != 0;
            inst.shape = {std::max(img->cornerRadius, 0.0f), 0.0f, textured ? 1.0f : 0.0f, 0.0f};
            inst.clip = clip;
            // With texture 0 this passes textured as false, so a plain tinted image joins the
            // current batch whatever texture that batch samples.
            Emit(inst, img->texture, canvas, instances, batches, textured);
            ++quads;
        } else if (const auto* text = std::get_if<UITextCmd>(&command)) {
            if (font == nullptr || text->text.empty() || text->color.a <= 0.0f || text->fontSize <= 0.0f) {
                continue;
            }
            m_glyphScratch.clear();
            // The layout is done once and both passes below read the same quads.
            font->Layout(text->text, text->fontSize, text->position, m_glyphScratch, text->face);
            const float boldShift = text->bold ? font->BoldEdgeShift() : 0.0f;
            UIInstance inst{};
            inst.outlineColor = glm::vec4(0.0f);
            inst.fill = {0.0f, 1.0f, 0.0f, 1.0f};
            inst.clip = clip;
            // An outline is the same glyphs grown outwards in the outline colour, all drawn before the fill so
            // that no letter's outline covers its neighbour.
            const bool outlined = text->outlineWidth > 0.0f && text->outlineColor.a > 0.0f;
            // Pass 0 draws the outline and pass 1 the text itself; text without an outline starts
            // at pass 1.
            for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
                inst.color = pass == 0 ? text->outlineColor : text->color;
                const float shift = pass == 0 ? FontAtlas::OutlineEdgeShift(text->outlineWidth) : 0.0f;
                // The bold shift applies to both passes, so the outline grows from the bold letter
                // shape rather than the regular one.
                inst.shape = {0.0f, 0.0f, 2.0f, boldShift + shift};
                for (const GlyphQuad& q : m_glyphScratch) {
                    const glm::vec4 box{q.min, q.max};
                    if (!Overlaps(box, clip)) {
                        continue;
                    }
                    inst.rect = {q.min, q.max - q.min};
                    inst.uv = q.uv;
                    Emit(inst, 0, canvas, instances, batches, false);
                    // Outlined text counts each visible glyph twice, once per pass, matching the
                    // instances emitted.
                    ++glyphs;
                }
            }
        } else if (const auto* push = std::get_if<UIPushClipCmd>(&command)) {
            // Cutting the new rect by the current clip means a nested clip can never show more
            // than its parent: 5..20 inside 0..10 becomes 5..10.
            m_clipStack.push_back(Intersect(clip, Corners(push->rect)));
        } else if (std::holds_alternative<UIPopClipCmd>(command)) {
            // A pop without a push is ignored but remembered, so a later surplus push cannot make
            // the list look balanced again.
            if (m_clipStack.size() > 1) {
                m_clipStack.pop_back();
            } else {
                balanced = false;
            }
        }
    }
    return balanced && m_clipStack.size() == 1;
}

}  // namespace engine
