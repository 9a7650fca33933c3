/*
 * Fills one ranking row from a participant and its zero-based place. Each UI reference is looked
 * up and skipped when it is empty, so a row may lack some parts. Init remembers nothing about the
 * participant, which lets the same row be filled again for another one.
 */
#include "ghosts/RankingCell.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ghosts/RankedPlayer.h"

namespace ZBGameplay {

std::string RankingCell::FormatPoints(const std::string& format, int32_t points) {
    const std::string value = std::to_string(points);
    std::string out;
    // Inserted digits are not scanned again. With "{0}pts" and 250 points the result is "250pts".
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += value;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void RankingCell::Init(const RankedPlayer& player, int32_t position) {
    if (engine::Text* name = m_nameText.Get()) {
        name->SetText(player.Name());
    }
    if (engine::Text* points = m_pointsText.Get()) {
        points->SetText(FormatPoints(m_pointsFormat, player.Points()));
    }
    // With this switch off, the background and name colours stay as they are.
    if (m_colorLocalPlayerDifferent) {
        const bool local = player.IsLocalPlayer();
        if (engine::Image* background = m_background.Get()) {
            background->SetColor(local ? m_playeBackgroundrColor : m_otherBackgroundColor);
        }
        if (engine::Text* name = m_nameText.Get()) {
            name->SetColor(local ? m_playerTextColor : m_otherTextColor);
        }
    }
    if (engine::Text* positionText = m_positionText.Get()) {
        positionText->SetText(std::to_string(position + 1));
    }
    if (engine::Text* name = m_nameText.Get()) {
        // Never 0 or below, however far down the row is or however large the step.
        const int64_t size = static_cast<int64_t>(name->fontSize()) -
                             static_cast<int64_t>(position) * static_cast<int64_t>(m_fontSizeChangePerPosition);
        // A size of 40 with a step of 3 gives 34 at position 2. The 64-bit arithmetic keeps the
        // product from overflowing before the clamp.
        name->SetResizeTextMaxSize(static_cast<float>(std::clamp<int64_t>(size, 1, 100000)));
    }
    if (m_colorWinningPositions) {
        if (engine::Image* icon = m_icon.Get()) {
            icon->SetColor(position == 0   ? m_firstColor
                           : position == 1 ? m_secondColor
                           : position == 2 ? m_thirdColor
                                           : m_normalColor);
        }
    }
}

} // namespace ZBGameplay
