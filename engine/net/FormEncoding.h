#pragma once
// Form encoding ("application/x-www-form-urlencoded") of a whole body: letters, digits and "*-._"
// stay, a blank becomes "+", every other byte "%XX" (upper-case hexadecimal). Decoding undoes it.

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

std::string FormEncode(std::string_view text);
// None when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> FormDecode(std::string_view body);

} // namespace engine::net
