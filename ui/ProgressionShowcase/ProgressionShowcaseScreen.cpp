/*
 * Runs the garage screen: timed shifts, paint jobs, prize keys and the reward for finishing a
 * shift. A shift goes from OnStartShiftPressed through ticket presses to EndShift, which the timer
 * calls, and then to OnResultsContinuePressed, which offers progress towards the next paint.
 * Money, donuts, score and paint ownership live in the managers and the key count in stored
 * preferences; the screen itself holds only the shift state, the shift count and the tip's time.
 * Cosmetic events and reward results lead to Refresh, which redraws the paint widgets from the
 * managers.
 */
#include "ui/ProgressionShowcase/ProgressionShowcaseScreen.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/UI/PopUpBase.h"
#include "framework/core/Zorbel.h"
#include "framework/gameplay/Cosmetics/CosmeticData.h"
#include "framework/gameplay/Cosmetics/CosmeticManager.h"
#include "framework/gameplay/Cosmetics/PopUpCosmeticUnlock.h"
#include "framework/gameplay/Experience/ExperienceManager.h"
#include "framework/gameplay/Experience/ScoreManager.h"
#include "framework/gameplay/Numbers/Saturating.h"
#include "framework/gameplay/ProgressReward/PopUpProgressReward.h"
#include "framework/gameplay/ProgressReward/PrizeBoxKeyCell.h"
#include "framework/gameplay/ProgressReward/ProgressRewardManager.h"
#include "framework/gameplay/ResourcesManager.h"
#include "framework/gameplay/SimpleBank.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "framework/gameplay/Widgets/TimerWidget.h"

using ZBCore::Zorbel;
using ZBCore::SaveData::BucketGameplaySubmodule;
using ZBGameplay::CosmeticManager;
using ZBGameplay::UnlockManager;

namespace {

// Does nothing when the reference is empty or its object is gone, so callers need no check of
// their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

const char* ResultName(ProgressRewardManager::Result result) {
    switch (result) {
    case ProgressRewardManager::Result::AdRewardShown:
        return "AdRewardShown";
    case ProgressRewardManager::Result::RewardRejected:
        return "RewardRejected";
    case ProgressRewardManager::Result::RewardInProgress:
        return "RewardInProgress";
    case ProgressRewardManager::Result::PopupNotShown:
        return "PopupNotShown";
    }
    // Reached only by a value outside the enum, which is possible because HandleRewardResult casts
    // a plain int back.
    return "";
}

// The value is asked for only when the upgrade is registered; with no manager or an unknown name
// the caller's fallback stands in, so a shift still has a length and a ticket still pays.
float UpgradeValue(const std::string& name, float fallback) {
    const ZBGameplay::UpgradeManager* upgrades = ZBGameplay::UpgradeManager::Instance();
    return upgrades != nullptr && upgrades->IsRegistered(name) ? upgrades->GetValue(name) : fallback;
}

} // namespace

ProgressionShowcaseScreen::ProgressionShowcaseScreen() = default;

// The shift state, shift count, tip time and subscription flag are left out: they describe the
// running screen, and a copy subscribes in its own Awake.
ProgressionShowcaseScreen::ProgressionShowcaseScreen(const ProgressionShowcaseScreen& other)
    : ZBUserInterface::Screen(other), m_timer(other.m_timer), m_startShiftButton(other.m_startShiftButton),
      m_ticketButton(other.m_ticketButton), m_results(other.m_results), m_gameScore(other.m_gameScore),
      m_tip(other.m_tip), m_tipText(other.m_tipText), m_paintName(other.m_paintName), m_swatches(other.m_swatches),
      m_keys(other.m_keys), m_openBoxButton(other.m_openBoxButton), m_rewardPicture(other.m_rewardPicture),
      m_rewardBar(other.m_rewardBar), m_rewardPercent(other.m_rewardPercent), m_rewardName(other.m_rewardName),
      m_resource(other.m_resource), m_ticketUpgrade(other.m_ticketUpgrade), m_shiftUpgrade(other.m_shiftUpgrade),
      m_xpUpgrade(other.m_xpUpgrade), m_shownLabels(other.m_shownLabels) {}

ProgressionShowcaseScreen::~ProgressionShowcaseScreen() = default;

// The three cosmetic events share one handler, since each of them can change the locks, the
// equipped mark or the next reward. Whatever is subscribed here must be unsubscribed in OnDestroy.
void ProgressionShowcaseScreen::Awake() {
    UnlockManager::CosmeticEquipped.Subscribe(this, &ProgressionShowcaseScreen::HandleCosmetic);
    UnlockManager::CosmeticUnlocked.Subscribe(this, &ProgressionShowcaseScreen::HandleCosmetic);
    UnlockManager::CosmeticSkipped.Subscribe(this, &ProgressionShowcaseScreen::HandleCosmetic);
    ZBGameplay::ExperienceManager::LevelUp.Subscribe(this, &ProgressionShowcaseScreen::HandleLevelUp);
    m_subscribed = true;
}

void ProgressionShowcaseScreen::OnDestroy() {
    if (!m_subscribed) {
        return;
    }
    UnlockManager::CosmeticEquipped.Unsubscribe(this, &ProgressionShowcaseScreen::HandleCosmetic);
    UnlockManager::CosmeticUnlocked.Unsubscribe(this, &ProgressionShowcaseScreen::HandleCosmetic);
    UnlockManager::CosmeticSkipped.Unsubscribe(this, &ProgressionShowcaseScreen::HandleCosmetic);
    ZBGameplay::ExperienceManager::LevelUp.Unsubscribe(this, &ProgressionShowcaseScreen::HandleLevelUp);
    m_subscribed = false;
}

void ProgressionShowcaseScreen::OnApplicationQuit() {
    std::string shown;
    for (const ShownLabel& entry : m_shownLabels) {
        if (const engine::Text* label = entry.label.Get()) {
            // The separator goes before every entry but the first, giving for example "money 120,
            // donuts 3". Labels that no longer exist are skipped.
            shown += (shown.empty() ? "" : ", ") + entry.name + " " + label->text();
        }
    }
    engine::Log::Message("Showcase: shows " + shown);
}

void ProgressionShowcaseScreen::Start() {
    SetActive(m_ticketButton, false);
    SetActive(m_results, false);
    SetActive(m_tip, false);
    Refresh();
    // The keys need their own call: Refresh does not touch them and returns early when there is no
    // cosmetic manager.
    RefreshKeys();
    const ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance();
    const ZBGameplay::ResourcesManager* resources = ZBGameplay::ResourcesManager::Instance();
    const ZBGameplay::ExperienceManager* experience = ZBGameplay::ExperienceManager::Instance();
    const ZBGameplay::ScoreManager* scores = ZBGameplay::ScoreManager::Instance();
    const CosmeticManager* cosmetics = CosmeticManager::Instance();
    engine::Log::Message(fmt::format(
        "Showcase: garage open with ${}, {} donuts, level {} ({} xp), best score {}, {} prize keys, wearing {}",
        bank ? bank->Money() : 0,
        resources && resources->IsRegistered(m_resource) ? resources->GetResource(m_resource) : 0,
        experience ? experience->Level() + 1 : 0, experience ? experience->CurrentXP() : 0,
        scores ? scores->BestScore() : 0, Keys(), cosmetics ? cosmetics->GetClientIDOfCurrentCosmetic() : ""));
}

void ProgressionShowcaseScreen::Update() {
    if (m_tipTimeLeft > 0.0f) {
        // Unscaled time lets the tip run out even while game time is stopped.
        m_tipTimeLeft -= engine::Time::unscaledDeltaTime();
        if (m_tipTimeLeft <= 0.0f) {
            SetActive(m_tip, false);
        }
    }
}

void ProgressionShowcaseScreen::ShowTip(const std::string& text) {
    if (engine::Text* label = m_tipText.Get()) {
        label->SetText(text);
    }
    SetActive(m_tip, true);
    // A tip shown during another one replaces its text and starts the full time again; tips are
    // not queued.
    m_tipTimeLeft = TIP_SECONDS;
    engine::Log::Message("Showcase: tip " + text);
}

int ProgressionShowcaseScreen::Keys() const {
    return Zorbel::GetInt(KEYS_KEY, 0);
}

void ProgressionShowcaseScreen::OnStartShiftPressed() {
    ZBGameplay::TimerWidget* timer = m_timer.Get();
    // The flag blocks a second press during a shift, which would otherwise start another
    // countdown. Without a timer no shift may start, as nothing would end it.
    if (m_shiftRunning || timer == nullptr) {
        return;
    }
    // Read once at the start, so an upgrade bought during a shift changes the length of the next
    // one only.
    const float seconds = UpgradeValue(m_shiftUpgrade, 10.0f);
    m_shiftRunning = true;
    SetActive(m_startShiftButton, false);
    SetActive(m_ticketButton, true);
    SetActive(m_results, false);
    // The countdown may finish after the screen is gone, so its callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<ProgressionShowcaseScreen> self(this);
    timer->StartCountDown(seconds, [self] {
        if (ProgressionShowcaseScreen* screen = self.Get()) {
            screen->EndShift();
        }
    });
    engine::Log::Message(fmt::format("Showcase: shift started ({} s)", seconds));
}

void ProgressionShowcaseScreen::OnTicketPressed() {
    if (!m_shiftRunning) {
        return;
    }
    if (ZBGameplay::ScoreManager* scores = ZBGameplay::ScoreManager::Instance()) {
        scores->AddScore(TICKET_SCORE);
    }
    if (ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance()) {
        // Money is a whole number, so the upgrade's value is rounded, with halves going to the
        // even side: 2.5 pays 2 and 3.5 pays 4.
        bank->AddMoney(ZBGameplay::Saturating::RoundHalfEvenToInt64(UpgradeValue(m_ticketUpgrade, 5.0f)), "none");
    }
    if (ZBGameplay::ExperienceManager* experience = ZBGameplay::ExperienceManager::Instance()) {
        // XP is rounded like the money, then limited to the 32-bit range so that a huge upgrade
        // value stops at the maximum instead of wrapping.
        experience->GiveXP(ZBGameplay::Saturating::ClampToInt32(
            ZBGameplay::Saturating::RoundHalfEvenToInt64(UpgradeValue(m_xpUpgrade, 10.0f))));
    }
}

void ProgressionShowcaseScreen::EndShift() {
    m_shiftRunning = false;
    ++m_shifts;
    SetActive(m_ticketButton, false);
    if (ZBGameplay::ResourcesManager* resources = ZBGameplay::ResourcesManager::Instance()) {
        resources->Add(m_resource, 1);
    }
    const ZBGameplay::ScoreManager* scores = ZBGameplay::ScoreManager::Instance();
    // The score is logged, like the key is awarded, before the results panel is shown, because
    // showing the panel ends the run.
    engine::Log::Message(fmt::format("Showcase: shift over, score {} (best {})", scores ? scores->Score() : 0,
                                     scores ? scores->BestScore() : 0));
    AwardKey();
    // The game-over score widget refreshes when its panel is shown, and ends the run.
    SetActive(m_results, true);
}

void ProgressionShowcaseScreen::AwardKey() {
    const int keys = Keys();
    // A full set stays full: keys earned before the box is opened are not saved up for the next
    // one.
    if (keys >= KEYS_PER_BOX) {
        return;
    }
    Zorbel::SetInt(KEYS_KEY, keys + 1);
    // The old count is also the index of the cell to fill: with 1 key held, m_keys[1] plays its
    // animation and the log says key 2. The check allows for fewer cells than keys; the count is
    // stored either way.
    if (static_cast<size_t>(keys) < m_keys.size()) {
        if (ZBGameplay::PrizeBoxKeyCell* cell = m_keys[static_cast<size_t>(keys)].Get()) {
            cell->PlayRewardedAnim(
                [keys] { engine::Log::Message(fmt::format("Showcase: prize key {} awarded", keys + 1)); });
        }
    }
    SetActive(m_openBoxButton, keys + 1 >= KEYS_PER_BOX);
}

// Redraws every cell from the stored count: with 2 keys, cells 0 and 1 show as unlocked and the
// others as locked. AwardKey animates just the new cell instead.
void ProgressionShowcaseScreen::RefreshKeys() {
    const int keys = Keys();
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (ZBGameplay::PrizeBoxKeyCell* cell = m_keys[i].Get()) {
            if (static_cast<int>(i) < keys) {
                cell->PlayUnlockedAnim();
            } else {
                cell->PlayLockedAnim();
            }
        }
    }
    SetActive(m_openBoxButton, keys >= KEYS_PER_BOX);
}

void ProgressionShowcaseScreen::OnOpenPrizeBoxPressed() {
    if (Keys() < KEYS_PER_BOX) {
        return;
    }
    // The keys are spent before the prizes are paid, so another press stops at the check above.
    // RefreshKeys must come after this to lock the cells and hide the button.
    Zorbel::SetInt(KEYS_KEY, 0);
    if (ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance()) {
        bank->AddMoney(PRIZE_BOX_MONEY, "none");
    }
    if (ZBGameplay::ResourcesManager* resources = ZBGameplay::ResourcesManager::Instance()) {
        resources->Add(m_resource, PRIZE_BOX_DONUTS);
    }
    RefreshKeys();
    ShowTip(fmt::format("PRIZE BOX: +${} +{} donuts", PRIZE_BOX_MONEY, PRIZE_BOX_DONUTS));
}

void ProgressionShowcaseScreen::OnResultsContinuePressed() {
    SetActive(m_results, false);
    // Shown again, the in-game score widget starts the next shift from 0.
    SetActive(m_gameScore, false);
    SetActive(m_gameScore, true);
    // Brought back before the early returns below, so the next shift can start whether or not a
    // reward pop-up opens.
    SetActive(m_startShiftButton, true);
    const std::string paint = NextRewardPaint();
    if (paint.empty()) {
        engine::Log::Message("Showcase: every paint job is owned");
        return;
    }
    auto* popUp =
        ZBCore::UI::PopUpBase::ShowPopup<ZBGameplay::PopUpProgressReward>(ZBGameplay::PopUpProgressReward::PREFAB_NAME);
    if (popUp == nullptr) {
        return;
    }
    // The result can arrive after this screen is gone, hence the Ref.
    engine::Ref<ProgressionShowcaseScreen> self(this);
    popUp->SetUnlockID(paint);
    popUp->Config(m_shifts, [self](ProgressRewardManager::Result result) {
        if (ProgressionShowcaseScreen* screen = self.Get()) {
            screen->HandleRewardResult(static_cast<int>(result));
        }
    });
    engine::Log::Message("Showcase: progress towards " + paint);
}

void ProgressionShowcaseScreen::HandleRewardResult(int result) {
    engine::Log::Message(
        fmt::format("Showcase: progress reward {}", ResultName(static_cast<ProgressRewardManager::Result>(result))));
    Refresh();
}

// Picks the first paint that is neither owned nor skipped, and falls back to the first skipped
// one. With A owned, B skipped and C untouched it returns C; once C is owned too, it returns B.
// The result is empty when everything is owned or there is no cosmetic manager.
std::string ProgressionShowcaseScreen::NextRewardPaint() const {
    const CosmeticManager* cosmetics = CosmeticManager::Instance();
    if (cosmetics == nullptr) {
        return {};
    }
    std::string firstNotOwned;
    for (const ZBGameplay::CosmeticData* paint : cosmetics->GetAllCosmetics()) {
        if (paint == nullptr || cosmetics->HasUnlockedCosmetic(paint->clientID)) {
            continue;
        }
        if (!cosmetics->HasSkippedCosmetic(paint->clientID)) {
            return paint->clientID;
        }
        if (firstNotOwned.empty()) {
            firstNotOwned = paint->clientID;
        }
    }
    return firstNotOwned;
}

void ProgressionShowcaseScreen::OnNextPaintPressed() {
    // Nothing is redrawn here or in OnPreviousPaintPressed; the screen is updated by
    // HandleCosmetic when a cosmetic event fires.
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        cosmetics->CycleForwardsThroughCosmetics();
    }
}

void ProgressionShowcaseScreen::OnPreviousPaintPressed() {
    if (CosmeticManager* cosmetics = CosmeticManager::Instance()) {
        cosmetics->CycleBackwardThroughCosmetics();
    }
}

// An owned paint is equipped at once and costs nothing; one not yet owned is paid for in donuts
// and handed to the unlock pop-up. This method unlocks nothing itself.
void ProgressionShowcaseScreen::OnSwatchPressed(const std::string& clientID) {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    ZBGameplay::ResourcesManager* resources = ZBGameplay::ResourcesManager::Instance();
    if (cosmetics == nullptr || resources == nullptr || !cosmetics->IsClientIDValid(clientID)) {
        return;
    }
    if (cosmetics->HasUnlockedCosmetic(clientID)) {
        cosmetics->EquipCosmetic(clientID);
        return;
    }
    int64_t price = 0;
    for (const Swatch& swatch : m_swatches) {
        if (swatch.clientID == clientID) {
            price = swatch.donuts;
        }
    }
    // Payment comes before the pop-up, so every later way out that sells nothing has to give the
    // donuts back, as the branch below does.
    if (!resources->Purchase(m_resource, price)) {
        ShowTip(fmt::format("{} donuts needed", price));
        return;
    }
    auto* popUp =
        ZBCore::UI::PopUpBase::ShowPopup<ZBGameplay::PopUpCosmeticUnlock>(ZBGameplay::PopUpCosmeticUnlock::PREFAB_NAME);
    if (popUp == nullptr) {
        resources->Add(m_resource, price); // nothing to show it with: nothing sold
        return;
    }
    // The closed callback runs later, when the caller's string may no longer exist, so it keeps
    // its own copy of the id.
    const std::string id = clientID;
    popUp->Config(
        cosmetics->GetCosmeticFromClientID(clientID),
        [id] { engine::Log::Message("Showcase: unlock pop-up closed for " + id); }, true, true);
    engine::Log::Message(fmt::format("Showcase: bought {} for {} donuts", clientID, price));
}

void ProgressionShowcaseScreen::HandleCosmetic(const std::string&) {
    Refresh();
}

void ProgressionShowcaseScreen::HandleLevelUp(int level, int reward) {
    if (reward > 0) {
        if (ZBGameplay::SimpleBank* bank = ZBGameplay::SimpleBank::Instance()) {
            bank->AddMoney(reward, "none");
        }
    }
    // The tip appears even when the reward is 0. The level counts from 0, so level 1 with a reward
    // of 50 reads "LEVEL 2! +$50".
    ShowTip(fmt::format("LEVEL {}! +${}", level + 1, reward));
}

// Rebuilds all paint widgets from the managers rather than changing only what an event reported,
// so it may be called at any time and as often as needed.
void ProgressionShowcaseScreen::Refresh() {
    const CosmeticManager* cosmetics = CosmeticManager::Instance();
    if (cosmetics == nullptr) {
        return;
    }
    const std::string equipped = cosmetics->GetClientIDOfCurrentCosmetic();
    if (engine::Text* name = m_paintName.Get()) {
        const ZBGameplay::CosmeticData* paint = cosmetics->GetEquippedCosmetic();
        name->SetText(paint != nullptr ? "<b>" + paint->localKey + "</b>" : std::string());
    }
    for (const Swatch& swatch : m_swatches) {
        // The lock shows while a paint is not owned, and the equipped mark only on the swatch
        // whose id matches the current cosmetic.
        SetActive(swatch.lock, !cosmetics->HasUnlockedCosmetic(swatch.clientID));
        SetActive(swatch.equipped, swatch.clientID == equipped);
    }
    // The same choice as in OnResultsContinuePressed, so the bar shows the paint that the next
    // reward pop-up will work towards.
    const std::string next = NextRewardPaint();
    const ZBGameplay::CosmeticData* reward = next.empty() ? nullptr : cosmetics->GetCosmeticFromClientID(next);
    const ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    // With no paint left to earn, the progress counts as the full target, which makes the bar's
    // fill exactly 1.
    const float percent = reward != nullptr && rewards != nullptr ? rewards->GetRewardProgressFromClientID(next)
                                                                  : ProgressRewardManager::TARGET_PERCENT;
    if (engine::Image* picture = m_rewardPicture.Get()) {
        picture->SetSprite(reward != nullptr ? reward->displayImage : cosmetics->GetEquippedCosmetic()->displayImage);
    }
    if (engine::Image* bar = m_rewardBar.Get()) {
        // The fill is a fraction of the target: half of TARGET_PERCENT gives 0.5.
        bar->SetFillAmount(percent / ProgressRewardManager::TARGET_PERCENT);
    }
    if (engine::Text* label = m_rewardPercent.Get()) {
        // Only the text is rounded, with halves to the even side, so 62.5 reads 62% while the bar
        // keeps the exact value.
        label->SetText(fmt::format("<b>{}%</b>", ZBGameplay::Saturating::RoundHalfEvenToInt64(percent)));
    }
    if (engine::Text* label = m_rewardName.Get()) {
        label->SetText(reward != nullptr ? "NEXT PAINT: <b>" + reward->localKey + "</b>" : "EVERY PAINT JOB OWNED");
    }
}
