#pragma once
// The authored list of cosmetics of one collection (in display and cycling order), and the answers a
// game asks of it: which are owned and equipped, what comes next when cycling, unlocking, equipping and
// declining (through its UnlockManager, which saves under m_subKey). Configured on its first frame.
//
// Invalid ids (empty, or carried by no cosmetic of the list) are logged and change nothing; lookups that
// find nothing answer the default cosmetic; a position outside a list is refused with an error.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Cosmetics/UnlockManager.h"

namespace engine {
class GameObject;
}

namespace ZBGameplay {

class CosmeticData;

class CosmeticManager : public ZBCore::Utils::MonoSingleton<CosmeticManager> {
public:
    static void Reflect(auto& t) {
        t.Field("m_subKey", &CosmeticManager::m_subKey)
            .Field("m_cosmetics", &CosmeticManager::m_cosmetics)
            .Field("m_defaultCosmetic", &CosmeticManager::m_defaultCosmetic);
    }

    void Init() override {}
    void Start() override;
    // Configures the unlock manager now (Start does it when nobody has).
    void Configure();

    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    void SkipItemWithClientID(const std::string& clientID);
    void EquipCosmetic(const std::string& clientID);
    void CycleForwardsThroughCosmetics();
    void CycleBackwardThroughCosmetics();
    std::string GetNextCosmeticID() const;
    std::string GetPreviousCosmeticID() const;
    const CosmeticData* GetNextCosmetic() const;
    // The first cosmetic with that id, or the default.
    const CosmeticData* GetCosmeticFromClientID(std::string_view clientID) const;
    const CosmeticData* GetEquippedCosmetic() const;
    // The equipped cosmetic's object (template); null when it has none.
    const engine::GameObject* GetEquipped() const;
    std::string GetClientIDOfCurrentCosmetic() const;
    bool HasUnlockedCosmetic(std::string_view clientID) const;
    bool HasSkippedCosmetic(std::string_view clientID) const;
    bool IsClientIDValid(std::string_view clientID) const;
    int NumberOfUnlocks() const;
    // The number of cosmetics in the list minus one, at least 1.
    int NumberOfCosmetics() const;
    const std::vector<const CosmeticData*>& GetAllCosmetics() const { return m_cosmetics; }
    std::vector<const CosmeticData*> GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const;
    // Unlocked or declined ones when asked.
    std::vector<const CosmeticData*> GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const;
    // Position of the equipped cosmetic in that list; -1 when absent.
    int GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const;
    // The id at `index` of that list; "" (error logged) outside it.
    std::string ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const;
    // Once every cosmetic has been seen, declined ones count as unseen again.
    void CheckSeenCosmetics();
    // No cosmetic order is configured in this framework: no next unlock, and every item of the order owned.
    const CosmeticData* GetNextUnlock(bool ignoreAnyItemWithProgress) const;
    bool HasUnlockedAllItemsInCosmeticOrder() const { return true; }
    // Unlocks every cosmetic in list order, equipping each (the last ends equipped).
    void DebugUnlockAllCosmetics();

    UnlockManager& GetUnlockManager() { return m_cosmeticManager; }
    const UnlockManager& GetUnlockManager() const { return m_cosmeticManager; }

    // Authored.
    std::string m_subKey;
    std::vector<const CosmeticData*> m_cosmetics;
    const CosmeticData* m_defaultCosmetic = nullptr;

private:
    // The equipped cosmetic's position among the owned ones (list order) and their count.
    int EquippedPositionAmongUnlocked(int& count) const;

    UnlockManager m_cosmeticManager;
};

} // namespace ZBGameplay
