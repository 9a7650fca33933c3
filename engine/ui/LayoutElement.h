#pragma once
// Overrides the sizes a layout group or content size fitter reads for this element. A negative value means
// "not set" (the element's own measure, e.g. a text's preferred size, is used).

#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour {
public:
    static void Reflect(auto& t) {
        t.Field("m_ignoreLayout", &LayoutElement::m_ignoreLayout)
            .Field("m_minWidth", &LayoutElement::m_minWidth)
            .Field("m_minHeight", &LayoutElement::m_minHeight)
            .Field("m_preferredWidth", &LayoutElement::m_preferredWidth)
            .Field("m_preferredHeight", &LayoutElement::m_preferredHeight)
            .Field("m_flexibleWidth", &LayoutElement::m_flexibleWidth)
            .Field("m_flexibleHeight", &LayoutElement::m_flexibleHeight);
    }

    bool m_ignoreLayout = false; // the parent's layout group leaves this element alone
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f; // share of the space left over (relative to siblings)
    float m_flexibleHeight = -1.0f;

    void Collect(UINode& node) override;
};

} // namespace engine
