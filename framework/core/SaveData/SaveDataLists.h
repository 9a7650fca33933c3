#pragma once
// The save store's list and dictionary reads and writes, kept apart from SaveDataManager.h because
// their JSON holders bring the JSON library: include this where a list or dictionary is read or
// written (through the store, the core access or the facade).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/SaveData/SaveHolders.h"

namespace ZBCore::SaveData {

template <typename T> std::vector<T> SaveDataManager::GetList(std::string_view key, SubKey subKey) const {
    const std::string text = GetString(key, subKey, "");
    if (text.empty()) {
        return {};
    }
    std::optional<ListSaveHolder<T>> holder = ListSaveHolder<T>::FromJson(text);
    return holder ? std::move(holder->savedList) : std::vector<T>{};
}

template <typename K, typename V>
std::map<K, V> SaveDataManager::GetDictionary(std::string_view key, SubKey subKey) const {
    const std::string text = GetString(key, subKey, "");
    if (text.empty()) {
        return {};
    }
    const std::optional<TemplateDictionary<K, V>> holder = TemplateDictionary<K, V>::FromJson(text);
    if (!holder) {
        return {};
    }
    return holder->ToMap().value_or(std::map<K, V>{});
}

template <typename T> void SaveDataManager::SetList(std::string_view key, SubKey subKey, const std::vector<T>& value) {
    ListSaveHolder<T> holder;
    holder.savedList = value;
    if (std::optional<std::string> text = holder.ToJson()) {
        SetValue(key, subKey, JsonValue(std::move(*text)));
    }
}

template <typename K, typename V>
void SaveDataManager::SetDictionary(std::string_view key, SubKey subKey, const std::map<K, V>& value) {
    if (std::optional<std::string> text = TemplateDictionary<K, V>::FromMap(value).ToJson()) {
        SetValue(key, subKey, JsonValue(std::move(*text)));
    }
}

} // namespace ZBCore::SaveData
