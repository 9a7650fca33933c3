#pragma once
// The bookkeeping of one collection of cosmetics: which ids are owned (in unlock order), declined,
// seen, and which one is equipped, kept in the save store under a sub key of the collection's choosing
// ("unlocked_items", "skipped_items", "seen_cosmetics" as lists of text, "current_cosmetic" as text).
// Every change is saved and the store written to disk at once.
//
// Invariants kept whatever the calls: the owned list always holds the default (it cannot be removed),
// the seen list never holds an id twice, and the equipped id is always owned (removing the equipped
// cosmetic equips the default).

#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"

namespace ZBGameplay {

class UnlockManager {
public:
    // The cosmetic's id (`clientID`).
    static inline engine::Event<const std::string&> CosmeticEquipped;
    static inline engine::Event<const std::string&> CosmeticUnlocked;
    static inline engine::Event<const std::string&> CosmeticSkipped;

    // Loads the saved lists; a first start owns, equips and has seen the default, and saves that.
    void ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey);
    void Save() const;

    // Owns `clientID` (equipping it first when asked); an empty or owned id changes nothing.
    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    // Equips an owned id; others are ignored.
    void Equip(const std::string& clientID);
    // Gives an owned id up (not the default).
    void RemoveUnlock(const std::string& clientID);
    // Declines an id that is not owned (it may be declined again); saves in every case.
    void SkipItemWithClientID(const std::string& clientID);
    void ClearSkippedItems();

    bool HasUnlockedItem(std::string_view clientID) const;
    bool HasSkippedItem(std::string_view clientID) const;
    int NumberOfCosmeticsUnlocked() const { return static_cast<int>(m_unlockedItems.size()); }
    int NumberOfCosmeticsSkipped() const { return static_cast<int>(m_skippedItems.size()); }
    int GetSeenCosmeticCount() const { return static_cast<int>(m_seenCosmetics.size()); }
    // Not saved by itself.
    void RemoveFromSeenCosmetics(std::string_view clientID);
    // Read from the save store each time (default: the default id).
    std::string GetCurrentCosmetic() const;
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    const std::vector<std::string>& GetSeenCosmetics() const { return m_seenCosmetics; }
    const std::string& GetDefaultCosmetic() const { return m_defaultCosmetic; }
    bool IsConfigured() const { return m_configured; }

private:
    void AddSeen(const std::string& clientID);

    std::string m_defaultCosmetic;
    std::string m_subKey;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenCosmetics;
    std::string m_currentCosmeticItem;
    bool m_configured = false;
};

} // namespace ZBGameplay
