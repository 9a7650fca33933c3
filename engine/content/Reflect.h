/*
 * Turns the members of C++ types into tables of type-erased functions that load and save them and,
 * for some types, set them from floats or redirect them after a clone. Registration hands a
 * TypeBuilder to the type's Reflect; each Field call picks the FieldTraits of the member's type
 * and stores lambdas that take the owner as void*. Loaders return false and put a message in
 * `error`. References between objects of a file are queued on the LoadContext during loading, so
 * their owners must stay in place until that queue has run, while records, templates and pictures
 * are fetched at once.
 */
#pragma once
// Registration of component and record types with their fields and methods.
//
//   class Car : public engine::Component {
//   public:
//       static void Reflect(auto& t) {
//           t.Field("m_speed", &Car::m_speed).Method("Honk", &Car::Honk);
//       }
//   };
//   engine::RegisterComponent<Car>("Car");
//
// A derived type lists its base's fields with `t.template Base<BaseType>()` (calls BaseType::Reflect).
// FieldTraits<V> says how one value type is read from and written to JSON; new value types add a
// specialisation.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/LoadContext.h"
#include "engine/content/Record.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"

namespace engine {

// The general form is left undefined, so giving Field a member whose type has no specialisation
// stops the build instead of failing at load time. Enable is the slot for the enable_if_t
// conditions below; two conditions that both hold for one type would make the choice ambiguous.
template <class V, class Enable = void>
struct FieldTraits;

// Names of an enumeration's values for content ("COP_SCENE"); specialise EnumNames<E>::Get().
template <class E>
struct EnumNames {
    // With an empty list the enum traits accept plain integers and no strings.
    static std::vector<std::pair<const char*, E>> Get() { return {}; }
};

// bool is an integral type in C++, so it is excluded here and keeps its own specialisation, which
// takes true and false but not 0 and 1.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static std::string TypeName() { return std::is_signed_v<V> ? "integer" : "unsigned integer"; }
    static std::string OutOfRange(const nlohmann::json& j) {
        return fmt::format("integer {} is out of range: must be from {} to {}", j.dump(),
                           int64_t{std::numeric_limits<V>::min()}, uint64_t{std::numeric_limits<V>::max()});
    }
    static bool Load(V& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        // 3.0 is refused, since the parser stores it as a float; nothing is rounded.
        if (!j.is_number_integer()) {
            error = "expected " + TypeName();
            return false;
        }
        // The parser stores non-negative literals as unsigned and negative ones as signed, and
        // comparing each within its own kind avoids wrap-around. For uint8_t, 300 lands here and
        // fails against 255, while -1 takes the signed path below and fails against 0. Reading
        // through uint64_t also keeps values above INT64_MAX intact.
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<V>::max())) {
                error = OutOfRange(j);
                return false;
            }
            out = static_cast<V>(u);
            return true;
        }
        const auto v = j.get<int64_t>();
        // A positive value can still arrive as signed when the JSON was built in code from an int.
        // The upper limit is compared as uint64_t because the maximum of a uint64_t field, cast to
        // int64_t, would become -1.
        if (v < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<V>::max()))) {
            error = OutOfRange(j);
            return false;
        }
        out = static_cast<V>(v);
        return true;
    }
    static nlohmann::json Save(const V& v) { return v; }
};

// A JSON number into a float or double; a value past the type's range is refused instead of
// becoming infinity.
template <class V> bool LoadFloat(V& out, const nlohmann::json& j, std::string& error) {
    if (!j.is_number()) {
        error = "expected number";
        return false;
    }
    // Read as double first, so the range can be tested before narrowing: 1e39 is finite as a
    // double but beyond a float's maximum of about 3.4e38, and is refused. Integers pass as
    // numbers too, so 3 loads as 3.0.
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<V>::max())) {
        error = fmt::format("number {} is out of range for a {}-bit float", j.dump(), sizeof(V) * 8);
        return false;
    }
    out = static_cast<V>(value);
    return true;
}

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static std::string TypeName() { return "number"; }
    static bool Load(V& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        return LoadFloat(out, j, error);
    }
    static nlohmann::json Save(const V& v) { return v; }
};

template <>
struct FieldTraits<bool> {
    static std::string TypeName() { return "boolean"; }
    static bool Load(bool& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (!j.is_boolean()) {
            error = "expected boolean";
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static nlohmann::json Save(const bool& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static std::string TypeName() { return "string"; }
    static bool Load(std::string& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (!j.is_string()) {
            error = "expected string";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static nlohmann::json Save(const std::string& v) { return v; }
};

// The array must have exactly N entries, so [1, 2] is refused for a vec3 and nothing is padded.
// Entries are written to out one by one, so a failure at the third leaves the first two changed; a
// caller that needs the old value loads into a copy.
template <int N>
struct VectorFieldTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string TypeName() { return fmt::format("array of {} numbers", N); }
    static bool Load(V& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
            error = "expected " + TypeName();
            return false;
        }
        for (int i = 0; i < N; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) {
                error = "expected " + TypeName();
                return false;
            }
            if (!LoadFloat(out[i], j[static_cast<size_t>(i)], error)) {
                return false;
            }
        }
        return true;
    }
    static nlohmann::json Save(const V& v) {
        nlohmann::json j = nlohmann::json::array();
        for (int i = 0; i < N; ++i) {
            j.push_back(v[i]);
        }
        return j;
    }
};
template <>
struct FieldTraits<glm::vec2> : VectorFieldTraits<2> {};
template <>
struct FieldTraits<glm::vec3> : VectorFieldTraits<3> {};
template <>
struct FieldTraits<glm::vec4> : VectorFieldTraits<4> {};

// A colour: "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] with channels 0..1.
template <>
struct FieldTraits<Color> {
    static std::string TypeName() { return "colour \"#RRGGBBAA\" or [r, g, b, a]"; }
    static bool Load(Color& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (j.is_string()) {
            if (Color::FromHex(j.get<std::string>(), out)) {
                return true;
            }
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Alpha starts at 1, so [1, 0.5, 0] loads as an opaque colour. The channels are
            // collected here first, which leaves out untouched if a later one fails.
            float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number() || !LoadFloat(c[i], j[i], error)) {
                    error = "expected " + TypeName();
                    return false;
                }
            }
            out = Color(c[0], c[1], c[2], c[3]);
            return true;
        }
        error = "expected " + TypeName();
        return false;
    }
    static nlohmann::json Save(const Color& v) { return "#" + v.ToHexRGBA(); }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() {
        std::string names;
        for (const auto& [name, value] : EnumNames<E>::Get()) {
            names += names.empty() ? name : std::string(", ") + name;
        }
        return names.empty() ? "integer" : "one of " + names;
    }
    static bool Load(E& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (j.is_string()) {
            for (const auto& [name, value] : EnumNames<E>::Get()) {
                if (j.get<std::string>() == name) {
                    out = value;
                    return true;
                }
            }
        } else if (j.is_number_integer()) {
            // A number must be one of the named values when the enumeration has names.
            const auto names = EnumNames<E>::Get();
            // An unsigned number above INT64_MAX would wrap when read as int64_t:
            // 18446744073709551615 would become -1 and could match a value of -1. inRange rules
            // that out, and both tests below check it before they use number.
            const bool inRange = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX) : true;
            const int64_t number = inRange ? j.get<int64_t>() : -1;
            if (names.empty() && inRange) {
                using U = std::underlying_type_t<E>;
                // With no names the underlying type sets the limits: for one based on uint8_t, 255
                // is accepted while 256 and -1 are refused. A negative number that passed the
                // minimum skips the unsigned comparison, where it would look huge.
                if (number >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                    (number < 0 ||
                     static_cast<uint64_t>(number) <= static_cast<uint64_t>(std::numeric_limits<U>::max()))) {
                    out = static_cast<E>(number);
                    return true;
                }
            }
            for (const auto& [name, value] : names) {
                if (inRange && static_cast<int64_t>(value) == number) {
                    out = value;
                    return true;
                }
            }
        }
        error = "expected " + TypeName();
        return false;
    }
    static nlohmann::json Save(const E& v) {
        // Of two names for one value the earlier is written, and a value outside the list is saved
        // as its integer.
        for (const auto& [name, value] : EnumNames<E>::Get()) {
            if (value == v) {
                return name;
            }
        }
        return static_cast<int64_t>(v);
    }
};

// A list: a JSON array of the element's form.
template <class V>
struct FieldTraits<std::vector<V>> {
    static std::string TypeName() { return "array of " + FieldTraits<V>::TypeName(); }
    static bool Load(std::vector<V>& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
        if (!j.is_array()) {
            error = "expected " + TypeName();
            return false;
        }
        // Cleared so that no element keeps an old value, then sized in full before the first
        // element loads. A Ref element queues a callback that holds its own address, and growing
        // the vector inside the loop could move the elements and leave those addresses dangling.
        // For the same reason the list must not be resized until the deferred references are
        // resolved.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PathGuard guard(ctx, fmt::format("[{}]", i));
            if (!FieldTraits<V>::Load(out[i], j[i], ctx, error)) {
                error = ctx.Error(error);
                return false;
            }
        }
        return true;
    }
    static nlohmann::json Save(const std::vector<V>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& e : v) {
            j.push_back(FieldTraits<V>::Save(e));
        }
        return j;
    }
    // Exists when the element type has a Remap of its own. TypeBuilder::Field tests for that, so a
    // list of Ref gets a remap function and a list of numbers does not.
    static void Remap(std::vector<V>& v, const RefRemap& remap)
        requires requires(V& e) { FieldTraits<V>::Remap(e, remap); }
    {
        for (auto& e : v) {
            FieldTraits<V>::Remap(e, remap);
        }
    }
};

// A reference to an object of the same file: {"ref": <local id>}, or null.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string TypeName() { return "reference {\"ref\": id} or null"; }
    static bool Load(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        // The contains test must come before j["ref"], because indexing a const JSON object with
        // an absent key is undefined. The size test refuses extra keys beside "ref" instead of
        // ignoring them.
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer() || j.size() != 1) {
            error = "expected " + TypeName();
            return false;
        }
        const int64_t id = j["ref"].get<int64_t>();
        Ref<T>* target = &out;
        // The target may stand later in the file, so the search waits until the objects are built.
        // The callback keeps the addresses of the field and of ctx, so both must stay alive and in
        // place until ctx.ResolveDeferred has run; out keeps its former value until then.
        ctx.Defer([target, id, &ctx](std::string& err) {
            Object* object = ctx.FindLocal(id);
            if (object == nullptr) {
                err = fmt::format("dangling reference: no object or component with id {}", id);
                return false;
            }
            T* typed = nullptr;
            if constexpr (std::is_same_v<T, GameObject>) {
                // The id may name the object itself or one of its components, in which case the
                // reference goes to the object that holds the component.
                typed = dynamic_cast<GameObject*>(object);
                if (typed == nullptr) {
                    if (auto* c = dynamic_cast<Component*>(object)) {
                        typed = &c->gameObject();
                    }
                }
            } else {
                // The other way round, the id of an object stands for its component of type T. If
                // none is found, typed stays null and the type error below is raised.
                typed = dynamic_cast<T*>(object);
                if (typed == nullptr) {
                    if (auto* o = dynamic_cast<GameObject*>(object)) {
                        typed = o->GetComponent<T>();
                    }
                }
            }
            if (typed == nullptr) {
                err = fmt::format("reference {} has the wrong type", id);
                return false;
            }
            *target = Ref<T>(typed);
            return true;
        });
        return true;
    }
    static nlohmann::json Save(const Ref<T>& v) {
        return v ? nlohmann::json{{"handle", v.GetHandle().index}} : nlohmann::json(nullptr);
    }
    static void Remap(Ref<T>& v, const RefRemap& remap) {
        if (!v.WasSet()) {
            return;
        }
        // The map leads from an original's handle to its copy. A reference to something outside
        // the cloned tree has no entry and goes on pointing to the same object. The static_cast
        // relies on the copy having the type of the original.
        auto it = remap.find(RemapKey(v.GetHandle()));
        if (it != remap.end()) {
            v = Ref<T>(static_cast<T*>(it->second));
        }
    }
};

// Loads a record by resource path; defined in Resources.cpp.
const Record* LoadRecordForField(const std::string& path, std::type_index type, std::string& error);

// A reference to a record by resource path: "Levels/Level01", or null.
template <class T>
struct FieldTraits<const T*, std::enable_if_t<std::is_base_of_v<Record, T>>> {
    static std::string TypeName() { return "record path (string) or null"; }
    static bool Load(const T*& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            error = "expected " + TypeName();
            return false;
        }
        // The record is loaded right away, along with the records its own fields name;
        // LoadRecord's store is what ends a circle of them.
        const Record* record = LoadRecordForField(j.get<std::string>(), typeid(T), error);
        if (record == nullptr) {
            return false;
        }
        out = static_cast<const T*>(record);
        return true;
    }
    static nlohmann::json Save(const T* const& v) {
        return v != nullptr ? nlohmann::json(v->resourcePath()) : nlohmann::json(nullptr);
    }
};

// Builds the field and method lists of one registered type.
template <class T>
class TypeBuilder {
public:
    // methods is null for records and nested values. Both lists are used by reference, so they
    // must outlive the builder.
    TypeBuilder(std::vector<FieldInfo>& fields, std::vector<MethodInfo>* methods)
        : m_fields(fields), m_methods(methods) {}

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        // C can be a base of T, because the address of an inherited member has the base in its
        // type.
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = std::move(name);
        info.typeName = FieldTraits<M>::TypeName();
        // owner must point to a T and not to its Component or Record base, which may lie at
        // another address; the type's cast function supplies that pointer. The lambda captures
        // just the member pointer, so it serves every object of the type.
        info.load = [member](void* owner, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
            return FieldTraits<M>::Load(static_cast<T*>(owner)->*member, j, ctx, error);
        };
        info.save = [member](const void* owner) {
            return FieldTraits<M>::Save(static_cast<const T*>(owner)->*member);
        };
        // Types made of floats, or convertible from one, also get a setter that bypasses JSON.
        // floatCount says how many values it takes; when count is smaller, the remaining parts
        // stay as they were.
        if constexpr (std::is_arithmetic_v<M>) {
            info.floatCount = 1;
            info.setFloats = [member](void* owner, const float* values, int count) {
                if (count >= 1) {
                    if constexpr (std::is_same_v<M, bool>) {
                        // The threshold belongs to true: 0.49 gives false, 0.5 gives true.
                        static_cast<T*>(owner)->*member = values[0] >= 0.5f;
                    } else if constexpr (std::is_integral_v<M>) {
                        // Rounded because a plain cast cuts off the fraction: 2.9 becomes 3 here,
                        // not 2.
                        static_cast<T*>(owner)->*member = static_cast<M>(std::lround(values[0]));
                    } else {
                        static_cast<T*>(owner)->*member = static_cast<M>(values[0]);
                    }
                }
            };
        } else if constexpr (std::is_same_v<M, Color>) {
            info.floatCount = 4;
            info.setFloats = [member](void* owner, const float* values, int count) {
                Color& c = static_cast<T*>(owner)->*member;
                float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
                for (int i = 0; i < count && i < 4; ++i) {
                    *channels[i] = values[i];
                }
            };
        } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> ||
                             std::is_same_v<M, glm::vec4>) {
            info.floatCount = M::length();
            info.setFloats = [member](void* owner, const float* values, int count) {
                M& v = static_cast<T*>(owner)->*member;
                for (int i = 0; i < count && i < M::length(); ++i) {
                    v[i] = values[i];
                }
            };
        }
        // remap stays empty for types without references, so code that walks the fields must test
        // it before the call.
        if constexpr (requires(M& v, const RefRemap& r) { FieldTraits<M>::Remap(v, r); }) {
            info.remap = [member](void* owner, const RefRemap& remap) {
                FieldTraits<M>::Remap(static_cast<T*>(owner)->*member, remap);
            };
        }
        m_fields.push_back(std::move(info));
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        // The wrapper gives methods with and without an argument one signature; here the string is
        // dropped. It starts from a Component&, so T has to derive from Component for a type that
        // lists methods.
        if (m_methods != nullptr) {
            m_methods->push_back({std::move(name), [method](Component& c, const std::string&) {
                                      (static_cast<T&>(c).*method)();
                                  }});
        }
        return *this;
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(const std::string&)) {
        static_assert(std::is_base_of_v<C, T>);
        if (m_methods != nullptr) {
            m_methods->push_back({std::move(name), [method](Component& c, const std::string& argument) {
                                      (static_cast<T&>(c).*method)(argument);
                                  }});
        }
        return *this;
    }

    // Lists the fields and methods of a base type (its own Reflect) as this type's.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Reflect of B runs with the builder of T, so inherited members are reached through a T
        // pointer. A base without an accessible Reflect adds nothing and raises no error.
        if constexpr (requires(TypeBuilder<T>& b) { B::Reflect(b); }) {
            B::Reflect(*this);
        }
        return *this;
    }

private:
    std::vector<FieldInfo>& m_fields;
    std::vector<MethodInfo>* m_methods;
};

// Loads a template or a picture by resource path; defined in Resources.cpp.
GameObject* LoadTemplateForField(const std::string& path, std::string& error);
const Sprite* LoadSpriteForField(const std::string& path, std::string& error);

// An object template by resource path: "Prefabs/Cars/Hatchback", or null.
template <>
struct FieldTraits<TemplateRef> {
    static std::string TypeName() { return "template path (string) or null"; }
    static bool Load(TemplateRef& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            error = "expected " + TypeName();
            return false;
        }
        GameObject* root = LoadTemplateForField(j.get<std::string>(), error);
        if (root == nullptr) {
            return false;
        }
        // The path is stored beside the object because Save writes it back.
        out = TemplateRef(j.get<std::string>(), root);
        return true;
    }
    static nlohmann::json Save(const TemplateRef& v) { return v ? nlohmann::json(v.path()) : nlohmann::json(nullptr); }
};

// A picture by resource path: "Sprites/Portraits/Driver03", or null.
template <>
struct FieldTraits<const Sprite*> {
    static std::string TypeName() { return "picture path (string) or null"; }
    static bool Load(const Sprite*& out, const nlohmann::json& j, LoadContext&, std::string& error) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            error = "expected " + TypeName();
            return false;
        }
        // A failed load leaves null in out, whereas the record and template loaders keep the
        // former value.
        out = LoadSpriteForField(j.get<std::string>(), error);
        return out != nullptr;
    }
    static nlohmann::json Save(const Sprite* const& v) { return v != nullptr ? nlohmann::json(v->path) : nlohmann::json(nullptr); }
};

// A plain nested record held by value (a struct with its own Reflect): a JSON object of its fields.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_class_v<V> && !std::is_base_of_v<Component, V> &&
                                       !std::is_base_of_v<Record, V> && requires(TypeBuilder<V>& b) { V::Reflect(b); }>> {
    static const std::vector<FieldInfo>& Fields() {
        // Built once, on first use, and kept for the whole run, unlike the lists of registered
        // types, which are cleared and refilled on each registration.
        static const std::vector<FieldInfo> s_fields = [] {
            std::vector<FieldInfo> fields;
            TypeBuilder<V> builder(fields, nullptr);
            V::Reflect(builder);
            return fields;
        }();
        return s_fields;
    }
    static std::string TypeName() { return "object"; }
    static bool Load(V& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
        if (!j.is_object()) {
            error = "expected object";
            return false;
        }
        // Walks the JSON keys and not the fields, so a misspelt key is an error and a field left
        // out keeps the value it already has.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = nullptr;
            for (const auto& f : Fields()) {
                if (f.name == it.key()) {
                    field = &f;
                }
            }
            PathGuard guard(ctx, it.key());
            if (field == nullptr) {
                error = ctx.Error("unknown field");
                return false;
            }
            std::string message;
            if (!field->load(&out, it.value(), ctx, message)) {
                error = ctx.Error(message);
                return false;
            }
        }
        return true;
    }
    static nlohmann::json Save(const V& v) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& f : Fields()) {
            j[f.name] = f.save(&v);
        }
        return j;
    }
    // References inside the nested value follow a clone like the component's own (button bindings).
    static void Remap(V& v, const RefRemap& remap) {
        for (const auto& f : Fields()) {
            // Calling an empty std::function throws, and fields without references have no remap.
            if (f.remap) {
                f.remap(&v, remap);
            }
        }
    }
};

template <class T>
ComponentType& RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType& type = TypeRegistry::Add(std::move(name), typeid(T));
    // Field and Method append, so if Add returns an entry filled before, its members would be
    // listed twice without this.
    type.fields.clear();
    type.methods.clear();
    // create stays unset when T has no default constructor, and BuildObject then refuses the type.
    // clone is likewise set just for copyable types.
    if constexpr (std::is_default_constructible_v<T>) {
        type.create = [] { return std::make_unique<T>(); };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
        type.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    }
    // The conversion to T* has to happen while the static type is known. Turning a Component*
    // straight into void* could give another address when T has several bases, and the field
    // lambdas would write to the wrong place.
    type.cast = [](Component& c) -> void* { return static_cast<T*>(&c); };
    TypeBuilder<T> builder(type.fields, &type.methods);
    // A T that has no Reflect of its own but inherits one uses the inherited one, so the base's
    // fields are listed.
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        T::Reflect(builder);
    }
    return type;
}

template <class T>
RecordType& RegisterRecord(std::string name) {
    static_assert(std::is_base_of_v<Record, T>);
    RecordType& type = RecordRegistry::Add(std::move(name), typeid(T));
    type.fields.clear();
    type.check = nullptr; // a type registered again starts without the checks installed on it
    // There is no condition here: a record type must be default constructible or this does not
    // compile. A check can be installed on the returned entry after this call.
    type.create = [] { return std::make_unique<T>(); };
    type.cast = [](Record& r) -> void* { return static_cast<T*>(&r); };
    TypeBuilder<T> builder(type.fields, nullptr);
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        T::Reflect(builder);
    }
    return type;
}

}  // namespace engine
