/*
 * Builds display strings from whole-dollar amounts and reads a detail piece back into a number;
 * the sign goes in ahead of the dollar, so the grouping call gets a magnitude.
 */
#include "game/MoneyText.h"

#include <limits>

#include "engine/text/TextFormat.h"

namespace {

// The digits of |amount| grouped by thousands; the most negative value has no positive twin.
std::string Digits(int64_t amount) {
    // Negating this value would overflow int64_t.
    if (amount == std::numeric_limits<int64_t>::min()) {
        return "9,223,372,036,854,775,808";
    }
    return engine::TextFormat::FormatThousands(amount < 0 ? -amount : amount);
}

} // namespace

std::string MoneyText::Change(int64_t amount) {
    if (amount == 0) {
        return "$0";
    }
    return std::string(amount > 0 ? "+" : MINUS) + "$" + Digits(amount);
}

std::string MoneyText::Balance(int64_t amount) {
    return std::string(amount < 0 ? MINUS : "") + "$" + Digits(amount);
}

std::optional<int64_t> MoneyText::ParseDetailAmount(std::string_view piece) {
    if (piece.empty() || piece.front() != '$') {
        return std::nullopt;
    }
    int64_t value = 0;
    // Only the dollar is cut off, so "$-10" is parsed as "-10" and gives -10.
    if (!engine::TextFormat::ParseInt64(piece.substr(1), value)) {
        return std::nullopt;
    }
    return value;
}
