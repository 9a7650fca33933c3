#pragma once
// A singleton that owns an authored list of items and a saved index into it, with wrap-round and
// clamping rules for reading past the end. A concrete accessor derives from Accessor<Self, Item>,
// overrides SetIndexSaveKey / SetIndexSaveSubKey / UseBuckets to choose where the index lives (the
// save store through the facade, or the stored preferences under key + sub key), and lists the base
// fields in its Reflect with `t.template Base<Accessor<Self, Item>>()`.
//
// `m_loopLastX` is -1 (wrap round the whole list) or between 1 and the item count. Reading an empty
// list, or an index that stays outside the list, logs an error and answers a default item.

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "framework/core/Log/Debugger.h"
#include "framework/core/Utils/MonoSingleton.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

template <class TSelf, class TItem> class Accessor : public ZBCore::Utils::MonoSingleton<TSelf> {
public:
    static void Reflect(auto& t) {
        t.Field("m_list", &Accessor::m_list)
            .Field("m_clamp", &Accessor::m_clamp)
            .Field("m_loop", &Accessor::m_loop)
            .Field("m_loopLastX", &Accessor::m_loopLastX);
    }

    void Init() override {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }
    virtual std::string SetIndexSaveKey() { return {}; }
    virtual std::string SetIndexSaveSubKey() { return {}; }
    virtual bool UseBuckets() { return false; }

    // Replaces the items (the list is taken over, not shared).
    void SetList(std::vector<TItem> list) { m_list = std::move(list); }
    void Add(const std::vector<TItem>& items) { m_list.insert(m_list.end(), items.begin(), items.end()); }
    void Add(const TItem& item) { m_list.push_back(item); }
    // Removes the first occurrence of each given item.
    void Remove(const std::vector<TItem>& items) {
        for (const TItem& item : items) {
            Remove(item);
        }
    }
    void Remove(const TItem& item) {
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            if (*it == item) {
                m_list.erase(it);
                return;
            }
        }
    }
    // Uniformly chosen; an empty list gives a default item.
    TItem GetRandom() const {
        if (m_list.empty()) {
            return TItem{};
        }
        return m_list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_list.size())))];
    }

    int32_t GetIndex(int32_t defaultValue) const {
        if (m_useBuckets) {
            return ZBCore::Zorbel::GetInt(m_saveKey, defaultValue, ZBCore::SaveData::SubKey{m_saveSubKey});
        }
        return engine::Prefs::GetInt(m_saveKey + m_saveSubKey, defaultValue);
    }
    void SetIndex(int32_t value) {
        if (m_useBuckets) {
            ZBCore::Zorbel::SetInt(m_saveKey, value, ZBCore::SaveData::SubKey{m_saveSubKey});
        } else {
            engine::Prefs::SetInt(m_saveKey + m_saveSubKey, value);
        }
    }
    void IncrementIndex(int32_t increment) { SetIndex(GetIndex(0) + increment); }
    TItem GetCurrent() const { return Get(GetIndex(0)); }
    const std::vector<TItem>& GetList() const { return m_list; }

    // With 10 items and m_loopLastX 3, indices 10, 11, 12, 13 read items 7, 8, 9, 7.
    TItem Get(int32_t index) const {
        const auto count = static_cast<int32_t>(m_list.size());
        if (count == 0) {
            ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "Accessor.Get({}): the list is empty", index);
            return TItem{};
        }
        if (m_loop) {
            if (m_loopLastX == -1) {
                index %= count; // keeps the sign of the index; the clamp below maps negatives to 0
            } else if (m_loopLastX < 1) {
                // Any other value would never bring the index back into the list.
                ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "Accessor.Get({}): unsupported m_loopLastX {}", index,
                             m_loopLastX);
                return TItem{};
            }
            while (index > count - 1) {
                index -= m_loopLastX;
            }
            index = index < 0 ? 0 : (index > count - 1 ? count - 1 : index);
        } else if (m_clamp) {
            index = index < count - 1 ? index : count - 1;
        }
        if (index < 0 || index >= count) {
            ZB_LOG_ERROR(ZBCore::LogSystem::CORE, "Accessor.Get({}): index out of range for {} items", index, count);
            return TItem{};
        }
        return m_list[static_cast<size_t>(index)];
    }

protected:
    Accessor() = default;
    Accessor(const Accessor& other)
        : ZBCore::Utils::MonoSingleton<TSelf>(other), m_list(other.m_list), m_clamp(other.m_clamp),
          m_loop(other.m_loop), m_loopLastX(other.m_loopLastX) {}

    std::vector<TItem> m_list;
    bool m_clamp = false;
    bool m_loop = true;
    int32_t m_loopLastX = -1;
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;
};

} // namespace ZBGameplay
