#pragma once
// The garage screen of the progression showcase: counters, the experience bar, the patrol car's paint
// jobs (cycling, swatches bought with donuts), the progress-reward bar towards the next paint job with
// its prize-box keys, the upgrade shop and a timed patrol shift (write tickets for score, coins and
// experience; its end shows the shift's results, then the progress-reward pop-up). Every step is logged
// ("Showcase: ..."), so a headless run can be checked from its log.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/UserInterface/Screen.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace ZBGameplay {
class PrizeBoxKeyCell;
class TimerWidget;
} // namespace ZBGameplay

class ProgressionShowcaseScreen : public ZBUserInterface::Screen {
public:
    // Saved count of prize-box keys the player holds.
    static constexpr const char* KEYS_KEY = "prize_box_keys";
    static constexpr int KEYS_PER_BOX = 3;
    static constexpr int TICKET_SCORE = 10;
    static constexpr int64_t PRIZE_BOX_MONEY = 300;
    static constexpr int64_t PRIZE_BOX_DONUTS = 2;
    static constexpr float TIP_SECONDS = 1.6f;

    struct Swatch {
        static void Reflect(auto& t) {
            t.Field("clientID", &Swatch::clientID)
                .Field("donuts", &Swatch::donuts)
                .Field("lock", &Swatch::lock)
                .Field("equipped", &Swatch::equipped);
        }
        std::string clientID;
        int64_t donuts = 0;                       // its price
        engine::Ref<engine::GameObject> lock;     // shown while not owned
        engine::Ref<engine::GameObject> equipped; // shown while worn
    };

    static void Reflect(auto& t) {
        t.template Base<ZBUserInterface::Screen>()
            .Field("m_timer", &ProgressionShowcaseScreen::m_timer)
            .Field("m_startShiftButton", &ProgressionShowcaseScreen::m_startShiftButton)
            .Field("m_ticketButton", &ProgressionShowcaseScreen::m_ticketButton)
            .Field("m_results", &ProgressionShowcaseScreen::m_results)
            .Field("m_gameScore", &ProgressionShowcaseScreen::m_gameScore)
            .Field("m_tip", &ProgressionShowcaseScreen::m_tip)
            .Field("m_tipText", &ProgressionShowcaseScreen::m_tipText)
            .Field("m_paintName", &ProgressionShowcaseScreen::m_paintName)
            .Field("m_swatches", &ProgressionShowcaseScreen::m_swatches)
            .Field("m_keys", &ProgressionShowcaseScreen::m_keys)
            .Field("m_openBoxButton", &ProgressionShowcaseScreen::m_openBoxButton)
            .Field("m_rewardPicture", &ProgressionShowcaseScreen::m_rewardPicture)
            .Field("m_rewardBar", &ProgressionShowcaseScreen::m_rewardBar)
            .Field("m_rewardPercent", &ProgressionShowcaseScreen::m_rewardPercent)
            .Field("m_rewardName", &ProgressionShowcaseScreen::m_rewardName)
            .Field("m_resource", &ProgressionShowcaseScreen::m_resource)
            .Field("m_ticketUpgrade", &ProgressionShowcaseScreen::m_ticketUpgrade)
            .Field("m_shiftUpgrade", &ProgressionShowcaseScreen::m_shiftUpgrade)
            .Field("m_xpUpgrade", &ProgressionShowcaseScreen::m_xpUpgrade)
            .Field("m_shownLabels", &ProgressionShowcaseScreen::m_shownLabels)
            .Method("OnStartShiftPressed", &ProgressionShowcaseScreen::OnStartShiftPressed)
            .Method("OnTicketPressed", &ProgressionShowcaseScreen::OnTicketPressed)
            .Method("OnResultsContinuePressed", &ProgressionShowcaseScreen::OnResultsContinuePressed)
            .Method("OnNextPaintPressed", &ProgressionShowcaseScreen::OnNextPaintPressed)
            .Method("OnPreviousPaintPressed", &ProgressionShowcaseScreen::OnPreviousPaintPressed)
            .Method("OnSwatchPressed", &ProgressionShowcaseScreen::OnSwatchPressed)
            .Method("OnOpenPrizeBoxPressed", &ProgressionShowcaseScreen::OnOpenPrizeBoxPressed)
            .Method("ShowTip", &ProgressionShowcaseScreen::ShowTip);
    }

    ProgressionShowcaseScreen();
    ProgressionShowcaseScreen(const ProgressionShowcaseScreen& other);
    ~ProgressionShowcaseScreen() override;

    void OnStartShiftPressed();
    void OnTicketPressed();
    void OnResultsContinuePressed();
    void OnNextPaintPressed();
    void OnPreviousPaintPressed();
    // `clientID`: the swatch's paint job; wears it when owned, else buys it with donuts.
    void OnSwatchPressed(const std::string& clientID);
    void OnOpenPrizeBoxPressed();
    // A banner over the car for TIP_SECONDS (the shift timer's time actions).
    void ShowTip(const std::string& text);

    bool shiftRunning() const { return m_shiftRunning; }
    // The paint job the progress reward works towards: the first one in list order that is neither
    // owned nor declined, else the first one not owned; "" when every paint job is owned.
    std::string NextRewardPaint() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Logs what the counters, bars and score show ("Showcase: shows coins 290, ..."), for a run's log.
    void OnApplicationQuit() override;

    // Authored.
    engine::Ref<ZBGameplay::TimerWidget> m_timer;
    engine::Ref<engine::GameObject> m_startShiftButton;
    engine::Ref<engine::GameObject> m_ticketButton;
    engine::Ref<engine::GameObject> m_results;   // carries the game-over ScoreWidget
    engine::Ref<engine::GameObject> m_gameScore; // carries the in-game ScoreWidget
    engine::Ref<engine::GameObject> m_tip;
    engine::Ref<engine::Text> m_tipText;
    engine::Ref<engine::Text> m_paintName;
    std::vector<Swatch> m_swatches;
    std::vector<engine::Ref<ZBGameplay::PrizeBoxKeyCell>> m_keys;
    engine::Ref<engine::GameObject> m_openBoxButton;
    engine::Ref<engine::Image> m_rewardPicture;
    engine::Ref<engine::Image> m_rewardBar;
    engine::Ref<engine::Text> m_rewardPercent;
    engine::Ref<engine::Text> m_rewardName;
    std::string m_resource = "Donuts";
    std::string m_ticketUpgrade; // coins a ticket
    std::string m_shiftUpgrade;  // seconds a shift
    std::string m_xpUpgrade;     // experience a ticket
    // The labels logged at quit, by the names the log gives them.
    struct ShownLabel {
        static void Reflect(auto& t) { t.Field("name", &ShownLabel::name).Field("label", &ShownLabel::label); }
        std::string name;
        engine::Ref<engine::Text> label;
    };
    std::vector<ShownLabel> m_shownLabels;

private:
    void EndShift();
    void AwardKey();
    void Refresh();
    void RefreshKeys();
    void HandleCosmetic(const std::string& clientID);
    void HandleLevelUp(int level, int reward);
    void HandleRewardResult(int result);
    int Keys() const;

    bool m_shiftRunning = false;
    float m_tipTimeLeft = 0.0f;
    int m_shifts = 0;
    bool m_subscribed = false;
};
