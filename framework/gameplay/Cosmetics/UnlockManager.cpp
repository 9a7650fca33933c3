/*
 * Holds the owned, declined and seen ids of one collection in memory and mirrors them to the save
 * store under its sub key. ConfigureSystem must come first, since it sets the key and default that
 * the other calls rely on. Changes follow one pattern: edit the lists, raise the event, then save,
 * so listeners run before that final save.
 */
#include "framework/gameplay/Cosmetics/UnlockManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/SaveDataLists.h"
#include "framework/core/Zorbel.h"

namespace ZBGameplay {

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBCore::SaveData::SubKey;

namespace {

// A linear search that compares in place, without building a string from the view.
bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Saved lists of older builds may repeat an id; the first of each stays, in order.
std::vector<std::string> WithoutRepeats(const std::vector<std::string>& list) {
    // Repeats would distort the seen count, which CosmeticManager compares with the number of
    // cosmetics. For example, a, b, a becomes a, b.
    std::vector<std::string> out;
    for (const std::string& id : list) {
        if (!Contains(out, id)) {
            out.push_back(id);
        }
    }
    return out;
}

} // namespace

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey) {
    m_defaultCosmetic = defaultCosmetic;
    m_subKey = subKey;
    const SubKey key{m_subKey};
    m_seenCosmetics = WithoutRepeats(Zorbel::GetList<std::string>(BucketGameplaySubmodule::SEEN_COSMETICS, key));
    m_unlockedItems = Zorbel::GetList<std::string>(BucketGameplaySubmodule::UNLOCKED_ITEMS, key);
    // An empty owned list is what marks a first start.
    if (m_unlockedItems.empty()) {
        m_unlockedItems.push_back(m_defaultCosmetic);
        m_currentCosmeticItem = m_defaultCosmetic;
        AddSeen(m_defaultCosmetic);
        m_configured = true;
        // Loaded before Save, which writes the declined list too and would otherwise replace the
        // stored one with whatever is in memory.
        m_skippedItems = Zorbel::GetList<std::string>(BucketGameplaySubmodule::SKIPPED_ITEMS, key);
        Save();
        return;
    }
    // Inserted at the front, keeping the default first in unlock order. The repair stays in memory
    // until the next Save.
    if (!Contains(m_unlockedItems, m_defaultCosmetic)) {
        // The default is owned from the first start, whatever a saved list says.
        m_unlockedItems.insert(m_unlockedItems.begin(), m_defaultCosmetic);
    }
    m_currentCosmeticItem = Zorbel::GetString(BucketGameplaySubmodule::CURRENT_COSMETIC_ITEM, m_defaultCosmetic, key);
    if (!Contains(m_unlockedItems, m_currentCosmeticItem)) {
        m_currentCosmeticItem = m_defaultCosmetic;
    }
    m_skippedItems = Zorbel::GetList<std::string>(BucketGameplaySubmodule::SKIPPED_ITEMS, key);
    m_configured = true;
}

// Writes the whole state each time, so a caller must finish its changes to the lists before
// calling it.
void UnlockManager::Save() const {
    const SubKey key{m_subKey};
    Zorbel::SetList(BucketGameplaySubmodule::UNLOCKED_ITEMS, m_unlockedItems, key);
    Zorbel::SetString(BucketGameplaySubmodule::CURRENT_COSMETIC_ITEM, m_currentCosmeticItem, key);
    Zorbel::SetList(BucketGameplaySubmodule::SKIPPED_ITEMS, m_skippedItems, key);
    Zorbel::SetList(BucketGameplaySubmodule::SEEN_COSMETICS, m_seenCosmetics, key);
    Zorbel::Save();
}

// Leaves saving to the caller.
void UnlockManager::AddSeen(const std::string& clientID) {
    if (!Contains(m_seenCosmetics, clientID)) {
        m_seenCosmetics.push_back(clientID);
    }
}

void UnlockManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    if (clientID.empty() || HasUnlockedItem(clientID)) {
        return;
    }
    // Has to precede Equip, which refuses ids that are not owned. When equipping, CosmeticEquipped
    // is therefore raised before CosmeticUnlocked.
    m_unlockedItems.push_back(clientID);
    if (equip) {
        Equip(clientID);
    }
    AddSeen(clientID);
    CosmeticUnlocked.Raise(clientID);
    Save();
}

// Equipping the id already worn is not filtered out: the event is raised and the store saved
// again.
void UnlockManager::Equip(const std::string& clientID) {
    if (!HasUnlockedItem(clientID)) {
        return;
    }
    m_currentCosmeticItem = clientID;
    CosmeticEquipped.Raise(clientID);
    Save();
}

void UnlockManager::RemoveUnlock(const std::string& clientID) {
    // Tested before the search, so the owned list cannot lose its default and the fallback below
    // stays owned.
    if (clientID == m_defaultCosmetic) {
        engine::Log::Error(fmt::format("{} is the default cosmetic and cannot be removed", clientID));
        return;
    }
    const auto found = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID);
    if (found == m_unlockedItems.end()) {
        return;
    }
    m_unlockedItems.erase(found);
    if (m_currentCosmeticItem == clientID) {
        // Nobody may wear what they no longer own.
        m_currentCosmeticItem = m_defaultCosmetic;
        CosmeticEquipped.Raise(m_currentCosmeticItem);
    }
    Save();
}

void UnlockManager::SkipItemWithClientID(const std::string& clientID) {
    if (!clientID.empty() && !HasUnlockedItem(clientID)) {
        // Declining the same id twice adds it twice here, while AddSeen keeps it once in the seen
        // list. NumberOfCosmeticsSkipped thus counts declines, not distinct ids.
        m_skippedItems.push_back(clientID);
        AddSeen(clientID);
        CosmeticSkipped.Raise(clientID);
    }
    Save();
}

void UnlockManager::ClearSkippedItems() {
    m_skippedItems.clear();
    Save();
}

bool UnlockManager::HasUnlockedItem(std::string_view clientID) const {
    return !clientID.empty() && Contains(m_unlockedItems, clientID);
}

bool UnlockManager::HasSkippedItem(std::string_view clientID) const {
    return !clientID.empty() && Contains(m_skippedItems, clientID);
}

void UnlockManager::RemoveFromSeenCosmetics(std::string_view clientID) {
    const auto found = std::find(m_seenCosmetics.begin(), m_seenCosmetics.end(), clientID);
    if (found != m_seenCosmetics.end()) {
        // Erasing one entry is enough, because the seen list holds no repeats.
        m_seenCosmetics.erase(found);
    }
}

std::string UnlockManager::GetCurrentCosmetic() const {
    return Zorbel::GetString(BucketGameplaySubmodule::CURRENT_COSMETIC_ITEM, m_defaultCosmetic, SubKey{m_subKey});
}

} // namespace ZBGameplay
