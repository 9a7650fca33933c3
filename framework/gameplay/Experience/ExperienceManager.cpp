/*
 * Passes each gain to the Experience component found in Init, then raises the events and writes
 * the save values. On a level-up LevelUp comes before XPChanged, and both see the component
 * already updated. Without a component the getters return 0 and gains are ignored.
 */
#include "framework/gameplay/Experience/ExperienceManager.h"

#include "engine/log/Log.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Experience/Experience.h"

namespace ZBGameplay {

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;

void ExperienceManager::Init() {
    m_xp = GetComponent<Experience>();
    if (!m_xp) {
        engine::Log::Error("ExperienceManager: no Experience on its object");
        return;
    }
    if (m_saveBetweenBoots) {
        // Works whichever runs first: this replaces the 0, 0 start made by Experience::Awake, and
        // Awake leaves an initialized Experience alone.
        m_xp->Init(Zorbel::GetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_LEVEL, 0),
                   Zorbel::GetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_XP, 0));
    }
}

Experience* ExperienceManager::experience() const {
    return m_xp.Get();
}

void ExperienceManager::GiveXP(int xp) {
    Experience* experience = m_xp.Get();
    if (experience == nullptr) {
        return;
    }
    if (experience->GiveXP(xp)) {
        // The level has already moved, so the reward is read from the new level's entry.
        SendLevelUpEvent(experience->Level(), experience->GetReward(experience->Level()));
        if (m_saveBetweenBoots) {
            // The level is written only when it changes, the experience below after each gain.
            Zorbel::SetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_LEVEL, experience->Level());
        }
    }
    SendXPChangedEvent(experience->CurrentXPNormalized());
    if (m_saveBetweenBoots) {
        Zorbel::SetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_XP, experience->CurrentXP());
    }
}

int ExperienceManager::Level() const {
    return m_xp ? m_xp->Level() : 0;
}

int ExperienceManager::CurrentXP() const {
    return m_xp ? m_xp->CurrentXP() : 0;
}

int ExperienceManager::MaxLevel() const {
    return m_xp ? m_xp->MaxLevel() : 0;
}

float ExperienceManager::CurrentXPNormalized() const {
    return m_xp ? m_xp->CurrentXPNormalized() : 0.0f;
}

} // namespace ZBGameplay
