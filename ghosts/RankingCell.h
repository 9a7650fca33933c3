#pragma once
// One row of a ranking: position badge, name and points of a participant, coloured by standing and
// by whether it is the local player. The name text shrinks one step per position (best fit's maximum).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace ZBGameplay {

class RankedPlayer;

class RankingCell : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_pointsFormat", &RankingCell::m_pointsFormat)
            .Field("m_background", &RankingCell::m_background)
            .Field("m_icon", &RankingCell::m_icon)
            .Field("m_nameText", &RankingCell::m_nameText)
            .Field("m_pointsText", &RankingCell::m_pointsText)
            .Field("m_positionText", &RankingCell::m_positionText)
            .Field("m_fontSizeChangePerPosition", &RankingCell::m_fontSizeChangePerPosition)
            .Field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent)
            .Field("m_otherBackgroundColor", &RankingCell::m_otherBackgroundColor)
            .Field("m_playeBackgroundrColor", &RankingCell::m_playeBackgroundrColor)
            .Field("m_otherTextColor", &RankingCell::m_otherTextColor)
            .Field("m_playerTextColor", &RankingCell::m_playerTextColor)
            .Field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions)
            .Field("m_firstColor", &RankingCell::m_firstColor)
            .Field("m_secondColor", &RankingCell::m_secondColor)
            .Field("m_thirdColor", &RankingCell::m_thirdColor)
            .Field("m_normalColor", &RankingCell::m_normalColor);
    }

    // Shows `player` at `position` (0 is the top).
    void Init(const RankedPlayer& player, int32_t position);
    // "{0}pts" with {0} the points in decimal (every {0} is replaced; other text stays as it is).
    static std::string FormatPoints(const std::string& format, int32_t points);

    std::string m_pointsFormat = "{0}pts";
    engine::Ref<engine::Image> m_background;
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_pointsText; // optional
    engine::Ref<engine::Text> m_positionText;
    int32_t m_fontSizeChangePerPosition = 0;
    bool m_colorLocalPlayerDifferent = false;
    engine::Color m_otherBackgroundColor = engine::Color::Black();
    engine::Color m_playeBackgroundrColor = engine::Color::Grey();
    engine::Color m_otherTextColor = engine::Color::Black();
    engine::Color m_playerTextColor = engine::Color::Grey();
    bool m_colorWinningPositions = true;
    engine::Color m_firstColor = engine::Color::Yellow();
    engine::Color m_secondColor = engine::Color::Grey();
    engine::Color m_thirdColor = engine::Color::Magenta();
    engine::Color m_normalColor = engine::Color::Black();
};

} // namespace ZBGameplay
