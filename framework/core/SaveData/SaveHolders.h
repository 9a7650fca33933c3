#pragma once
// The plain-record JSON forms in which lists and dictionaries are saved as one text value:
// ListSaveHolder {"savedList":[...]} and TemplateDictionary {"key":[...],"value":[...]} (parallel lists).
// Element types are anything nlohmann-json converts (numbers, text, bool, records with to_json/from_json).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ZBCore::SaveData {

template <typename T> struct ListSaveHolder {
    std::vector<T> savedList;

    // Compact text, e.g. {"savedList":["hat","cap"]}; none when an element cannot be written.
    std::optional<std::string> ToJson() const {
        try {
            nlohmann::json json = nlohmann::json::object();
            json["savedList"] = savedList;
            return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    // None for text that is not an object or whose list does not hold T; a missing list reads empty.
    static std::optional<ListSaveHolder> FromJson(std::string_view text) {
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            return std::nullopt;
        }
        ListSaveHolder holder;
        const auto list = json.find("savedList");
        if (list == json.end() || list->is_null()) {
            return holder;
        }
        try {
            holder.savedList = list->template get<std::vector<T>>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
        return holder;
    }
};

template <typename K, typename V> struct TemplateDictionary {
    std::vector<K> key;
    std::vector<V> value;

    static TemplateDictionary FromMap(const std::map<K, V>& map) {
        TemplateDictionary dictionary;
        for (const auto& [k, v] : map) {
            dictionary.key.push_back(k);
            dictionary.value.push_back(v);
        }
        return dictionary;
    }

    // Lists of different lengths have no pairing and count as malformed (none); a repeated key keeps
    // its last value.
    std::optional<std::map<K, V>> ToMap() const {
        if (key.size() != value.size()) {
            return std::nullopt;
        }
        std::map<K, V> map;
        for (size_t i = 0; i < key.size(); ++i) {
            map[key[i]] = value[i];
        }
        return map;
    }

    std::optional<std::string> ToJson() const {
        try {
            nlohmann::json json = nlohmann::json::object();
            json["key"] = key;
            json["value"] = value;
            return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    static std::optional<TemplateDictionary> FromJson(std::string_view text) {
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            return std::nullopt;
        }
        TemplateDictionary dictionary;
        try {
            if (const auto keys = json.find("key"); keys != json.end() && !keys->is_null()) {
                dictionary.key = keys->template get<std::vector<K>>();
            }
            if (const auto values = json.find("value"); values != json.end() && !values->is_null()) {
                dictionary.value = values->template get<std::vector<V>>();
            }
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
        return dictionary;
    }
};

} // namespace ZBCore::SaveData
