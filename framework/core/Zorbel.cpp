/*
 * Forwards each facade call to one of four hub accesses: core, analytics, audio or haptics. The
 * methods share a pattern: fetch the pointer, leave through the check macro if it is null, then
 * pass the arguments on. The advert calls are the exception: they touch no access and run the
 * caller's callback themselves.
 */
#include "framework/core/Zorbel.h"

namespace ZBCore {

namespace {

// This and the three getters below ask the hub each time and cache nothing, so an access made
// later is picked up by the next call. The result can be null and must be checked before use.
CoreAccess* Core() {
    return Umbrella::Instance().Core();
}
AnalyticsAccess* Analytics() {
    return Umbrella::Instance().Analytics();
}
AudioAccess* Audio() {
    return Umbrella::Instance().Audio();
}
HapticsAccess* Haptics() {
    return Umbrella::Instance().Haptics();
}

} // namespace

// With 7 stored and an increment of 3, this writes and returns 10. Read and write must use the
// same sub key, and the sum must fit in int32_t. Without core access it returns the increment, as
// if 0 had been stored, but writes nothing.
int32_t Zorbel::IncrementAndSetInt(std::string_view bucketKey, SubKey subKey, int32_t increment) {
    CoreAccess* core = Core();
    ENGINE_FAIL_COND_V(core == nullptr, increment);
    const int32_t value = core->GetInt(bucketKey, 0, subKey) + increment;
    core->SetInt(bucketKey, value, subKey);
    return value;
}

void Zorbel::Save() {
    CoreAccess* core = Core();
    ENGINE_FAIL_COND(core == nullptr);
    core->SaveBucketData();
}

void Zorbel::SendEvent(std::string_view eventName) {
    AnalyticsAccess* analytics = Analytics();
    ENGINE_FAIL_COND(analytics == nullptr);
    analytics->SendEvent(eventName);
}

// A score left out by the caller arrives as -1 and is passed on unchanged.
void Zorbel::SendProgressionEvent(int level, int stage, ZBAnalytics::Analytics::ProgressPhase phase,
                                  ZBAnalytics::Analytics::ProgressState progressState, int score) {
    AnalyticsAccess* analytics = Analytics();
    ENGINE_FAIL_COND(analytics == nullptr);
    analytics->SendProgressionEvent(level, stage, phase, progressState, score);
}

void Zorbel::IncreaseRewardAdOfferedCount() {
    AnalyticsAccess* analytics = Analytics();
    ENGINE_FAIL_COND(analytics == nullptr);
    analytics->IncreaseRewardAdOfferedCount();
}

// The callback is taken by value and moved on, which spares a second copy. When there is no audio
// access it is dropped without being run, so no caller should depend on it for essential work.
void Zorbel::PlaySFX(const ZBAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                     std::function<void()> callback, int channel, float pitch) {
    AudioAccess* audio = Audio();
    ENGINE_FAIL_COND(audio == nullptr);
    audio->PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Zorbel::PlayMusic(const ZBAudio::AudioClipReference& clipRef, uint64_t delay, bool force, bool looping,
                       std::function<void()> callback, int channel, float pitch) {
    AudioAccess* audio = Audio();
    ENGINE_FAIL_COND(audio == nullptr);
    audio->PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

// Works by channel number alone: 2 is the default of PlaySFX, while passing 1 addresses the
// default channel of PlayMusic.
void Zorbel::StopSFX(int channel) {
    AudioAccess* audio = Audio();
    ENGINE_FAIL_COND(audio == nullptr);
    audio->Stop(channel);
}

void Zorbel::PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume, int channel, float pitch) {
    AudioAccess* audio = Audio();
    ENGINE_FAIL_COND(audio == nullptr);
    audio->PlayOneShotSFX(clip, volume, channel, pitch);
}

void Zorbel::SetChannelVolume(int channel, float volume) {
    AudioAccess* audio = Audio();
    ENGINE_FAIL_COND(audio == nullptr);
    audio->SetChannelVolume(channel, volume);
}

void Zorbel::SetChannelVolumeInTime(int channel, float volume, float time) {
    AudioAccess* audio = Audio();
    ENGINE_FAIL_COND(audio == nullptr);
    audio->SetChannelVolumeInTime(channel, volume, time);
}

void Zorbel::TriggerHaptics(ZBHaptics::Haptics::HapticType type) {
    HapticsAccess* haptics = Haptics();
    ENGINE_FAIL_COND(haptics == nullptr);
    haptics->Trigger(type);
}

void Zorbel::TriggerHapticsBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                 ZBHaptics::Haptics::HapticType hapticType, bool useRealTime) {
    HapticsAccess* haptics = Haptics();
    ENGINE_FAIL_COND(haptics == nullptr);
    haptics->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}

// Without core access no pop-up is requested and closedCallback is never called, so the caller
// gets no sign that it was closed.
void Zorbel::ShowPopUpInfo(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText) {
    CoreAccess* core = Core();
    ENGINE_FAIL_COND(core == nullptr);
    core->ShowPopUpInfo(std::move(closedCallback), std::move(overrideBodyText));
}

void Zorbel::RecordNewPlay() {
    CoreAccess* core = Core();
    ENGINE_FAIL_COND(core == nullptr);
    core->RecordNewPlay();
}

bool Zorbel::IsInAirplaneMode() {
    CoreAccess* core = Core();
    ENGINE_FAIL_COND_V(core == nullptr, false);
    return core->IsAirplaneMode();
}

bool Zorbel::CheckCanPlay(const std::function<void()>& closeCallback) {
    CoreAccess* core = Core();
    // The default here is true, so a missing core access does not keep the player from playing.
    ENGINE_FAIL_COND_V(core == nullptr, true);
    return core->CheckForConnectionToPlay(closeCallback);
}

void Zorbel::ShowRewardAd(std::string_view, const std::function<void()>& success, const std::function<void()>&) {
    // Calling an empty std::function throws, hence the test. The callback runs inside this call,
    // so whatever it reads must be set up before the caller asks for the advert.
    if (success) {
        success();
    }
}

// As with the reward, the callback runs on the caller's stack, before any statement that follows
// the call.
void Zorbel::ShowInterstitialAd(std::string_view, const std::function<void()>& finished) {
    if (finished) {
        finished();
    }
}

void Zorbel::EnableBannerAds(bool) {}

void Zorbel::ShowRateUs() {}

} // namespace ZBCore
