/*
 * Turns an authored property name into a typed description, then ties that description to a live
 * object so that its value can be written and read back as plain floats. Parse settles the kind
 * and the float count without touching an object; Bind finds the object and, for a field, the
 * component and the registry entry that declares the field. Write and Read resolve the weak
 * references anew on each call, so a binding may outlive its target. The float count taken from
 * Parse is also the least size of the buffers that callers pass in.
 */
#include "engine/anim/AnimatedProperty.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// The entry of `type`'s chain that declares `field`: its own cast matches the field's accessors.
const ComponentType* DeclaringType(const ComponentType* type, std::string_view field) {
    // Goes from the type itself towards its bases, so a field declared again in a derived type is
    // found before the base's one.
    for (const ComponentType* t = type; t != nullptr; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == field) {
                return t;
            }
        }
    }
    return nullptr;
}

bool IsOrDerives(const ComponentType* type, const ComponentType* wanted) {
    for (const ComponentType* t = type; t != nullptr; t = t->base) {
        if (t == wanted) {
            return true;
        }
    }
    return false;
}

// Looks only in the type's own list and not in its bases, so callers pass the result of
// DeclaringType.
const FieldInfo* FieldOf(const ComponentType* type, std::string_view field) {
    for (const auto& f : type->fields) {
        if (f.name == field) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace

bool AnimatedProperty::Parse(std::string_view text, AnimatedProperty& out, std::string& error) {
    // The output is overwritten even when parsing fails: the text is kept while the kind stays
    // LocalPosition with 3 floats, so callers must go by the return value.
    out = AnimatedProperty{};
    out.text = std::string(text);
    struct Named {
        const char* name;
        AnimatedPropertyKind kind;
        int count;
    };
    static constexpr Named NAMED[] = {{"localPosition", AnimatedPropertyKind::LocalPosition, 3},
                                      {"localRotation", AnimatedPropertyKind::LocalRotation, 3},
                                      {"localScale", AnimatedPropertyKind::LocalScale, 3},
                                      {"active", AnimatedPropertyKind::Active, 1}};
    for (const auto& n : NAMED) {
        if (text == n.name) {
            out.kind = n.kind;
            out.floatCount = n.count;
            return true;
        }
    }
    // Splits at the last dot: "engine::CanvasGroup.m_alpha" gives the type "engine::CanvasGroup"
    // and the field "m_alpha". A name with no dot, or with nothing before or after it, is reported
    // as unknown.
    const size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) {
        error = fmt::format("unknown property '{}' (expected localPosition, localRotation, localScale, active or "
                            "<ComponentType>.<field>)",
                            text);
        return false;
    }
    const std::string_view typeName = text.substr(0, dot);
    const std::string_view fieldName = text.substr(dot + 1);
    const ComponentType* type = TypeRegistry::Find(typeName);
    if (type == nullptr) {
        error = fmt::format("unknown component type '{}'", typeName);
        return false;
    }
    const ComponentType* declaring = DeclaringType(type, fieldName);
    if (declaring == nullptr) {
        error = fmt::format("component {} has no field '{}'", typeName, fieldName);
        return false;
    }
    // Not null here, because DeclaringType has just found the field in this same list.
    const FieldInfo* field = FieldOf(declaring, fieldName);
    // A field without setFloats gives Write nothing to call, so it is refused at load instead of
    // failing on every frame.
    if (!field->setFloats || field->floatCount <= 0) {
        error = fmt::format("field {}.{} ({}) cannot be animated", typeName, fieldName, field->typeName);
        return false;
    }
    out.kind = AnimatedPropertyKind::Field;
    // Keeps the type as authored and not the declaring base, so that Bind does not accept an
    // unrelated component that merely shares that base.
    out.componentType = type;
    out.fieldName = std::string(fieldName);
    out.floatCount = field->floatCount;
    return true;
}

PropertyBinding PropertyBinding::Bind(GameObject& root, const std::string& path, const AnimatedProperty& property,
                                      std::string& problem) {
    PropertyBinding b;
    GameObject* target = &root;
    if (!path.empty()) {
        Transform* t = root.transform().Find(path);
        if (t == nullptr) {
            problem = fmt::format("no object at path '{}' under '{}'", path, root.name());
            return b;
        }
        target = &t->gameObject();
    }
    b.m_kind = property.kind;
    b.m_count = property.floatCount;
    if (property.kind == AnimatedPropertyKind::Field) {
        Component* found = nullptr;
        for (const auto& c : target->components()) {
            // Takes the first valid component in the object's order, and a component of a derived
            // type counts as a match.
            if (c->IsValid() && IsOrDerives(TypeRegistry::Find(*c), property.componentType)) {
                found = c.get();
                break;
            }
        }
        if (found == nullptr) {
            problem = fmt::format("no {} on '{}'", property.componentType->name, target->Path());
            return b;
        }
        b.m_component = Ref<Component>(found);
        // Searched again from the component's actual type, which may derive from the authored one
        // and declare the field itself. The cast and the accessors used later must come from the
        // same entry.
        b.m_type = DeclaringType(TypeRegistry::Find(*found), property.fieldName);
        b.m_field = property.fieldName;
        if (b.m_type == nullptr) {
            problem = fmt::format("no field '{}' on {}", property.fieldName, property.componentType->name);
            return b;
        }
    }
    // Set last on purpose: bound() looks only at this reference, so each early return above leaves
    // the binding unbound, even where m_component is already filled.
    b.m_object = Ref<GameObject>(target);
    return b;
}

bool PropertyBinding::Write(const float* v) const {
    GameObject* object = m_object.Get();
    if (object == nullptr) {
        return false;
    }
    Transform& t = object->transform();
    switch (m_kind) {
    case AnimatedPropertyKind::LocalPosition:
        t.SetLocalPosition(glm::vec3(v[0], v[1], v[2]));
        return true;
    case AnimatedPropertyKind::LocalRotation:
        t.SetLocalRotation(Euler(v[0], v[1], v[2]));
        return true;
    case AnimatedPropertyKind::LocalScale:
        t.SetLocalScale(glm::vec3(v[0], v[1], v[2]));
        return true;
    case AnimatedPropertyKind::Active: {
        const bool active = v[0] >= 0.5f;
        // Calls SetActive only on a real change, so a track that holds the same value for many
        // frames does not repeat the call.
        if (object->activeSelf() != active) {
            object->SetActive(active);
        }
        return true;
    }
    case AnimatedPropertyKind::Field: {
        // The component can be destroyed while its object lives on, so it needs a check of its
        // own.
        Component* c = m_component.Get();
        if (c == nullptr) {
            return false;
        }
        const FieldInfo* field = FieldOf(m_type, m_field);
        if (field == nullptr || !field->setFloats) {
            return false;
        }
        // The accessor expects a pointer to the declaring type, which m_type's cast makes from the
        // base Component.
        field->setFloats(m_type->cast(*c), v, m_count);
        return true;
    }
    }
    return false;
}

bool PropertyBinding::Read(float* out) const {
    GameObject* object = m_object.Get();
    if (object == nullptr) {
        return false;
    }
    const Transform& t = object->transform();
    switch (m_kind) {
    case AnimatedPropertyKind::LocalPosition:
    case AnimatedPropertyKind::LocalScale: {
        const glm::vec3 p = m_kind == AnimatedPropertyKind::LocalPosition ? t.localPosition() : t.localScale();
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return true;
    }
    case AnimatedPropertyKind::LocalRotation: {
        const glm::vec3 e = EulerAngles(t.localRotation());
        // Near zero reads as a small negative angle rather than 359.x, so blends take the short way
        // for the common poses around identity.
        for (int i = 0; i < 3; ++i) {
            // 350 becomes -10, so the midpoint of a blend to 10 is 0 and not 180; exactly 180
            // stays as it is.
            out[i] = e[i] > 180.0f ? e[i] - 360.0f : e[i];
        }
        return true;
    }
    case AnimatedPropertyKind::Active:
        out[0] = object->activeSelf() ? 1.0f : 0.0f;
        return true;
    case AnimatedPropertyKind::Field: {
        Component* c = m_component.Get();
        const FieldInfo* field = c != nullptr ? FieldOf(m_type, m_field) : nullptr;
        if (field == nullptr || !field->save) {
            return false;
        }
        // Reads through the field's save function, since FieldInfo offers Write only a setter. The
        // JSON shape then decides how the floats are filled: a boolean or a number sets the first
        // one, an array or a hex colour sets up to m_count.
        const nlohmann::json j = field->save(m_type->cast(*c));
        if (j.is_boolean()) {
            out[0] = j.get<bool>() ? 1.0f : 0.0f;
        } else if (j.is_number()) {
            out[0] = j.get<float>();
        } else if (j.is_array()) {
            for (int i = 0; i < m_count; ++i) {
                // An array that is too short, or an element that is no number, gives 0: [1, 2]
                // with a count of 3 reads as 1, 2, 0.
                out[i] = i < static_cast<int>(j.size()) && j[i].is_number() ? j[i].get<float>() : 0.0f;
            }
        } else if (Color color; j.is_string() && Color::FromHex(j.get<std::string>(), color)) {
            const float channels[4] = {color.r, color.g, color.b, color.a};
            // A count of 3 takes red, green and blue and leaves alpha out; no more than the four
            // channels are written.
            for (int i = 0; i < m_count && i < 4; ++i) {
                out[i] = channels[i];
            }
        } else {
            return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace engine
