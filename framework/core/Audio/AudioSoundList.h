#pragma once
// The game's authored sounds by purpose (content/resources/Audio/SoundList.json): button feedback,
// rewards, the typing voice and the two music tracks. Loaded once and shared read-only.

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
            .Field("MusicMenu", &AudioSoundList::MusicMenu);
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
};

} // namespace ZBAudio
