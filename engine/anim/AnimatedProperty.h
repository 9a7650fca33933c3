#pragma once
// What one animation track drives: a transform channel, the active flag, or a registered component
// field that animation may write (FieldInfo::setFloats). Parsed once when a clip loads.

#include <string>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace engine {

struct ComponentType;

enum class AnimatedPropertyKind : int32_t {
    LocalPosition = 0, // 3 floats
    LocalRotation,     // 3 floats, Euler degrees (z, then x, then y, as content rotations)
    LocalScale,        // 3 floats
    Active,            // 1 float: active while >= 0.5
    Field,             // "<ComponentType>.<field>": the field's float count
};

struct AnimatedProperty {
    AnimatedPropertyKind kind = AnimatedPropertyKind::LocalPosition;
    const ComponentType* componentType = nullptr; // Field only; registry entries live for the run
    std::string fieldName;                        // Field only: "m_alpha"
    int floatCount = 3;
    std::string text; // as authored: "localPosition", "engine::CanvasGroup.m_alpha"

    // Parses a property name; false with `error` saying what was expected. Field properties need the
    // component type registered and the field animatable.
    static bool Parse(std::string_view text, AnimatedProperty& out, std::string& error);
};

// One animated property resolved on a live object. Holds weak references, so a target that is
// destroyed later is skipped, never touched.
class PropertyBinding {
public:
    // Resolves `path` (relative to `root`, "" = root itself) and, for a field, the first component of
    // that type on the target. Returns an unbound binding and sets `problem` when either is missing.
    static PropertyBinding Bind(GameObject& root, const std::string& path, const AnimatedProperty& property,
                                std::string& problem);

    bool bound() const { return m_object.WasSet(); }
    int floatCount() const { return m_count; }
    // Writes `floatCount()` values; false when the target is gone.
    bool Write(const float* values) const;
    // Reads the current value (for blending from what is on screen); false when the target is gone.
    bool Read(float* out) const;

private:
    Ref<GameObject> m_object;
    Ref<Component> m_component;
    AnimatedPropertyKind m_kind = AnimatedPropertyKind::LocalPosition;
    const ComponentType* m_type = nullptr; // the type whose field list holds the field
    std::string m_field;
    int m_count = 0;
};

} // namespace engine
