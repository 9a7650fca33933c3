#pragma once
// A picture or a plain coloured shape with our rounded flat look: corner radius and an outline drawn inside
// the edge (canvas units). Filled images show only part of themselves: a horizontal or vertical bar, or a
// radial sweep, growing with fillAmount (0..1). fillOrigin is numbered per method as the usual UI engine
// does: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
// The sprite's PNG becomes a texture when first drawn with a real renderer (see UIRenderer).

#include "engine/content/Assets.h"
#include "engine/content/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type : int32_t { Simple = 0, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    static void Reflect(auto& t) {
        t.template Base<Graphic>()
            .Field("m_sprite", &Image::m_sprite)
            .Field("m_type", &Image::m_type)
            .Field("m_fillMethod", &Image::m_fillMethod)
            .Field("m_fillOrigin", &Image::m_fillOrigin)
            .Field("m_fillClockwise", &Image::m_fillClockwise)
            .Field("m_fillAmount", &Image::m_fillAmount)
            .Field("m_cornerRadius", &Image::m_cornerRadius)
            .Field("m_outlineWidth", &Image::m_outlineWidth)
            .Field("m_outlineColor", &Image::m_outlineColor);
    }

    const Sprite* m_sprite = nullptr; // null: a plain shape in m_color
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int32_t m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f; // 0..1
    float m_cornerRadius = 0.0f;
    float m_outlineWidth = 0.0f;
    Color m_outlineColor = Color::Black();

    const Sprite* sprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite) { m_sprite = sprite; }
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = amount < 0.0f ? 0.0f : amount > 1.0f ? 1.0f : amount; }

    void Collect(UINode& node) override;
};

template <> struct EnumNames<Image::Type> {
    static std::vector<std::pair<const char*, Image::Type>> Get() {
        return {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}};
    }
};
template <> struct EnumNames<Image::FillMethod> {
    static std::vector<std::pair<const char*, Image::FillMethod>> Get() {
        return {{"Horizontal", Image::FillMethod::Horizontal},
                {"Vertical", Image::FillMethod::Vertical},
                {"Radial360", Image::FillMethod::Radial360}};
    }
};

} // namespace engine
