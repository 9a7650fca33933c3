#pragma once
// Sizes its own element to its content's minimum or preferred size (a text's measured size, a layout
// group's total), per axis, keeping the anchors.

#include "engine/content/EnumNames.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    static void Reflect(auto& t) {
        t.Field("m_horizontalFit", &ContentSizeFitter::m_horizontalFit)
            .Field("m_verticalFit", &ContentSizeFitter::m_verticalFit);
    }

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;

    FitMode fitFor(int axis) const { return axis == 0 ? m_horizontalFit : m_verticalFit; }
    void Collect(UINode& node) override;
};

template <> struct EnumNames<ContentSizeFitter::FitMode> {
    static std::vector<std::pair<const char*, ContentSizeFitter::FitMode>> Get() {
        return {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                {"MinSize", ContentSizeFitter::FitMode::MinSize},
                {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    }
};

} // namespace engine
