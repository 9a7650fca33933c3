/*
 * Answers questions about an authored list of cosmetics by filtering it through the ownership
 * state that UnlockManager keeps, and hands unlock, skip and equip requests on to it. Ids link the
 * two sides: UnlockManager works on strings, and the lookups here turn them back into records.
 * Configure has to run before the ownership answers mean anything, since it loads the saved lists.
 * Cycling goes from the equipped id to its position among the owned cosmetics, then to the
 * neighbouring id, which is equipped.
 */
#include "framework/gameplay/Cosmetics/CosmeticManager.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"

namespace ZBGameplay {

void CosmeticManager::Start() {
    if (!m_cosmeticManager.IsConfigured()) {
        Configure();
    }
}

void CosmeticManager::Configure() {
    if (m_defaultCosmetic == nullptr) {
        engine::Log::Error("CosmeticManager: no default cosmetic is set");
    }
    // Without a default the call still goes ahead with an empty id and marks the system
    // configured, so Start will not try again.
    m_cosmeticManager.ConfigureSystem(m_defaultCosmetic != nullptr ? m_defaultCosmetic->clientID : std::string(),
                                      m_subKey);
}

bool CosmeticManager::IsClientIDValid(std::string_view clientID) const {
    // Refused up front, so a record authored without an id cannot make the empty id valid.
    if (clientID.empty()) {
        return false;
    }
    for (const CosmeticData* c : m_cosmetics) {
        if (c != nullptr && c->clientID == clientID) {
            return true;
        }
    }
    return false;
}

void CosmeticManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    if (!IsClientIDValid(clientID)) {
        engine::Log::Error(clientID + "  is not a valid unlock id");
        return;
    }
    m_cosmeticManager.UnlockItemWithClientID(clientID, equip);
    // Runs after the unlock, which may have added the last unseen id to the seen list.
    CheckSeenCosmetics();
}

void CosmeticManager::SkipItemWithClientID(const std::string& clientID) {
    if (!IsClientIDValid(clientID)) {
        engine::Log::Error(clientID + "  is not a valid client id to skip");
        return;
    }
    m_cosmeticManager.SkipItemWithClientID(clientID);
    CheckSeenCosmetics();
}

// No validity check here: UnlockManager ignores ids that are not owned, and an owned default kept
// outside the list can still be equipped.
void CosmeticManager::EquipCosmetic(const std::string& clientID) {
    m_cosmeticManager.Equip(clientID);
}

// Null entries are dropped, so callers may dereference the results unchecked, but a position in
// the result can differ from the one in m_cosmetics.
std::vector<const CosmeticData*> CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const {
    std::vector<const CosmeticData*> out;
    for (const CosmeticData* c : m_cosmetics) {
        if (c != nullptr && (!onlyIncludeUnlocked || m_cosmeticManager.HasUnlockedItem(c->clientID))) {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<const CosmeticData*> CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const {
    std::vector<const CosmeticData*> out;
    for (const CosmeticData* c : m_cosmetics) {
        if (c != nullptr && (!onlyIncludeUnlocked || m_cosmeticManager.HasUnlockedItem(c->clientID) ||
                             m_cosmeticManager.HasSkippedItem(c->clientID))) {
            out.push_back(c);
        }
    }
    return out;
}

int CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const {
    const std::string current = GetClientIDOfCurrentCosmetic();
    const std::vector<const CosmeticData*> list = GetAllCosmeticsInGame(onlyIncludeUnlocked);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->clientID == current) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string CosmeticManager::ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const {
    // The filtered list is built afresh, so an index is meaningful only with the same flag it was
    // obtained with and while ownership is unchanged.
    const std::vector<const CosmeticData*> list = GetAllCosmeticsInGame(onlyIncludeUnlocked);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine::Log::Error(fmt::format("CosmeticManager: position {} is outside the {} cosmetics", index, list.size()));
        return {};
    }
    return list[static_cast<size_t>(index)]->clientID;
}

int CosmeticManager::EquippedPositionAmongUnlocked(int& count) const {
    // Counted on the list that is indexed, so an owned id missing from the authored list (a default kept
    // outside it) cannot send the position past the end.
    count = static_cast<int>(GetAllCosmeticsInGame(true).size());
    return GetIndexBasedOnCurrentEquipped(true);
}

std::string CosmeticManager::GetNextCosmeticID() const {
    int n = 0;
    const int i = EquippedPositionAmongUnlocked(n);
    if (n == 0) {
        return m_cosmeticManager.GetDefaultCosmetic();
    }
    // With three owned, position 2 gives 3 > 2 and wraps to 0. An equipped id absent from the list
    // has position -1, which gives 0, the first.
    const int next = i + 1 > n - 1 ? 0 : i + 1;
    return ClientIDFromUnlockedIndex(next, true);
}

std::string CosmeticManager::GetPreviousCosmeticID() const {
    int n = 0;
    const int i = EquippedPositionAmongUnlocked(n);
    if (n == 0) {
        return m_cosmeticManager.GetDefaultCosmetic();
    }
    // With three owned, position 0 gives -1 and wraps to 2. An absent id (-1) gives -2 and also
    // lands on the last.
    const int previous = i - 1 < 0 ? n - 1 : i - 1;
    return ClientIDFromUnlockedIndex(previous, true);
}

const CosmeticData* CosmeticManager::GetNextCosmetic() const {
    return GetCosmeticFromClientID(GetNextCosmeticID());
}

void CosmeticManager::CycleForwardsThroughCosmetics() {
    EquipCosmetic(GetNextCosmeticID());
}

void CosmeticManager::CycleBackwardThroughCosmetics() {
    EquipCosmetic(GetPreviousCosmeticID());
}

const CosmeticData* CosmeticManager::GetCosmeticFromClientID(std::string_view clientID) const {
    for (const CosmeticData* c : m_cosmetics) {
        if (c != nullptr && c->clientID == clientID) {
            return c;
        }
    }
    // Still null when no default is set, which is why GetEquipped tests the result.
    return m_defaultCosmetic;
}

const CosmeticData* CosmeticManager::GetEquippedCosmetic() const {
    return GetCosmeticFromClientID(GetClientIDOfCurrentCosmetic());
}

const engine::GameObject* CosmeticManager::GetEquipped() const {
    const CosmeticData* equipped = GetEquippedCosmetic();
    return equipped != nullptr ? equipped->gameObject.get() : nullptr;
}

std::string CosmeticManager::GetClientIDOfCurrentCosmetic() const {
    return m_cosmeticManager.GetCurrentCosmetic();
}

bool CosmeticManager::HasUnlockedCosmetic(std::string_view clientID) const {
    return m_cosmeticManager.HasUnlockedItem(clientID);
}

bool CosmeticManager::HasSkippedCosmetic(std::string_view clientID) const {
    return m_cosmeticManager.HasSkippedItem(clientID);
}

// Counts owned ids, including a default kept outside the authored list, so it can exceed the size
// of GetAllCosmeticsInGame(true).
int CosmeticManager::NumberOfUnlocks() const {
    return m_cosmeticManager.NumberOfCosmeticsUnlocked();
}

int CosmeticManager::NumberOfCosmetics() const {
    // Converted to int before subtracting, so an empty list gives -1 and then 1 instead of
    // wrapping around. Five entries give 4.
    const int n = static_cast<int>(m_cosmetics.size()) - 1;
    return n < 1 ? 1 : n;
}

void CosmeticManager::CheckSeenCosmetics() {
    const int seen = m_cosmeticManager.GetSeenCosmeticCount();
    if (seen == 0 || seen != static_cast<int>(m_cosmetics.size())) {
        return;
    }
    // Must come before ClearSkippedItems, because HasSkippedItem reads the list that call empties.
    // With three cosmetics, one owned and two declined, the seen count drops from 3 to 1.
    for (const CosmeticData* c : m_cosmetics) {
        if (c != nullptr && m_cosmeticManager.HasSkippedItem(c->clientID)) {
            m_cosmeticManager.RemoveFromSeenCosmetics(c->clientID);
        }
    }
    // Also saves the shortened seen list, which RemoveFromSeenCosmetics leaves unsaved.
    m_cosmeticManager.ClearSkippedItems();
}

const CosmeticData* CosmeticManager::GetNextUnlock(bool) const {
    return nullptr;
}

void CosmeticManager::DebugUnlockAllCosmetics() {
    for (const CosmeticData* c : m_cosmetics) {
        if (c != nullptr) {
            UnlockItemWithClientID(c->clientID, true);
        }
    }
}

} // namespace ZBGameplay
