#pragma once
// Starts the progression showcase scene (the patrol car's garage): registers the garage's donut counter
// and its upgrades (one of them pays while the player is away), gives a first start its starter purse,
// pushes the garage screen, configures the upgrades (which checks the offline earnings) and keeps the
// patrol car on the turntable in its equipped paint job. Listed in the bootstrap's execution order,
// after the managers it uses.
//
// Its clock: when the environment variable PATROLDAY_SHOWCASE_CLOCK holds a Unix time in seconds, the
// upgrades' clock starts there and runs with the game's unscaled time, so a test can start the game
// "three hours later" without touching anything else; otherwise the system clock. Only this scene
// reads the variable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace ZBGameplay {
class UpgradeData;
}

class ProgressionShowcase : public engine::Component {
public:
    static constexpr const char* CLOCK_VARIABLE = "PATROLDAY_SHOWCASE_CLOCK";
    // Stored-preference flag of the starter purse.
    static constexpr const char* STARTER_KEY = "ProgressionShowcase_starter";

    struct Upgrade {
        static void Reflect(auto& t) {
            t.Field("name", &Upgrade::name)
                .Field("data", &Upgrade::data)
                .Field("offlineEarnings", &Upgrade::offlineEarnings);
        }
        std::string name;
        const ZBGameplay::UpgradeData* data = nullptr;
        bool offlineEarnings = false;
    };

    static void Reflect(auto& t) {
        t.Field("m_rootCanvas", &ProgressionShowcase::m_rootCanvas)
            .Field("m_firstScreen", &ProgressionShowcase::m_firstScreen)
            .Field("m_upgrades", &ProgressionShowcase::m_upgrades)
            .Field("m_resources", &ProgressionShowcase::m_resources)
            .Field("m_starterMoney", &ProgressionShowcase::m_starterMoney)
            .Field("m_starterResource", &ProgressionShowcase::m_starterResource)
            .Field("m_turntable", &ProgressionShowcase::m_turntable);
    }

    ProgressionShowcase();
    ProgressionShowcase(const ProgressionShowcase& other);
    ~ProgressionShowcase() override;

    // The clock start in the variable's text: decimal seconds, nothing else; nullopt otherwise.
    static std::optional<int64_t> ParseClockStart(std::string_view text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Authored.
    engine::Ref<engine::Canvas> m_rootCanvas;
    std::string m_firstScreen = "Prefabs/Screens/ProgressionShowcaseScreen";
    std::vector<Upgrade> m_upgrades;
    std::vector<std::string> m_resources; // registered with the resources manager; the first gets the starter amount
    int64_t m_starterMoney = 0;
    int64_t m_starterResource = 0;
    engine::Ref<engine::GameObject> m_turntable; // the equipped paint job's model is made under it

private:
    void InstallClock();
    void GiveStarterPurse();
    void ShowEquippedCar(const std::string& clientID);

    engine::Ref<engine::GameObject> m_car;
    bool m_clockInstalled = false;
    bool m_subscribed = false;
};
