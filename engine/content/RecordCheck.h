#pragma once
// The checks a record type runs on itself once its fields are loaded: values the game would misbehave
// on (a required reference left out, a null in a list, an empty list, a number out of its useful range)
// are refused like any other content error, "<file>: fields.<path>: <what>". Only the first problem of a
// record is kept.

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace engine {

class RecordCheck {
public:
    // `field` is the path below "fields" ("drivers[2]", "speed").
    void Fail(const std::string& field, const std::string& message) {
        if (m_field.empty() && m_message.empty()) {
            m_field = field;
            m_message = message;
        }
    }
    bool ok() const { return m_message.empty(); }
    const std::string& field() const { return m_field; }
    const std::string& message() const { return m_message; }

    // `what` says what the field is for, so the message tells an author why it matters.
    void Require(bool present, const std::string& field, const char* what) {
        if (!present) {
            Fail(field, fmt::format("required: {}", what));
        }
    }
    template <class T> void Range(const std::string& field, T value, T min, T max) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                Fail(field, fmt::format("must be a finite number from {} to {}", min, max));
                return;
            }
        }
        if (value < min || value > max) {
            Fail(field, fmt::format("{} is out of range: must be from {} to {}", value, min, max));
        }
    }
    template <class P> void NotEmptyNoNulls(const std::string& field, const std::vector<P*>& list, const char* what) {
        if (list.empty()) {
            Fail(field, fmt::format("must not be empty: the game needs at least one {}", what));
        }
        NoNulls(field, list, what);
    }
    template <class P> void NoNulls(const std::string& field, const std::vector<P*>& list, const char* what) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == nullptr) {
                Fail(fmt::format("{}[{}]", field, i), fmt::format("null where a {} is required", what));
            }
        }
    }

private:
    std::string m_field;
    std::string m_message;
};

} // namespace engine
