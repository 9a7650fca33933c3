#pragma once
// The facade gameplay code calls for saved values, saving, analytics, sound, haptics, adverts and the
// information pop-up. It holds no state and forwards to the hub (Umbrella). `bucketKey` is an item key
// registered by a save bucket ("simple_bank_money"); a non-empty `subKey` is appended to it directly
// (a `SubKey`, so that it cannot be swapped with a text value).
// Calling before the start-up sequence made the hub's access is a programming error: it is logged and
// the call answers its default.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Check.h"
#include "framework/core/HapticType.h"
#include "framework/core/ProgressTypes.h"
#include "framework/core/Umbrella.h"

namespace ZBCore {

class Zorbel {
public:
    // Saved values: item key, default, optional sub key (`SubKey{"Speed"}`); each forwards once to the
    // hub's core access. T of Get/Set is int32_t, bool, float, int64_t or std::string.
    template <typename T> static T Get(std::string_view bucketKey, const T& defaultValue, SubKey subKey = {}) {
        CoreAccess* core = Umbrella::Instance().Core();
        ENGINE_FAIL_COND_V(core == nullptr, defaultValue);
        return core->Get<T>(bucketKey, defaultValue, subKey);
    }
    template <typename T> static void Set(std::string_view bucketKey, const T& value, SubKey subKey = {}) {
        CoreAccess* core = Umbrella::Instance().Core();
        ENGINE_FAIL_COND(core == nullptr);
        core->Set<T>(bucketKey, value, subKey);
    }
    static int32_t GetInt(std::string_view bucketKey, int32_t defaultValue, SubKey subKey = {}) {
        return Get<int32_t>(bucketKey, defaultValue, subKey);
    }
    static void SetInt(std::string_view bucketKey, int32_t value, SubKey subKey = {}) {
        Set<int32_t>(bucketKey, value, subKey);
    }
    // Reads (default 0), adds `increment`, writes and returns the new value.
    static int32_t IncrementAndSetInt(std::string_view bucketKey, SubKey subKey = {}, int32_t increment = 1);
    static float GetFloat(std::string_view bucketKey, float defaultValue, SubKey subKey = {}) {
        return Get<float>(bucketKey, defaultValue, subKey);
    }
    static void SetFloat(std::string_view bucketKey, float value, SubKey subKey = {}) {
        Set<float>(bucketKey, value, subKey);
    }
    static bool GetBool(std::string_view bucketKey, bool defaultValue, SubKey subKey = {}) {
        return Get<bool>(bucketKey, defaultValue, subKey);
    }
    static void SetBool(std::string_view bucketKey, bool value, SubKey subKey = {}) {
        Set<bool>(bucketKey, value, subKey);
    }
    static int64_t GetLong(std::string_view bucketKey, int64_t defaultValue, SubKey subKey = {}) {
        return Get<int64_t>(bucketKey, defaultValue, subKey);
    }
    static void SetLong(std::string_view bucketKey, int64_t value, SubKey subKey = {}) {
        Set<int64_t>(bucketKey, value, subKey);
    }
    static std::string GetString(std::string_view bucketKey, std::string_view defaultValue, SubKey subKey = {}) {
        return Get<std::string>(bucketKey, std::string(defaultValue), subKey);
    }
    static void SetString(std::string_view bucketKey, std::string_view value, SubKey subKey = {}) {
        Set<std::string>(bucketKey, std::string(value), subKey);
    }
    template <typename T> static std::vector<T> GetList(std::string_view bucketKey, SubKey subKey = {}) {
        CoreAccess* core = Umbrella::Instance().Core();
        ENGINE_FAIL_COND_V(core == nullptr, std::vector<T>{});
        return core->GetList<T>(bucketKey, subKey);
    }
    template <typename T>
    static void SetList(std::string_view bucketKey, const std::vector<T>& value, SubKey subKey = {}) {
        CoreAccess* core = Umbrella::Instance().Core();
        ENGINE_FAIL_COND(core == nullptr);
        core->SetList<T>(bucketKey, value, subKey);
    }
    template <typename K, typename V>
    static std::map<K, V> GetDictionary(std::string_view bucketKey, SubKey subKey = {}) {
        CoreAccess* core = Umbrella::Instance().Core();
        ENGINE_FAIL_COND_V(core == nullptr, (std::map<K, V>{}));
        return core->GetDictionary<K, V>(bucketKey, subKey);
    }
    template <typename K, typename V>
    static void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, SubKey subKey = {}) {
        CoreAccess* core = Umbrella::Instance().Core();
        ENGINE_FAIL_COND(core == nullptr);
        core->SetDictionary<K, V>(bucketKey, value, subKey);
    }
    // Writes the dirty buckets and flushes the stored preferences.
    static void Save();

    static void SendEvent(std::string_view eventName);
    static void SendProgressionEvent(int level, int stage, ZBAnalytics::Analytics::ProgressPhase phase,
                                     ZBAnalytics::Analytics::ProgressState progressState, int score = -1);
    static void IncreaseRewardAdOfferedCount();

    static void PlaySFX(const ZBAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                        bool looping = false, std::function<void()> callback = {}, int channel = 2, float pitch = 1.0f);
    static void PlayMusic(const ZBAudio::AudioClipReference& clipRef, uint64_t delay = 0, bool force = true,
                          bool looping = false, std::function<void()> callback = {}, int channel = 1,
                          float pitch = 1.0f);
    static void StopSFX(int channel = 2);
    static void PlayOneShotSFX(const ZBAudio::AudioClipReference& clip, float volume = 1.0f, int channel = 2,
                               float pitch = 1.0f);
    static void SetChannelVolume(int channel, float volume);
    static void SetChannelVolumeInTime(int channel, float volume, float time);

    static void TriggerHaptics(ZBHaptics::Haptics::HapticType type);
    static void TriggerHapticsBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                                    ZBHaptics::Haptics::HapticType hapticType = ZBHaptics::Haptics::HapticType::MEDIUM,
                                    bool useRealTime = false);

    static void ShowPopUpInfo(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText = {});
    static void RecordNewPlay();
    static bool IsInAirplaneMode();
    // Always true; the callback is not called (the game needs no connection).
    static bool CheckCanPlay(const std::function<void()>& closeCallback = {});
    // No advertising service: the reward is granted at once (`success` runs before this returns);
    // `fail` never runs.
    static void ShowRewardAd(std::string_view location, const std::function<void()>& success,
                             const std::function<void()>& fail = {});
    // No advertising service: `finished` runs at once when given.
    static void ShowInterstitialAd(std::string_view location, const std::function<void()>& finished = {});
    static void EnableBannerAds(bool enabled);
    static void ShowRateUs();
};

} // namespace ZBCore
