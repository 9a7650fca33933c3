/*
 * Works out an upgrade's price and benefit at a given level and writes either one as text. The
 * price and the benefit each follow one curve, chosen in a fixed order: manual entries first, then
 * exponential, quadratic and linear. The formatted getters call the numeric ones and hand the
 * result to NumberFormat. Nothing here changes the record.
 */
#include "framework/gameplay/Upgrades/UpgradeData.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/gameplay/Numbers/NumberFormat.h"
#include "framework/gameplay/Numbers/Saturating.h"

namespace ZBGameplay {
namespace {

// A manual entry's index: `level` past the end reads the last entry. A negative level has no entry;
// it is reported and reads the first.
size_t ManualIndex(const std::vector<float>& entries, int level, const std::string& name) {
    if (level < 0) {
        engine::Log::Error(fmt::format("Upgrade '{}': level {} is out of range of its manual entries", name, level));
        return 0;
    }
    // The entries must not be empty, since size() - 1 would wrap around; both callers test that
    // first. With 3 entries, level 7 reads index 2.
    return std::min(static_cast<size_t>(level), entries.size() - 1);
}

// level × level in single precision, truncated to a whole number (kept in 64 bits: it can pass 2^31).
int64_t SquaredLevel(int level) {
    // Squares past 2^24 may be rounded to fit a float: level 4097 gives 16785408, not 16785409.
    const float l = static_cast<float>(level);
    return Saturating::TruncateToInt64(static_cast<double>(l * l));
}

} // namespace

int64_t UpgradeData::GetCost(int level) const {
    if (!m_cost.manualEntry.empty()) {
        return Saturating::TruncateToInt64(m_cost.manualEntry[ManualIndex(m_cost.manualEntry, level, m_name)]);
    }
    if (m_cost.exponential) {
        // A rise of 1.5 from 10 costs 22 at level 2: 2.25 times 10 is 22.5, then truncated.
        const float factor = std::pow(m_cost.increaseValue, static_cast<float>(level));
        return Saturating::TruncateToInt64(static_cast<double>(factor * static_cast<float>(m_cost.initialValue)));
    }
    if (m_cost.quadratic) {
        const float squared = static_cast<float>(SquaredLevel(level));
        return Saturating::TruncateToInt64(
            static_cast<double>(m_cost.increaseValue * squared + static_cast<float>(m_cost.initialValue)));
    }
    // The rise is rounded to a whole number before it is multiplied, so 2.5 counts as 2: starting
    // from 10, level 3 costs 16, not 17.
    const int64_t step = Saturating::RoundHalfEvenToInt64(m_cost.increaseValue);
    return Saturating::Add(Saturating::Multiply(step, level), m_cost.initialValue);
}

float UpgradeData::GetValue(int level, bool capped) const {
    // The clamp comes before the curve is chosen, so it holds for manual entries too. With
    // maxLevel 5, level 8 is worth what level 5 is.
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal) {
        level = std::min(level, m_levelCap.maxLevel);
    }
    if (!m_value.manualEntry.empty()) {
        return m_value.manualEntry[ManualIndex(m_value.manualEntry, level, m_name)];
    }
    const float l = static_cast<float>(level);
    if (m_value.exponential) {
        return m_value.initialValue * std::pow(m_value.increaseValue, l);
    }
    if (m_value.quadratic) {
        return m_value.initialValue + m_value.increaseValue * static_cast<float>(SquaredLevel(level));
    }
    return m_value.initialValue + m_value.increaseValue * l;
}

bool UpgradeData::IsAtLevelCap(int level) const {
    return m_levelCap.isCapped && !m_levelCap.cappedInternal && level >= m_levelCap.maxLevel;
}

std::string UpgradeData::GetCostFormatted(int level, const std::string& formatOption) const {
    const std::string cost = NumberFormat::Number(NumberFormat::Value::Integer(GetCost(level)), formatOption);
    return NumberFormat::Composite(m_costFormat, cost);
}

std::string UpgradeData::GetValueFormatted(int level) const {
    return NumberFormat::Composite(m_benefitFormat, NumberFormat::Value::Float(GetValue(level, false)));
}

} // namespace ZBGameplay
