#pragma once
// The experience bar: the current and next level numbers ("<prefix> <level> <suffix>") and an image
// filled 0..1 that rises smoothly towards the experience fill (by (target - shown) / m_valueInterpSpeed,
// at least m_stepValue, every m_valueDelay seconds) and snaps at once when the fill falls (a level-up).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class Routine;
} // namespace engine

namespace ZBGameplay {

class ExperienceWidget : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_levelText", &ExperienceWidget::m_levelText)
            .Field("m_nextLevelText", &ExperienceWidget::m_nextLevelText)
            .Field("m_progressImage", &ExperienceWidget::m_progressImage)
            .Field("m_suffix", &ExperienceWidget::m_suffix)
            .Field("m_prefix", &ExperienceWidget::m_prefix)
            .Field("m_valueInterpSpeed", &ExperienceWidget::m_valueInterpSpeed)
            .Field("m_valueDelay", &ExperienceWidget::m_valueDelay)
            .Field("m_stepValue", &ExperienceWidget::m_stepValue);
    }

    ExperienceWidget() = default;
    // A copy keeps the authored set-up, unsubscribed.
    ExperienceWidget(const ExperienceWidget& other);

    // The level labels, and the bar jumps to the current fill.
    void Init();
    void SetValue(float newValue, bool animate);
    float value() const { return m_value; }
    float followValue() const { return m_followValue; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::Text> m_levelText;     // optional
    engine::Ref<engine::Text> m_nextLevelText; // optional
    engine::Ref<engine::Image> m_progressImage;
    std::string m_suffix;
    std::string m_prefix;
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    float m_stepValue = 0.02f;

private:
    void HandleXPChanged(float fill);
    void HandleLevelUp(int level, int reward);
    void ShowFill();
    engine::Routine Fill();

    bool m_started = false;
    bool m_subscribed = false;
    float m_value = 0.0f;
    float m_followValue = 0.0f;
    engine::RoutineHandle m_fill;
};

} // namespace ZBGameplay
