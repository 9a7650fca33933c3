#pragma once
// The game's authored sounds by purpose (content/resources/Audio/SoundList.json): button feedback,
// rewards, the typing voice and the two music tracks, then the patrol's own sounds (each button's tap, the
// laser, the police, the road and the verdicts). Loaded once and shared read-only.

#include "engine/content/Record.h"
#include "framework/core/Audio/AudioClipReference.h"

namespace ZBAudio {

class AudioSoundList : public engine::Record {
public:
    static constexpr const char* RESOURCE_PATH = "Audio/SoundList";

    static void Reflect(auto& t) {
        t.Field("Example", &AudioSoundList::Example)
            .Field("ButtonPositive", &AudioSoundList::ButtonPositive)
            .Field("ButtonNegative", &AudioSoundList::ButtonNegative)
            .Field("AutoButton", &AudioSoundList::AutoButton)
            .Field("UpgradeButton", &AudioSoundList::UpgradeButton)
            .Field("Talk", &AudioSoundList::Talk)
            .Field("NewRecord", &AudioSoundList::NewRecord)
            .Field("PrizeBoxCoins", &AudioSoundList::PrizeBoxCoins)
            .Field("PrizeBoxTopReward", &AudioSoundList::PrizeBoxTopReward)
            .Field("PrizeBoxKeyUnlocked", &AudioSoundList::PrizeBoxKeyUnlocked)
            .Field("ProgressRewardTargetHit", &AudioSoundList::ProgressRewardTargetHit)
            .Field("MusicMain", &AudioSoundList::MusicMain)
            .Field("MusicMenu", &AudioSoundList::MusicMenu)
            .Field("ButtonTap", &AudioSoundList::ButtonTap)
            .Field("LaserHum", &AudioSoundList::LaserHum)
            .Field("SpeedLockTick", &AudioSoundList::SpeedLockTick)
            .Field("PoliceSiren", &AudioSoundList::PoliceSiren)
            .Field("TyreSkid", &AudioSoundList::TyreSkid)
            .Field("SpikePop", &AudioSoundList::SpikePop)
            .Field("CrashHit", &AudioSoundList::CrashHit)
            .Field("RightCall", &AudioSoundList::RightCall)
            .Field("WrongCall", &AudioSoundList::WrongCall)
            .Field("DayFanfare", &AudioSoundList::DayFanfare);
    }

    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
    AudioClipReference ButtonTap;     // every button, on press
    AudioClipReference LaserHum;      // loops while the laser scans
    AudioClipReference SpeedLockTick; // a speed locks
    AudioClipReference PoliceSiren;   // loops while a car is pulled over or chased
    AudioClipReference TyreSkid;      // a car brakes hard or skids off the spikes
    AudioClipReference SpikePop;      // a tyre bursts on the spike strip
    AudioClipReference CrashHit;      // a collision
    AudioClipReference RightCall;     // a right verdict: money in
    AudioClipReference WrongCall;     // a wrong verdict
    AudioClipReference DayFanfare;    // the day's report comes in
};

} // namespace ZBAudio
