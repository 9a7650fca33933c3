#pragma once
// Gives experience to the Experience component on its own object and announces the bar fill after every
// gain (XPChanged) and each level-up with the new level's reward (LevelUp). With m_saveBetweenBoots the
// level and experience are kept in the save store ("current_level", "current_xp").

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "framework/core/Utils/MonoSingleton.h"

namespace ZBGameplay {

class Experience;

class ExperienceManager : public ZBCore::Utils::MonoSingleton<ExperienceManager> {
public:
    // The bar fill, 0..1.
    static inline engine::Event<float> XPChanged;
    // The new level and its reward.
    static inline engine::Event<int, int> LevelUp;

    static void Reflect(auto& t) { t.Field("m_saveBetweenBoots", &ExperienceManager::m_saveBetweenBoots); }

    ExperienceManager() = default;
    ExperienceManager(const ExperienceManager& other)
        : MonoSingleton(other), m_saveBetweenBoots(other.m_saveBetweenBoots) {}

    void Init() override;
    void GiveXP(int xp);

    int Level() const;
    int CurrentXP() const;
    int MaxLevel() const;
    float CurrentXPNormalized() const;
    Experience* experience() const;

    static void SendXPChangedEvent(float normalizedValue) { XPChanged.Raise(normalizedValue); }
    static void SendLevelUpEvent(int newValue, int reward) { LevelUp.Raise(newValue, reward); }

    // Authored.
    bool m_saveBetweenBoots = false;

private:
    engine::Ref<Experience> m_xp;
};

} // namespace ZBGameplay
