/*
 * Connects two components to the content layer: RegisterEntryTypes hands each type over under its
 * full name, and the tables above it pair the values of their nested enums with text.
 */
#include "engine/ui/EntryRegistration.h"

#include "engine/content/Reflect.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace engine {

// Explicit specializations have to be declared before any code that would instantiate them, so
// both tables stand above RegisterEntryTypes.
template <> struct EnumNames<InputField::ContentType> {
    static std::vector<std::pair<const char*, InputField::ContentType>> Get() {
        return {{"Standard", InputField::ContentType::Standard},
                {"Autocorrected", InputField::ContentType::Autocorrected},
                {"IntegerNumber", InputField::ContentType::IntegerNumber},
                {"DecimalNumber", InputField::ContentType::DecimalNumber}};
    }
};

// This table is written by hand, so a new direction needs its own row.
template <> struct EnumNames<Scrollbar::Direction> {
    static std::vector<std::pair<const char*, Scrollbar::Direction>> Get() {
        return {{"LeftToRight", Scrollbar::Direction::LeftToRight},
                {"RightToLeft", Scrollbar::Direction::RightToLeft},
                {"BottomToTop", Scrollbar::Direction::BottomToTop},
                {"TopToBottom", Scrollbar::Direction::TopToBottom}};
    }
};

void RegisterEntryTypes() {
    RegisterComponent<InputField>("engine::InputField");
    RegisterComponent<Scrollbar>("engine::Scrollbar");
}

} // namespace engine
